/*
 * Writes the saved stage's caption into the Label beside the component once, at creation, reading
 * through ReadSavedStage so that an unplayable save shows the fallback stage.
 */
#include "profile/stage_no_check.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs_store.h"
#include "profile/saved_stage.h"

namespace vz {

std::string StageCaption(int themeNo, int stageNo) {
  // Stage 21 of a theme is its infinite mode.
  if (stageNo > 20 && stageNo % 21 == 0) return "CHALLENGE!";
  return "Stage" + std::to_string(themeNo) + " - " + std::to_string(stageNo);
}

void StageNoCheck::OnCreate() {
  const SavedStage saved = ReadSavedStage(engine().prefs, "StageNoCheck");
  _stageNo = saved.stage;
  _themeNo = saved.theme + 1;
  if (auto* label = gameObject->GetComponent<Label>())
    label->Text = StageCaption(_themeNo, _stageNo);
  else
    LogError("StageNoCheck on \"" + gameObject->Path() + "\" has no Label to write");
}

bool StageNoCheck::OnLoaded(std::string& error) {
  if (gameObject->GetComponent<Label>()) return true;
  error = "StageNoCheck needs a Label on the same object";
  return false;
}

VZ_REGISTER(StageNoCheck)

}  // namespace vz
