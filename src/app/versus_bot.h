#pragma once
// The versus scene's bots: two players, each tapping their own seal with a
// finger of their own (player 1 finger 1, player 2 finger 2) through the
// pointer, as two people sharing the screen would. Each has a reaction
// time of their own: a mean drawn once from the seed (0.20 to 0.40 s), and
// around it a draw per round (normal, sd 0.04 s, clamped to 0.12..0.70 s),
// counted in real time from the first frame the seal is shown. When the
// match is over they wait three seconds and tap REPLAY, so a long run
// plays match after match. Like the stage bot they only look at the scene
// and press where things show; they never call the game's components.
#include <cstdint>

#include "platform/math.h"

namespace vz {

class Engine;
class Scene;
class VSGUI;

class VersusBot {
 public:
  static constexpr double kMeanMin = 0.20, kMeanMax = 0.40;
  static constexpr double kRoundSd = 0.04, kMin = 0.12, kMax = 0.70;
  static constexpr double kReplayAfter = 3.0;

  explicit VersusBot(uint64_t seed);

  // Once a frame, before it is stepped; false when the scene has no duel.
  bool Frame(Engine& engine);

  int taps(int player) const { return players_[player - 1].taps; }

 private:
  struct Player {
    double mean = 0.3;
    double seenAt = -1;   // unscaled time the seal was first seen, -1: not shown
    double delay = 0;
    bool fingerDown = false;
    bool tapped = false;  // has tapped the seal while it shows
    Vec2 at{};
    int taps = 0;
  };
  double Uniform();
  double Normal();
  void Play(Engine& engine, VSGUI& gui, int player);

  uint64_t rng_;
  Player players_[2];
  const Scene* scene_ = nullptr;
  int first_ = 1;  // the player whose tap goes first this frame
  double endSeenAt_ = -1;
  bool replayDown_ = false;
  Vec2 replayAt_{};
};

}  // namespace vz
