#pragma once
// The experience panel of the end screens. Each time it is shown it writes
// the game's summary ("PERFECT X n", "X n" super slashes, "KILLS X n",
// "E.X.P = E" with E = perfect slashes + 3 x super slashes + kills), then
// after 1 s credits E to the player's level:
//   E below what the level still misses: the bar and "a / b" count up one
//     point a frame, then the sum is saved;
//   E at or above it: the level rises ("levelup N" traced), the bar fills,
//     the rank title blinks off for 5 x 0.05 s and comes back with the new
//     rank and the level-up mark; the new level and the leftover are saved.
// A leftover that fills the next level too raises it again, with its own
// blink, as often as it reaches: the game's experience is credited once in
// all. The bar of level n is sized by row n + 1 of the level table; at the
// last row there is no next bar, so the bar stops full there and what
// would overflow it is dropped.
//
// The count label, the bar and the rank title are told, not bound to the
// profile's level: they lag it on purpose. The level is settled (saved) as
// the screen appears, while the panel counts the experience in point by
// point and blinks the title off through a level-up; _ninjalevel and
// _lastEXP are what it shows meanwhile.
#include <functional>
#include <optional>
#include <vector>

#include "platform/object.h"
#include "platform/seq.h"

namespace vz {

class Bar;
class Label;
class VarkoDataCheck;

// needExp of the level table's row `level`, none past the table.
using NeedExpOf = std::function<std::optional<int>(int level)>;

// What crediting `exp` at `level` with `lastExp` inside it comes to.
struct ExpCredit {
  int level = 0;
  int lastExp = 0;
  std::vector<int> levelUps;  // each level reached, in order
  bool atTop = false;         // the bar stopped at the table's last row
};
ExpCredit CreditExperience(int level, int lastExp, int exp, const NeedExpOf& needOf);

class TotalEXPGUI : public Component {
  VZ_COMPONENT(TotalEXPGUI)
 public:
  static constexpr double kSummaryWait = 1.0;
  static constexpr double kBlinkWait = 0.05;
  static constexpr int kBlinks = 5;
  static constexpr int kSuperSlashExp = 3;

  int _lastEXP = 0;
  int _levelUpEXP = 0;
  int _exp = 0;
  int _ninjalevel = 0;
  int _nextLevelEXP = 0;

  Label* ExpText = nullptr;
  Label* EXPCountText = nullptr;
  Label* GradeText = nullptr;
  Label* VorazAvivoText = nullptr;
  Label* VarkoText = nullptr;
  Label* CurrentKillText = nullptr;
  Bar* EXPSlider = nullptr;
  GameObject* LevelUp = nullptr;

  void OnShow() override;
  // Saves this game's experience ahead of the count-up, once per scene; the
  // end screen that holds the panel calls it within its own change.
  void Settle();
  // E of the game just played.
  int GameExp() const;
  void LevelCheck();
  void DataLoad();
  void ResultTyping();
  void DataRefresh();

  static void Describe(TypeBuilder<TotalEXPGUI>& t);

 private:
  Seq ExpDelay();
  void CountedIn();
  VarkoDataCheck* profile() const;
  std::optional<int> NeedExp(int level) const;
  void ShowCount(int value);
};

}  // namespace vz
