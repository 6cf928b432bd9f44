/*
 * Both buttons reload the play scene; NextStage first moves the saved stage number on.
 */
#include "stage/stage_again.h"

#include "platform/engine.h"
#include "platform/prefs_store.h"
#include "platform/scene.h"
#include "platform/trace.h"
#include "profile/saved_stage.h"
#include "profile/varko_data_check.h"

namespace vz {

int NextStageNo(int stageNo) {
  // 19 leads to 20, while 20 and numbers below 1 come back unchanged, so those stages replay.
  if (stageNo >= 1 && stageNo < 20) return stageNo + 1;
  return stageNo;
}

void StageAgain::OnShow() {
  if (auto* profile = scene().Single<VarkoDataCheck>()) profile->SaveData();
}

void StageAgain::PlayAgain() {
  Trace("stage-again", "replay");
  engine().LoadScene("Play2");
}

void StageAgain::NextStage() {
  if (PrefsStore* store = engine().prefs) {
    // Next after the stage that was played: a save that named none played
    // stage 1 of theme 0.
    const SavedStage played = ReadSavedStage(store, "StageAgain");
    // After a fallback the theme is saved too, so that it agrees with the stage number counted
    // from it.
    if (played.fellBack) store->SetInt("CurrentThemeNo", played.theme);
    store->SetInt("StageNo", NextStageNo(played.stage));
  }
  Trace("stage-again", "next");
  engine().LoadScene("Play2");
}

VZ_REGISTER(StageAgain)

}  // namespace vz
