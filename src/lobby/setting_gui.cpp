/*
 * Applies, saves and shows the player's settings. Each choice moves a check mark onto the chosen
 * button, and the saved ones also write their key. OnStart replays the stored effect and sound
 * through the same methods the buttons call, but for reduced flashing and analytics it only places
 * the marks. The sign-in mark has no key behind it: ShowConnection places it from what the games
 * service reports.
 */
#include "lobby/setting_gui.h"

#include <utility>

#include "lobby/crt_effect.h"
#include "platform/engine.h"
#include "platform/prefs_store.h"
#include "platform/trace.h"
#include "profile/sound_choice.h"

namespace vz {

void MoveCheckOnto(GameObject* mark, const GameObject* button) {
  // World positions let the mark land on the button even when the two have different parents.
  if (mark && button) mark->SetWorldPosition(button->WorldPosition());
}

int SettingGUI::Stored(const PrefKey<int>& key) const { return ReadKey(engine().prefs, key); }

// The trace gives key and value, as in "CrtOnCheckOn 1". The sound choice does not come through
// here but goes to ChooseSound.
void SettingGUI::Store(const PrefKey<int>& key, int value) {
  WriteKey(engine().prefs, key, value);
  Trace("setting", std::string(key.Text()) + " " + std::to_string(value));
}

void SettingGUI::OnStart() {
  // The rows stored again at the start are one change.
  PrefsStore::Batch change(engine().prefs);
  // Only an exact 1 means on; a missing key or any other value ends in CrtOff, which stores 0.
  if (Stored(keys::CrtOnCheckOn) == 1) CrtOn();
  else CrtOff();
  // This key counts the other way: any value but 0 is silence, so a missing key leaves the sound
  // on.
  if (Stored(keys::SoundCheckOn) != 0) SoundOff();
  else SoundOn();
  // The mark is moved only for a live connection here; OnShow places it for either case.
  if (engine().services.games->IsConnected()) MoveCheckOnto(LoginCheck, LoginButton);
  // The choices beyond these two are only shown here: their readers (the
  // caution flash, the analytics client) read the save themselves.
  MoveCheckOnto(ReduceFlashCheck, Stored(keys::ReduceFlash) != 0 ? ReduceFlashOnButton : ReduceFlashOffButton);
  // Only an exact 1 means off, the same test that AnalyticsOn and AnalyticsOff make, so the mark
  // agrees with what they will do.
  MoveCheckOnto(AnalyticsCheck, Stored(keys::AnalyticsOff) == 1 ? AnalyticsOffButton : AnalyticsOnButton);
}

void SettingGUI::OnShow() {
  Trace("popup", "SettingGUI");
  ShowConnection();
}

// The connection can change without a press of either button, so the mark is placed again on each
// update.
void SettingGUI::OnUpdate() { ShowConnection(); }

void SettingGUI::ShowConnection() {
  MoveCheckOnto(LoginCheck, engine().services.games->IsConnected() ? LoginButton : LogOutButton);
}

void SettingGUI::CrtOn() {
  SetScreenEffect(MainCamera, true);
  MoveCheckOnto(CrtOnCheck, CrtOnButton);
  Store(keys::CrtOnCheckOn, 1);
}

void SettingGUI::CrtOff() {
  SetScreenEffect(MainCamera, false);
  MoveCheckOnto(CrtOnCheck, CrtOffButton);
  Store(keys::CrtOnCheckOn, 0);
}

void SettingGUI::SoundOn() {
  ChooseSound(engine(), true);
  MoveCheckOnto(SoundCheck, SoundOnButton);
}

void SettingGUI::SoundOff() {
  ChooseSound(engine(), false);
  MoveCheckOnto(SoundCheck, SoundOffButton);
}

void SettingGUI::LogIn() {
  engine().services.games->Connect();
  ShowConnection();
}

void SettingGUI::LogOut() {
  engine().services.games->Disconnect();
  ShowConnection();
}

void SettingGUI::ReduceFlashOn() {
  MoveCheckOnto(ReduceFlashCheck, ReduceFlashOnButton);
  Store(keys::ReduceFlash, 1);
}

void SettingGUI::ReduceFlashOff() {
  MoveCheckOnto(ReduceFlashCheck, ReduceFlashOffButton);
  Store(keys::ReduceFlash, 0);
}

void SettingGUI::AnalyticsOn() {
  // The mark moves ahead of the early return, so a press places it even when nothing else has to
  // change.
  MoveCheckOnto(AnalyticsCheck, AnalyticsOnButton);
  if (Stored(keys::AnalyticsOff) != 1) return;  // already on: the session runs
  // The key is cleared before the session starts because the analytics client reads it before
  // every event; with the key still at 1, the start of the session would go unrecorded.
  Store(keys::AnalyticsOff, 0);
  engine().services.analytics->StartSession();
}

void SettingGUI::AnalyticsOff() {
  MoveCheckOnto(AnalyticsCheck, AnalyticsOffButton);
  // A second press must not end a session that has already been ended.
  if (Stored(keys::AnalyticsOff) == 1) return;
  // The order is the reverse of AnalyticsOn: the session ends while the key still allows
  // recording, so its end is not lost.
  engine().services.analytics->EndSession();
  Store(keys::AnalyticsOff, 1);
}

void SettingGUI::Describe(TypeBuilder<SettingGUI>& t) {
  // OnStart has to run while the pop-up is still hidden; otherwise the stored effect and silence
  // would wait until the player first opened the settings.
  t.StartsWithScene();
  // CrtOn and CrtOff switch the effect on this camera, so the field asks for an object that
  // carries one.
  t.Field("MainCamera", &SettingGUI::MainCamera).Required().Carries<StandaloneCRTEffect>()
      .Field("CrtOnButton", &SettingGUI::CrtOnButton).Required()
      .Field("CrtOffButton", &SettingGUI::CrtOffButton).Required()
      .Field("SoundOnButton", &SettingGUI::SoundOnButton).Required()
      .Field("SoundOffButton", &SettingGUI::SoundOffButton).Required()
      .Field("LoginButton", &SettingGUI::LoginButton).Required()
      .Field("LogOutButton", &SettingGUI::LogOutButton).Required()
      .Field("CrtOnCheck", &SettingGUI::CrtOnCheck).Required()
      .Field("SoundCheck", &SettingGUI::SoundCheck).Required()
      .Field("LoginCheck", &SettingGUI::LoginCheck).Required()
      .Field("ReduceFlashOnButton", &SettingGUI::ReduceFlashOnButton).Required()
      .Field("ReduceFlashOffButton", &SettingGUI::ReduceFlashOffButton).Required()
      .Field("ReduceFlashCheck", &SettingGUI::ReduceFlashCheck).Required()
      .Field("AnalyticsOnButton", &SettingGUI::AnalyticsOnButton).Required()
      .Field("AnalyticsOffButton", &SettingGUI::AnalyticsOffButton).Required()
      .Field("AnalyticsCheck", &SettingGUI::AnalyticsCheck).Required();
  t.Op("CrtOn", &SettingGUI::CrtOn)
      .Op("CrtOff", &SettingGUI::CrtOff)
      .Op("SoundOn", &SettingGUI::SoundOn)
      .Op("SoundOff", &SettingGUI::SoundOff)
      .Op("LogIn", &SettingGUI::LogIn)
      .Op("LogOut", &SettingGUI::LogOut)
      .Op("ReduceFlashOn", &SettingGUI::ReduceFlashOn)
      .Op("ReduceFlashOff", &SettingGUI::ReduceFlashOff)
      .Op("AnalyticsOn", &SettingGUI::AnalyticsOn)
      .Op("AnalyticsOff", &SettingGUI::AnalyticsOff);
}

VZ_REGISTER(SettingGUI)

}  // namespace vz
