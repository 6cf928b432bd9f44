#pragma once
// The title screen, the app's first scene. It applies the display settings,
// prepares a few saved values on every start, asks the games service to
// connect and, when the player presses start, opens the title and goes on:
// to the opening story ("Tutorial") on the very first game, to the lobby
// ("MainLobby2") on every later one.
//
// When created: a saved "CrtOnCheckOn" of 1 switches the screen effect on
// (CrtOn), so the first frame is already drawn with it.
// Before the first frame, in this order: 1920 x 1080 full screen, never
// sleep, 30 frames a second; _firstGame = "FirstGame"; the version label
// shows VernName; "Theme0StageClear_1" = 1 (stage 1 of theme 0 is open on
// every start), "GoldAdsBoxTime" = 10.0 (the first lobby visit of each start
// may offer advert gold), "_firstPlay" = 0; LogIn.
//
// Start (StarButton): a first game shows the screen-effect choice, whose
// "on" control calls CrtOn then CrtSelect and whose "off" control calls
// CrtSelect alone; otherwise GameStart at once. GameStart hides the choice,
// then, on game time:
//
//   wait 0.3 s; trigger "Open" on the title's animator; wait 0.8 s;
//   show the loading cover; wait 0.3 s;
//   first game: "FirstGame" = 1 and load "Tutorial"; else load "MainLobby2"
//
// so the next scene is asked for 1.4 s after the press. The title's "Open"
// animation may call FallingOff to take the falling petals away.
#include <string>

#include "platform/object.h"
#include "platform/seq.h"
#include "platform/ui.h"

namespace vz {

class Title : public Component {
  VZ_COMPONENT(Title)
 public:
  static constexpr double kOpenDelay = 0.3;   // the press is seen before the title moves
  static constexpr double kOpenPlay = 0.8;    // the "Open" animation's length
  static constexpr double kCoverHold = 0.3;   // the loading cover is up before the load stalls a frame
  static constexpr float kAdsBoxTime = 10.0f;  // the lobby's advert-gold timer threshold

  GameObject* MainCamera = nullptr;    // carries the screen effect
  GameObject* CrtSelectGUI = nullptr;  // the screen-effect choice
  GameObject* LoadingGUI = nullptr;    // the loading cover
  GameObject* Falling = nullptr;       // the falling petals
  Label* VerText = nullptr;            // the version label
  // The version name; by default this build's version ("Ver 1.0.0").
  std::string VernName;
  int _firstGame = 0;  // "FirstGame": 0 until the first game has been started

  Title();

  void StarButton();
  void CrtOn();
  void CrtSelect();
  void GameStart();
  void LogIn();
  void FallingOff();

  void OnCreate() override;
  void OnStart() override;
  static void Describe(TypeBuilder<Title>& t);

 private:
  Seq GameStartDelay();
};

}  // namespace vz
