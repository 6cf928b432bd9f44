/*
 * Runs the duel as a chain of sequences: Opening leads to RoundStart, a tap goes through Win to
 * RoundWon, and RoundWon goes back to RoundStart or stops at the end panel. Replay enters the
 * chain again at RoundStart. _isRoundWon and _matchWinner are the locks: while either is set, taps
 * and requests to show the buttons do nothing. RoundCount gives both the announced number and the
 * marker to colour.
 */
#include "versus/vsgui.h"

#include <algorithm>
#include <string>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/object_ops.h"
#include "platform/scene.h"
#include "platform/trace.h"
#include "versus/versus_match.h"
#include "versus/vs_hero1_ani_control.h"

namespace vz {

namespace {

void PlaySound(GameObject* button) {
  if (!button) return;
  if (auto* sound = button->GetComponent<AudioSource>()) sound->Play();
}

// Picks one of the spots at random; with no spots the button stays where it is. The index must end
// at size - 1, so this relies on Range leaving out its upper bound.
void Place(GameObject* button, const std::vector<Vec3>& spots, Random& random) {
  if (!button || spots.empty()) return;
  button->localPosition = spots[static_cast<size_t>(random.Range(0, static_cast<int>(spots.size())))];
}

}  // namespace

void VSGUI::OnCreate() {
  // The camera moves by steps per frame, so its pace hangs on this rate: at 30 a second the 33
  // closing frames take about 1.1 seconds.
  engine().SetTargetFrameRate(30);
  _openCameraSize = kZooms.openFrom;
  RoundCount = 1;
}

void VSGUI::OnStart() {
  for (Image* m : WinCheck) m->Color = WinColor[0];
  StartSequence(Opening());
}

Seq VSGUI::Opening() {
  co_await Wait(0.1);
  Show(BlackGUI, false);
  // The view closes in to the duel's size in 33 frames and holds there for
  // the rest of the loop.
  for (int i = 0; i < kOpenFrames; ++i) {
    kZooms.OpeningFrame(*MainCamera, _openCameraSize);
    // Far shorter than a frame, so the wait only gives up control until the next one, for one
    // camera step a frame.
    co_await Wait(0.0001);
  }
  StartSequence(RoundStart());
}

Seq VSGUI::RoundStart() {
  // Has to be cleared before ButtonOn below, which would otherwise return without showing the
  // buttons.
  _isRoundWon = false;
  InGameRoundCheckText->Text = "ROUND #" + std::to_string(RoundCount);
  Show(RoundChangeEvent, true);
  co_await Wait(kRoundAnnounce);
  Show(RoundChangeEvent, false);
  VSBattlePattern();
  Place(Button1P, Button1PPos, engine().random);
  Place(Button2P, Button2PPos, engine().random);
  ButtonOn();
}

void VSGUI::OnUpdate() { kZooms.SlowFrame(*MainCamera, _isZoom, _cameraZoom); }

void VSGUI::Click1PButton() { Win(1); }
void VSGUI::Click2PButton() { Win(2); }

void VSGUI::Win(int player) {
  // A round once won takes no further taps, not even the winner's own
  // second one before the button goes.
  if (_isRoundWon || _matchWinner) return;
  _isRoundWon = true;
  GameObject* mine = player == 1 ? Button1P : Button2P;
  GameObject* other = player == 1 ? Button2P : Button1P;
  PlaySound(mine);
  // Round 1 colours marker 0 and round 5 marker 4. The clamp keeps the index within the markers
  // whatever RoundCount holds: 7 would also give 4.
  const size_t marker = static_cast<size_t>(std::clamp(RoundCount, 1, VersusMatch::kMaxRounds) - 1);
  WinCheck[marker]->Color = WinColor[static_cast<size_t>(player)];
  Show(other, false);
  (player == 1 ? _player1Score : _player2Score) += 1;
  Trace("versus", "round " + std::to_string(RoundCount) + " winner " + std::to_string(player));
  StartSequence(RoundWon(player));
}

Seq VSGUI::RoundWon(int player) {
  // The winner's strike: the duel animation's ending for that player (it
  // lifts the slow motion and the zoom), and the two heroes' poses.
  VSControl->SetTrigger(player == 1 ? "Win1P" : "Win2P");
  if (player == 1) {
    Hero1PAni->Hero1PAttack();
    Hero2PAni->Hero1PIdleRight();
  } else {
    Hero2PAni->Hero1PAttackRight();
    Hero1PAni->Hero1PIdle();
  }
  co_await Wait(kWinnerButtonHold);
  Show(player == 1 ? Button1P : Button2P, false);

  // Decided after the hold, from the score Win has already raised: 3 to 1 gives 1, while 2 to 2
  // gives 0 and leads to a fifth round.
  _matchWinner = MatchWinner(_player1Score, _player2Score);
  if (_matchWinner) {
    Trace("versus", "match winner " + std::to_string(_matchWinner));
    MatchWinnerText->Text = std::to_string(_matchWinner) + "P WINS!";
    MatchWinnerText->Color = WinColor[static_cast<size_t>(_matchWinner)];
    Show(MatchEndGUI, true);
    // No further round is started and _matchWinner stays set, so taps do nothing until Replay
    // clears it.
    co_return;
  }
  co_await Wait(NextRoundWait);
  ++RoundCount;
  CameraReset();
  VSControl->Play("Stand");
  Hero1PAni->Hero1PIdle();
  Hero2PAni->Hero1PIdleRight();
  StartSequence(RoundStart());
}

// Goes straight to RoundStart, so the camera's rush is not repeated. _isRoundWon is still set from
// the last round and is cleared there.
void VSGUI::Replay() {
  Show(MatchEndGUI, false);
  _player1Score = _player2Score = 0;
  _matchWinner = 0;
  RoundCount = 1;
  for (Image* m : WinCheck) m->Color = WinColor[0];
  ButtonOff();
  SwordOff();
  CameraReset();
  // RoundStart waits in game time: at a scale left at 0.1 its two-second announcement would last
  // twenty.
  engine().time.timeScale = 1;
  VSControl->Play("Stand");
  Hero1PAni->Hero1PIdle();
  Hero2PAni->Hero1PIdleRight();
  StartSequence(RoundStart());
}

void VSGUI::TimeSlow() { engine().time.timeScale = kSlowScale; }
void VSGUI::TimeReset() { engine().time.timeScale = 1; }
void VSGUI::ButtonOn() {
  // Only for the round being played: a cue of the strike, or of a round
  // already won, opens nothing.
  if (_isRoundWon || _matchWinner) return;
  Show(Button1P, true);
  Show(Button2P, true);
}
// Has no lock, unlike ButtonOn, so a cue can also close the winner's button during its half-second
// hold.
void VSGUI::ButtonOff() {
  Show(Button1P, false);
  Show(Button2P, false);
}
// Only raises the flag; OnUpdate hands it to the zoom on every frame.
void VSGUI::CameraZoom() { _isZoom = true; }
void VSGUI::CameraReset() { kZooms.Reset(*MainCamera, _isZoom, _cameraZoom); }
void VSGUI::SwordOn() { Show(VSSwordGUI, true); }
void VSGUI::SwordOff() { Show(VSSwordGUI, false); }
void VSGUI::VSBattlePattern() { VSControl->Play("VSPattern_0"); }

void VSGUI::Describe(TypeBuilder<VSGUI>& t) {
  t.Single();
  // WinColor is indexed by player number, 0 to 2, and WinCheck by round, so both lengths are fixed
  // here.
  t.Field("VSControl", &VSGUI::VSControl).Required()
      .Field("Button1PPos", &VSGUI::Button1PPos).Required()
      .Field("Button2PPos", &VSGUI::Button2PPos).Required()
      .Field("MainCamera", &VSGUI::MainCamera).Required()
      .Field("BlackGUI", &VSGUI::BlackGUI).Required()
      .Field("RoundChangeEvent", &VSGUI::RoundChangeEvent).Required()
      .Field("InGameRoundCheckText", &VSGUI::InGameRoundCheckText).Required()
      .Field("VSSwordGUI", &VSGUI::VSSwordGUI).Required()
      .Field("_openCameraSize", &VSGUI::_openCameraSize)
      .Field("_isZoom", &VSGUI::_isZoom)
      .Field("_cameraZoom", &VSGUI::_cameraZoom)
      .Field("RoundCount", &VSGUI::RoundCount)
      .Field("WinColor", &VSGUI::WinColor).Length(3)
      .Field("WinCheck", &VSGUI::WinCheck).Length(VersusMatch::kMaxRounds).Required()
      .Field("Button1P", &VSGUI::Button1P).Required()
      .Field("Button2P", &VSGUI::Button2P).Required()
      .Field("_player1Score", &VSGUI::_player1Score)
      .Field("_player2Score", &VSGUI::_player2Score)
      .Field("Hero1PAni", &VSGUI::Hero1PAni).Required()
      .Field("Hero2PAni", &VSGUI::Hero2PAni).Required()
      .Field("MatchEndGUI", &VSGUI::MatchEndGUI).Required()
      .Field("MatchWinnerText", &VSGUI::MatchWinnerText).Required()
      .Field("NextRoundWait", &VSGUI::NextRoundWait).Range(0, 10)
      .Field("_isRoundWon", &VSGUI::_isRoundWon)
      .Field("_matchWinner", &VSGUI::_matchWinner);
  t.Op("Click1PButton", &VSGUI::Click1PButton)
      .Op("Click2PButton", &VSGUI::Click2PButton)
      .Op("TimeSlow", &VSGUI::TimeSlow)
      .Op("TimeReset", &VSGUI::TimeReset)
      .Op("ButtonOn", &VSGUI::ButtonOn)
      .Op("ButtonOff", &VSGUI::ButtonOff)
      .Op("CameraZoom", &VSGUI::CameraZoom)
      .Op("CameraReset", &VSGUI::CameraReset)
      .Op("SwordOn", &VSGUI::SwordOn)
      .Op("SwordOff", &VSGUI::SwordOff)
      .Op("VSBattlePattern", &VSGUI::VSBattlePattern)
      .Op("Replay", &VSGUI::Replay);
}

VZ_REGISTER(VSGUI)

}  // namespace vz
