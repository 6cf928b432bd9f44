#pragma once
// The lobby's back and menu keys (Escape on a desktop) and the settings
// button's availability.
//
// A key press closes the exit question when it is shown or when a roster
// or shop window is open (IsPopUp), and opens it otherwise; with a window
// open it then closes every window too. So back with the roster open shows
// no question: the roster and shop are hidden and the view restored.
//
// The exit question all but freezes the lobby (time scale 0.000001: its
// sequences crawl, they do not stop); every way of closing it puts the
// scale back to 1. Its yes quits the app through the platform.
//
// While an advert's gold is under way (the lobby's IsBonusTime) the
// settings button cannot be pressed; once it is over the button is made
// pressable again, once, so a scene may still switch it off later.
#include "platform/object.h"

namespace vz {

class Button;
class MainLobby2;

class BackBtnMainLobby : public Component {
  VZ_COMPONENT(BackBtnMainLobby)
 public:
  static constexpr float kExitTimeScale = 0.000001f;

  Button* SettingButton = nullptr;
  GameObject* ExitGUI = nullptr;
  GameObject* NinjaGUI = nullptr;
  GameObject* ShopGUI = nullptr;
  bool _isExitPopup = false;
  bool _settingButton = false;

  void ExitPopUp();
  void CloseExit();
  void CloseAllPopup();
  void Exit_Yes();

  void OnUpdate() override;

  static void Describe(TypeBuilder<BackBtnMainLobby>& t);

 private:
  MainLobby2* Lobby() const;
};

}  // namespace vz
