/*
 * Takes the player from the app's start to the next scene. OnStart caches the first-game flag in
 * _firstGame, and that one number later decides both whether a press offers the screen-effect
 * choice and which scene is loaded. Both ways of starting meet in GameStart, whose sequence does
 * the timed opening and the load.
 */
#include "lobby/title.h"

#include "lobby/crt_effect.h"
#include "platform/engine.h"
#include "platform/object_ops.h"
#include "platform/prefs_store.h"
#include "profile/sound_choice.h"
#include "services/build_settings.h"
#include "profile/save_keys.h"

namespace vz {

VZ_REGISTER(Title)

Title::Title() : VernName(std::string("Ver ") + build::kVersionName) {}

void Title::OnCreate() {
  if (ReadKey(engine().prefs, keys::CrtOnCheckOn) == 1) CrtOn();
  // The saved silence holds from the first sound of the run, the start
  // button's click.
  ApplySavedSound(engine());
}

void Title::OnStart() {
  engine().SetResolution(1920, 1080, true);
  engine().SetNeverSleep(true);
  engine().SetTargetFrameRate(30);
  PrefsStore* store = engine().prefs;
  // Read once and kept: the 1 that GameStartDelay stores under this key later does not alter the
  // route already chosen.
  _firstGame = ReadKey(store, keys::FirstGame);
  VerText->Text = VernName;
  if (store) {
    PrefsStore::Batch change(store);
    WriteKey(store, keys::ThemeStageClear(0, 1), 1);
    WriteKey(store, keys::GoldAdsBoxTime, kAdsBoxTime);
    WriteKey(store, keys::_firstPlay, 0);
  }
  LogIn();
}

void Title::StarButton() {
  if (_firstGame != 0) GameStart();
  else Show(CrtSelectGUI, true);
}

void Title::CrtOn() {
  SetScreenEffect(MainCamera, true);
  // Makes the effect come back on later starts. When OnCreate is the caller, the stored value is
  // already 1.
  WriteKey(engine().prefs, keys::CrtOnCheckOn, 1);
}

void Title::CrtSelect() {
  Show(CrtSelectGUI, false);
  GameStart();
}

void Title::GameStart() {
  // CrtSelect has hidden the choice already, but GameStart can also be bound directly, so it hides
  // the choice itself.
  Show(CrtSelectGUI, false);
  StartSequence(GameStartDelay());
}

Seq Title::GameStartDelay() {
  co_await Wait(kOpenDelay);
  FireTrigger(gameObject, "Open");
  co_await Wait(kOpenPlay);
  Show(LoadingGUI, true);
  co_await Wait(kCoverHold);
  if (_firstGame != 0) {
    engine().LoadScene("MainLobby2");
  } else {
    // Stored only after all the waits, right before the load: a player who quits during the
    // opening still gets the first-game route next time.
    WriteKey(engine().prefs, keys::FirstGame, 1);
    engine().LoadScene("Tutorial");
  }
}

void Title::LogIn() {
  // Only asked for: the answer comes when it comes, and a refusal changes
  // nothing here.
  GamesService* games = engine().services.games;
  // Does nothing without a games service or with a connection already up, so the LogIn binding may
  // call it again.
  if (games && !games->IsConnected()) games->Connect();
}

void Title::FallingOff() { Show(Falling, false); }

void Title::Describe(TypeBuilder<Title>& t) {
  t.Field("MainCamera", &Title::MainCamera).Required()
      .Field("CrtSelectGUI", &Title::CrtSelectGUI).Required()
      .Field("LoadingGUI", &Title::LoadingGUI).Required()
      .Field("Falling", &Title::Falling)
      .Field("VerText", &Title::VerText).Required()
      .Field("VernName", &Title::VernName)
      .Field("_firstGame", &Title::_firstGame);
  t.Op("StarButton", &Title::StarButton)
      .Op("CrtOn", &Title::CrtOn)
      .Op("CrtSelect", &Title::CrtSelect)
      .Op("GameStart", &Title::GameStart)
      .Op("LogIn", &Title::LogIn)
      .Op("FallingOff", &Title::FallingOff);
}

}  // namespace vz
