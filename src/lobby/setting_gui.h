#pragma once
// The lobby's settings pop-up. Each choice is saved the moment it is made
// and acts at once:
//
//   choice            key (missing reads 0)   buttons                 acts on
//   TV effect         "CrtOnCheckOn" 1 = on    CrtOn / CrtOff          MainCamera's screen effect
//   sound             "SoundCheckOn" 0 = on    SoundOn / SoundOff      the master volume (1 or 0)
//   reduce flashing   "ReduceFlash"  1 = on    ReduceFlashOn / Off     the stage's caution flash
//   analytics         "AnalyticsOff" 1 = off   AnalyticsOn / Off       the analytics client
//   games service     (not saved)              LogIn / LogOut          connect / disconnect
//
// The sound key is inverted: "SoundCheckOn" 1 means silence. The analytics
// key is the one the analytics client already reads before every event, so
// off means nothing is recorded from that moment; switching it off ends the
// session first and switching it on starts one, so the record never holds
// half a session.
//
// Every choice has a check mark that is moved onto the button of the current
// choice (the mark takes the button's world position). The games-service
// mark follows the connection the service reports: SIGN IN that fails
// (offline) leaves it on SIGN OUT, and while the pop-up shows it keeps up
// with the service.
//
// The component starts with its scene, though the pop-up starts hidden
// (StartsWithScene): when the lobby starts, the stored effect and sound are
// applied and stored again (CrtOn or CrtOff, SoundOn or SoundOff, so a new
// profile gains "CrtOnCheckOn" 0 and "SoundCheckOn" 0), the marks of the
// other choices are set from the save, and the sign-in mark goes onto
// LoginButton when the service reports a connection (else it stays where
// the scene placed it). A stored silence therefore holds from the lobby's
// first frame, and the master volume it sets holds for the rest of the run.
#include <string>

#include "platform/object.h"
#include "profile/save_keys.h"
#include "profile/sound_choice.h"

namespace vz {

class SettingGUI : public Component {
  VZ_COMPONENT(SettingGUI)
 public:

  GameObject* MainCamera = nullptr;  // carries the StandaloneCRTEffect
  GameObject* CrtOnButton = nullptr;
  GameObject* CrtOffButton = nullptr;
  GameObject* SoundOnButton = nullptr;
  GameObject* SoundOffButton = nullptr;
  GameObject* LoginButton = nullptr;
  GameObject* LogOutButton = nullptr;
  GameObject* CrtOnCheck = nullptr;
  GameObject* SoundCheck = nullptr;
  GameObject* LoginCheck = nullptr;
  GameObject* ReduceFlashOnButton = nullptr;
  GameObject* ReduceFlashOffButton = nullptr;
  GameObject* ReduceFlashCheck = nullptr;
  GameObject* AnalyticsOnButton = nullptr;
  GameObject* AnalyticsOffButton = nullptr;
  GameObject* AnalyticsCheck = nullptr;

  void CrtOn();
  void CrtOff();
  void SoundOn();
  void SoundOff();
  void LogIn();
  void LogOut();
  void ReduceFlashOn();
  void ReduceFlashOff();
  void AnalyticsOn();
  void AnalyticsOff();

  void OnStart() override;
  void OnShow() override;
  void OnUpdate() override;
  static void Describe(TypeBuilder<SettingGUI>& t);

 private:
  void ShowConnection();
  void Store(const PrefKey<int>& key, int value);
  int Stored(const PrefKey<int>& key) const;
};

// Moves `mark` onto `button` (world positions); a missing one does nothing.
void MoveCheckOnto(GameObject* mark, const GameObject* button);

}  // namespace vz
