/*
 * Each back or menu key press is filtered in OnUpdate and then switched on _isExitPopup: CloseExit
 * when the pop-up is up, ExitPopUp when it is not. TimePause is set on the key path alone, so a
 * caller coming through ExitPopUpLink freezes only the time scale, while CloseExit undoes both in
 * the play scene.
 */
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

void BackBtn::OnUpdate() {
  const Input& in = engine().input;
  if (!in.backKey && !in.menuKey) return;
  const bool play = InPlayScene();
  if (play) {
    const GM2* gm = scene().Single<GM2>();
    if (gm && gm->NoPopUP) return;
  }
  if (_isExitPopup) {
    CloseExit();
    return;
  }
  if (play)
    if (auto* p = scene().Single<VarkoDataCheck>()) p->TimePause = true;
  ExitPopUp();
}

void BackBtn::ExitPopUp() {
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
  t.Provides<ExitPopUpLink>();
  t.Field("ExitGUI", &BackBtn::ExitGUI).Field("_isExitPopup", &BackBtn::_isExitPopup);
  t.Op("ExitPopUp", &BackBtn::ExitPopUp).Op("CloseExit", &BackBtn::CloseExit).Op("Exit_Yes", &BackBtn::Exit_Yes);
}

VZ_REGISTER(BackBtn)

}  // namespace vz
