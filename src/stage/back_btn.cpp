#include "stage/back_btn.h"

#include "platform/engine.h"
#include "platform/object_ops.h"
#include "platform/trace.h"
#include "profile/varko_data_check.h"
#include "stage/gm2.h"

namespace vz {

bool BackBtn::InPlayScene() const {
  // A scene without a profile counts as not being the play scene: the keys then work without the
  // NoPopUP test and TimePause is left alone.
  const auto* p = scene().Single<VarkoDataCheck>();
  return p && p->SceneNo == kPlaySceneNo;
}

bool BackBtn::PopUpAllowed() const {
  if (!InPlayScene()) return true;
  const GM2* gm = scene().Single<GM2>();
  return !gm || !gm->NoPopUP;
}

bool BackBtn::OnLoaded(std::string& error) {
  if (PauseButton && !PauseGUI) {
    error = "PauseButton needs PauseGUI, the pop-up it opens";
    return false;
  }
  return true;
}

void BackBtn::OnUpdate() {
  if (PauseButton) {
    // The stage that is over no longer pauses: its end screens have their own ways out.
    const GM2* gm = scene().Single<GM2>();
    const bool offered = PopUpAllowed() && !_isExitPopup && !_isPausePopup && (!gm || gm->IsGameStart);
    if (PauseButton->Interactable != offered) PauseButton->Interactable = offered;
  }
  const Input& in = engine().input;
  if (!in.backKey && !in.menuKey) return;
  if (_isPausePopup) {
    ClosePause();
    return;
  }
  if (!PopUpAllowed()) return;
  if (_isExitPopup) {
    CloseExit();
    return;
  }
  if (InPlayScene())
    if (auto* p = scene().Single<VarkoDataCheck>()) p->TimePause = true;
  ExitPopUp();
}

void BackBtn::Freeze(bool on) {
  if (InPlayScene())
    if (auto* p = scene().Single<VarkoDataCheck>()) p->TimePause = on;
  engine().time.timeScale = on ? 0.0f : 1.0f;
}

void BackBtn::ExitPopUp() {
  // The pause is already a freeze with a way out; a second one over it
  // would set the scale back to 1 under the pause when it closed.
  if (_isPausePopup) return;
  _isExitPopup = true;
  engine().time.timeScale = 0;
  Show(ExitGUI, true);
  if (ExitGUI) Trace("popup", ExitGUI->name);
}

void BackBtn::CloseExit() {
  if (InPlayScene())
    if (auto* p = scene().Single<VarkoDataCheck>()) p->TimePause = false;
  engine().time.timeScale = 1;
  _isExitPopup = false;
  Show(ExitGUI, false);
}

void BackBtn::PausePopUp() {
  if (!PauseGUI || _isPausePopup || _isExitPopup || !PopUpAllowed()) return;
  if (const GM2* gm = scene().Single<GM2>(); gm && !gm->IsGameStart) return;
  _isPausePopup = true;
  Freeze(true);
  Show(PauseGUI, true);
  Trace("popup", PauseGUI->name);
}

void BackBtn::ClosePause() {
  if (!_isPausePopup) return;
  _isPausePopup = false;
  Freeze(false);
  Show(PauseGUI, false);
}

void BackBtn::Exit_Yes() {
  Engine& e = engine();
  e.time.timeScale = 1;
  e.CollectGarbage();
  e.ReleaseUnusedAssets();
  // The platform's part (closing the window) goes through the services
  // table; the engine ends its own loop after this frame.
  e.Quit();
}

void BackBtn::Describe(TypeBuilder<BackBtn>& t) {
  t.NeedsSingle<VarkoDataCheck>(TypeBuilder<BackBtn>::Need::Optional);  // the duel has no profile
  t.NeedsSingle<GM2>(TypeBuilder<BackBtn>::Need::Optional);
  t.Provides<ExitPopUpLink>();
  t.Field("ExitGUI", &BackBtn::ExitGUI)
      .Field("_isExitPopup", &BackBtn::_isExitPopup)
      .Field("PauseGUI", &BackBtn::PauseGUI)
      .Field("PauseButton", &BackBtn::PauseButton)
      .Field("_isPausePopup", &BackBtn::_isPausePopup);
  t.Op("ExitPopUp", &BackBtn::ExitPopUp)
      .Op("CloseExit", &BackBtn::CloseExit)
      .Op("Exit_Yes", &BackBtn::Exit_Yes)
      .Op("PausePopUp", &BackBtn::PausePopUp)
      .Op("ClosePause", &BackBtn::ClosePause);
}

VZ_REGISTER(BackBtn)

}  // namespace vz
