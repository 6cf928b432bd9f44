/*
 * Plays both sides of a versus match through touch input and taps for a replay when the match
 * ends. Frame finds the VSGUI of the current scene, settles which player goes first, runs Play for
 * both and then handles the replay button. A tap takes two frames, the finger going down in one
 * and up in a later one, so the state kept between calls must follow the scene it belongs to.
 */
#include "app/versus_bot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/trace.h"
#include "platform/ui.h"
#include "versus/vsgui.h"

namespace vz {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Player 1 taps with finger 1 as well, which is why the replay tap first checks that the finger is
// up.
constexpr FingerId kReplayFinger = 1;

// The screen point at the centre of a shown, pressable button that nothing
// covers there; false otherwise.
bool PressPoint(Engine& engine, GameObject* obj, Vec2& at) {
  Button* b = obj && !obj->destroyed() && obj->activeInHierarchy() ? obj->GetComponent<Button>() : nullptr;
  if (!b || !b->Interactable || !b->Visible()) return false;
  Canvas* c = CanvasOf(*b->gameObject);
  if (!c) return false;
  const ScreenShape screen = ScreenShapeOf(engine);
  at = c->CanvasToScreen(CanvasMatrix(*b->gameObject, screen).Apply({0, 0}), screen.size);
  // The point has been written even when this test fails, so callers may use it only on true.
  return TopmostButtonAt(*engine.scene(), at, screen) == b;
}

}  // namespace

VersusBot::VersusBot(uint64_t seed) : rng_(seed ^ 0x5eed0f2badd0e11ull) {
  for (Player& p : players_) p.mean = kMeanMin + (kMeanMax - kMeanMin) * Uniform();
}

double VersusBot::Uniform() {
  uint64_t z = (rng_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  z ^= z >> 31;
  // The shift leaves 53 bits and the factor is 1 / 2^53, so the result is at least 0 and below 1.
  return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

double VersusBot::Normal() {
  // The floor keeps the logarithm finite when the draw is 0; it also limits the result to about
  // 7.4 either way.
  const double u1 = std::max(Uniform(), 1e-12), u2 = Uniform();
  return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * kPi * u2);
}

void VersusBot::Play(Engine& engine, VSGUI& gui, int player) {
  Player& p = players_[player - 1];
  const FingerId finger = player;
  if (p.fingerDown) {
    engine.input.FingerUp(finger, p.at);
    p.fingerDown = false;
    return;
  }
  Vec2 at;
  if (!PressPoint(engine, player == 1 ? gui.Button1P : gui.Button2P, at)) {
    // Losing the button ends the showing, so the next one draws a new delay and may be tapped
    // again.
    p.seenAt = -1;
    p.tapped = false;
    return;
  }
  // One tap a showing: the winner's seal stays a moment after the round.
  if (p.tapped) return;
  const double now = engine.time.unscaledTime;
  if (p.seenAt < 0) {
    p.seenAt = now;
    // Drawn once a showing, at first sight; drawing again each frame would favour short delays.
    p.delay = std::clamp(p.mean + kRoundSd * Normal(), kMin, kMax);
  }
  if (now - p.seenAt + 1e-9 < p.delay || engine.input.IsDown(finger)) return;
  engine.input.FingerDown(finger, at);
  p.fingerDown = true;
  p.at = at;
  ++p.taps;
  p.tapped = true;
  Trace("bot", "tap " + std::to_string(player) + "P");
}

bool VersusBot::Frame(Engine& engine) {
  Scene* scene = engine.scene();
  VSGUI* gui = scene ? scene->Single<VSGUI>() : nullptr;
  if (!gui) return false;
  if (scene != scene_) {
    scene_ = scene;
    for (Player& p : players_) p.seenAt = -1, p.fingerDown = p.tapped = false;
    endSeenAt_ = -1;
    replayDown_ = false;
  }
  // Two taps due in one frame reach the screen in the order the players
  // reacted, as a touch screen orders them, so neither player wins ties.
  if (!players_[0].fingerDown && !players_[1].fingerDown) {
    // A player with no button in sight sorts last. With both seen at 10 and delays of 0.30 and
    // 0.25, player 2 is due first, and 3 - first_ then gives player 1.
    auto due = [](const Player& p) { return p.seenAt < 0 ? 1e300 : p.seenAt + p.delay; };
    first_ = due(players_[1]) < due(players_[0]) ? 2 : 1;
  }
  Play(engine, *gui, first_);
  Play(engine, *gui, 3 - first_);

  if (replayDown_) {
    engine.input.FingerUp(kReplayFinger, replayAt_);
    replayDown_ = false;
    return true;
  }
  GameObject* end = gui->MatchEndGUI;
  if (!end || !end->activeInHierarchy()) {
    endSeenAt_ = -1;
    return true;
  }
  const double now = engine.time.unscaledTime;
  if (endSeenAt_ < 0) endSeenAt_ = now;
  Vec2 at;
  // When the button cannot be pressed yet, endSeenAt_ stays set and the tap is tried again next
  // frame.
  if (now - endSeenAt_ + 1e-9 >= kReplayAfter && !engine.input.IsDown(kReplayFinger) &&
      PressPoint(engine, end->Find("Replay"), at)) {
    engine.input.FingerDown(kReplayFinger, at);
    replayDown_ = true;
    replayAt_ = at;
    // Restarts the wait, so an end screen that stays up is not tapped again at once.
    endSeenAt_ = -1;
    Trace("bot", "tap replay");
  }
  return true;
}

}  // namespace vz
