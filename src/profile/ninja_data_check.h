#pragma once
// The ninja table's holder and the player's ninja ownership flags. The
// roster reads the flags to show a ninja as owned and sets one (with its
// saved key) when a ninja is unlocked.
#include <array>

#include "platform/object.h"
#include "profile/design_tables.h"
#include "profile/varko_data_check.h"

namespace vz {

// Ninjas 0, 4 and 8 are the player's from the first start.
inline constexpr int kStartingNinjas[] = {0, 4, 8};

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
