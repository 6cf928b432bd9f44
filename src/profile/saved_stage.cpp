#include "profile/saved_stage.h"

#include <string>

#include "platform/log.h"
#include "platform/prefs_store.h"
#include "profile/design_tables.h"
#include "profile/save_keys.h"

namespace vz {

SavedStage CheckSavedStage(int theme, int stage) {
  if (theme >= 0 && theme < kThemeCount && stage >= 1 && stage <= kStagesPerTheme)
    return SavedStage{theme, stage, false};
  // Both numbers are replaced together: a valid theme is not kept when its stage is out of range.
  return SavedStage{0, 1, true};
}

SavedStage ReadSavedStage(const PrefsStore* store, std::string_view reader) {
  const int theme = ReadKey(store, keys::CurrentThemeNo);
  const int stage = ReadKey(store, keys::StageNo);
  const SavedStage out = CheckSavedStage(theme, stage);
  // Stage 0 is what a save that has never chosen a stage reads (a new
  // profile, or one that has only picked a theme on the map): nothing to
  // warn about there.
  const bool neverChosen = stage == 0 && theme >= 0 && theme < kThemeCount;
  if (out.fellBack && !neverChosen) {
    LogWarn(std::string(reader) + ": the save names stage " + std::to_string(stage) + " of theme " +
            std::to_string(theme) + " (StageNo, CurrentThemeNo), which is not a playable stage (stages 1 to " +
            std::to_string(kStagesPerTheme) + ", themes 0 to " + std::to_string(kThemeCount - 1) +
            "); playing stage 1 of theme 0");
  }
  return out;
}

}  // namespace vz
