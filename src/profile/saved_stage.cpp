/*
 * Turns the saved theme and stage numbers into a pair that is in range for lookups, keeping the
 * plain range check apart from the reading and logging.
 */
#include "profile/saved_stage.h"

#include <string>

#include "platform/log.h"
#include "platform/prefs_store.h"
#include "profile/design_tables.h"

namespace vz {

SavedStage CheckSavedStage(int theme, int stage) {
  if (theme >= 0 && theme < kThemeCount && stage >= 1 && stage <= kStagesPerTheme)
    return SavedStage{theme, stage, false};
  // Both numbers are replaced together: a valid theme is not kept when its stage is out of range.
  return SavedStage{0, 1, true};
}

SavedStage ReadSavedStage(const PrefsStore* store, std::string_view reader) {
  const int theme = store ? store->GetInt("CurrentThemeNo") : 0;
  // Without a store the stage is 0, below the lowest playable 1, so that case falls back and is
  // logged too.
  const int stage = store ? store->GetInt("StageNo") : 0;
  const SavedStage out = CheckSavedStage(theme, stage);
  if (out.fellBack) {
    LogWarn(std::string(reader) + ": the save names stage " + std::to_string(stage) + " of theme " +
            std::to_string(theme) + " (StageNo, CurrentThemeNo), which is not a playable stage (stages 1 to " +
            std::to_string(kStagesPerTheme) + ", themes 0 to " + std::to_string(kThemeCount - 1) +
            "); playing stage 1 of theme 0");
  }
  return out;
}

}  // namespace vz
