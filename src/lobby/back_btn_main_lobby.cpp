/*
 * Turns a press of the back or menu key into opening or closing the exit question, and keeps the
 * settings button in step with the lobby's IsBonusTime. What is open is known in two places,
 * _isExitPopup here and the pop-up flag in MainLobby2, and a key press looks at both. The closing
 * methods hide windows and then leave it to the lobby to decide whether the map's entries come
 * back. OnUpdate works on without a lobby, while the methods that go through Lobby() log its
 * absence.
 */
#include "lobby/back_btn_main_lobby.h"

#include "lobby/main_lobby2.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object_ops.h"
#include "platform/scene.h"
#include "platform/trace.h"
#include "platform/ui.h"

namespace vz {

MainLobby2* BackBtnMainLobby::Lobby() const {
  auto* lobby = scene().Single<MainLobby2>();
  if (!lobby) LogError("BackBtnMainLobby " + gameObject->Path() + ": no MainLobby2 in the scene");
  return lobby;
}

void BackBtnMainLobby::OnUpdate() {
  MainLobby2* lobby = scene().Single<MainLobby2>();
  const Input& in = engine().input;
  if (in.backKey || in.menuKey) {
    // Read before anything closes, so both decisions below rest on the same state.
    const bool popUp = lobby && lobby->IsPopUp();
    if (_isExitPopup || popUp) CloseExit();
    else ExitPopUp();
    if (popUp) CloseAllPopup();
  }
  if (!SettingButton || !lobby) return;
  if (lobby->IsBonusTime) {
    SettingButton->Interactable = false;
    _settingButton = false;
  } else if (!_settingButton) {
    // Done on the change only. _settingButton starts false, so the first frame outside bonus time
    // also makes the button pressable.
    SettingButton->Interactable = true;
    _settingButton = true;
  }
}

void BackBtnMainLobby::ExitPopUp() {
  if (MainLobby2* lobby = Lobby()) lobby->OffBlackHoleEffect();
  _isExitPopup = true;
  engine().time.timeScale = kExitTimeScale;
  Show(ExitGUI, true);
  Trace("popup", "ExitGUI");
}

void BackBtnMainLobby::CloseExit() {
  if (MainLobby2* lobby = Lobby()) {
    // The stage list is shown without the infinity entries, so they stay hidden; over the map
    // ThemeCheck brings back the ones ExitPopUp hid.
    if (lobby->OpenMissionListGUI() == 1) lobby->OffBlackHoleEffect();
    else lobby->ThemeCheck();
  }
  engine().time.timeScale = 1;
  _isExitPopup = false;
  Show(ExitGUI, false);
}

void BackBtnMainLobby::CloseAllPopup() {
  engine().time.timeScale = 1;
  if (MainLobby2* lobby = Lobby()) {
    lobby->SetIsPopUp(false);
    if (!lobby->IsMissionListPopUp()) lobby->ThemeCheck();
  }
  Show(NinjaGUI, false);
  Show(ShopGUI, false);
}

void BackBtnMainLobby::Exit_Yes() {
  Engine& e = engine();
  e.time.timeScale = 1;
  e.CollectGarbage();
  e.ReleaseUnusedAssets();
  // The platform's part (closing the window) goes through the services
  // table's AppQuit; the engine ends its own loop after this frame.
  e.Quit();
}

void BackBtnMainLobby::Describe(TypeBuilder<BackBtnMainLobby>& t) {
  t.NeedsSingle<MainLobby2>();
  t.Field("SettingButton", &BackBtnMainLobby::SettingButton)
      .Field("ExitGUI", &BackBtnMainLobby::ExitGUI)
      .Field("NinjaGUI", &BackBtnMainLobby::NinjaGUI)
      .Field("ShopGUI", &BackBtnMainLobby::ShopGUI)
      .Field("_isExitPopup", &BackBtnMainLobby::_isExitPopup)
      .Field("_settingButton", &BackBtnMainLobby::_settingButton);
  t.Op("ExitPopUp", &BackBtnMainLobby::ExitPopUp)
      .Op("CloseExit", &BackBtnMainLobby::CloseExit)
      .Op("CloseAllPopup", &BackBtnMainLobby::CloseAllPopup)
      .Op("Exit_Yes", &BackBtnMainLobby::Exit_Yes);
}

VZ_REGISTER(BackBtnMainLobby)

}  // namespace vz
