#pragma once
// The ninja table's holder and the player's ninja ownership flags. The
// roster reads the flags to show a ninja as owned and sets one (with its
// saved key) when a ninja is unlocked.
#include <array>
#include <functional>
#include <string>

#include "platform/object.h"
#include "profile/design_tables.h"
#include "profile/varko_data_check.h"

namespace vz {

// Ninjas 0, 4 and 8 are the player's from the first start.
inline constexpr int kStartingNinjas[] = {0, 4, 8};

class PrefsStore;

// The ninja the save has chosen, as every screen plays and shows him: the
// saved "HeroNo" when the ninja table holds that ninja and he is the
// player's (his "HasNinjaNo" key is 1, or he is a starting ninja), else
// ninja 0. `why` (if given) says what was wrong with the saved number; it
// stays empty when the number was used, and for a save that never chose
// (no "HeroNo" reads 0, ninja 0). `rowOf` looks ninjas up (by default in
// the shipped table); without a row for ninja 0 nothing is checked.
int ChosenNinja(const PrefsStore* store, std::string* why = nullptr,
                const std::function<const NinjaRow*(int)>& rowOf = {});

class NinjaDataCheck : public Component {
  VZ_COMPONENT(NinjaDataCheck)
 public:
  const NinjaTable* NinjaData = nullptr;
  std::array<int, 100> HasNinjaNo{};

  void OnCreate() override;
  // The ninja row with that id, or none.
  const NinjaRow* GetData(int id) const;
  // Whether ninja n is owned (a number without a place is not).
  bool Owns(int n) const;
  // Ninja n is owned from now on: its flag and its key "HasNinjaNo" + n.
  // Flags only ever go from 0 to 1.
  void SetOwned(int n);

  static void Describe(TypeBuilder<NinjaDataCheck>& t);
};

}  // namespace vz
