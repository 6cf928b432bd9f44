#pragma once
// The stage the save says to play, checked where it is read. The save is
// outside the game's control (an old version, a hand edit, a broken disk),
// and its theme and stage numbers index tables and arrays and go into
// arithmetic: `StageNo + CurrentThemeNo * 21` of a stored 2147483647 is no
// number at all. A save that names no playable stage plays the first one,
// and says so in the log; reading leaves the stored values as they are.
#include <string_view>

namespace vz {

class PrefsStore;

struct SavedStage {
  int theme = 0;  // 0 .. kThemeCount - 1
  int stage = 1;  // 1 .. kStagesPerTheme; the last is the theme's infinite mode
  bool fellBack = false;  // the values read named no playable stage
};

// Theme and stage as read from the save; outside the playable ones, stage 1
// of theme 0.
SavedStage CheckSavedStage(int theme, int stage);

// Reads CurrentThemeNo and StageNo (0 and 0 without a store), checks them,
// and logs a fallback as a warning naming `reader` and the values; stage 0
// of a theme the game has is what a save that never chose a stage reads,
// and falls back without a word.
SavedStage ReadSavedStage(const PrefsStore* store, std::string_view reader);

}  // namespace vz
