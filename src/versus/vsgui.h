#pragma once
// The versus scene's controller: a reflex duel for two players on one
// screen. The camera rushes in, "ROUND #N" is announced, the duel animation
// plays and, at its cue, each player gets a button at a random place on
// their half of the screen. The first tap on one's own button wins the
// round: the other button is hidden in the same frame, the round's marker
// takes the winner's colour and the winner's score goes up.
//
// Around each round the controller plays a best-of-five match: after a
// round is won the winner strikes, and after a short pause the next round
// is announced; the first to three wins is announced as the match's winner
// with a replay button and the way back to the lobby (the scene's own
// SceneMove). Inside a round nothing changes from the duel's rules; the
// match only adds that a round once won takes no further taps.
//
// All waits are in game time, so the duel's slow motion stretches them.
// Traces "versus round N winner P" and "versus match winner P".
#include <string>
#include <vector>

#include "platform/animator.h"
#include "platform/camera_zooms.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/seq.h"
#include "platform/ui.h"

namespace vz {

class VsHero1AniControl;

class VSGUI : public Component {
  VZ_COMPONENT(VSGUI)
 public:
  // The camera: in from 100 by 3 a frame to the duel's view 1.9 (reached
  // at frame 33 of kOpenFrames and held), and while the leap is slowed a
  // hundredth a frame closer, down to 1.
  static constexpr CameraZooms kZooms{};
  Animator* VSControl = nullptr;
  std::vector<Vec3> Button1PPos;
  std::vector<Vec3> Button2PPos;
  Camera* MainCamera = nullptr;
  GameObject* BlackGUI = nullptr;
  GameObject* RoundChangeEvent = nullptr;
  Label* InGameRoundCheckText = nullptr;
  GameObject* VSSwordGUI = nullptr;
  float _openCameraSize = kZooms.openFrom;
  bool _isZoom = false;
  float _cameraZoom = kZooms.viewSize;
  int RoundCount = 1;
  std::vector<Color> WinColor;  // 0 a round not yet won, 1 player 1's, 2 player 2's
  std::vector<Image*> WinCheck;
  GameObject* Button1P = nullptr;
  GameObject* Button2P = nullptr;
  int _player1Score = 0;
  int _player2Score = 0;

  // The match around the rounds.
  VsHero1AniControl* Hero1PAni = nullptr;  // the hero on the left
  VsHero1AniControl* Hero2PAni = nullptr;  // the hero on the right
  GameObject* MatchEndGUI = nullptr;
  Label* MatchWinnerText = nullptr;
  float NextRoundWait = 1.5f;  // after the winner's button goes, time to see the strike
  bool _isRoundWon = false;
  int _matchWinner = 0;

  static constexpr int kOpenFrames = 100;
  static constexpr float kSlowScale = 0.1f;
  static constexpr double kRoundAnnounce = 2;
  static constexpr double kWinnerButtonHold = 0.5;

  void Click1PButton();
  void Click2PButton();
  void TimeSlow();
  void TimeReset();
  void ButtonOn();
  void ButtonOff();
  void CameraZoom();
  void CameraReset();
  void SwordOn();
  void SwordOff();
  void VSBattlePattern();
  // Starts a new match in the same scene.
  void Replay();

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  static void Describe(TypeBuilder<VSGUI>& t);

 private:
  Seq Opening();
  Seq RoundStart();
  Seq RoundWon(int player);
  void Win(int player);
};

}  // namespace vz
