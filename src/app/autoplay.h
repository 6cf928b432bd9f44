#pragma once
// The autoplay bot: plays the play scene through the pointer alone, the way
// a finger would. Every frame, before the frame runs, it looks at what a
// player sees (the area map the hero stands on, where its five enemies and
// the hero's check line are, how the pattern is moving) and, when it wants
// to, presses, drags and releases the primary pointer in screen pixels. It
// never calls into the game's components and never writes their state: the
// swipe reaches the stage through the same input a touch does, and buttons
// are pressed at their place on the screen.
//
// Two players:
// - perfect: starts a swipe so that its release lands inside a lined-up
//   window, and lets go only on a frame whose pose is lined up;
// - human: reacts to a window opening as it sees it, after a reaction time
//   of about 250 ms (normal, sd 60 ms, clamped to 150..450 ms), and now and
//   then (12 %) swipes too early or too late, outside any window.
// Both tap the super-slash button when it is offered and close the opening
// tutorial box of the first stage. In the boss duel they tap the slash
// button where it shows: the perfect player a tenth of a second after it
// appears, the human after seeing it and reaching for it (about 400 ms,
// sd 60 ms, clamped to 300..500 ms), and the human lets one window in
// eight pass untouched. On the title it presses start and, when the screen
// effect is asked for, keeps it off; it watches the opening story to its
// end. In the versus scene it hands over to the two
// duelling bots (app/versus_bot.h). Runs are repeatable: the human's draws
// come from a generator of the bot's own, seeded from --seed.
#include <cstdint>
#include <string>
#include <vector>

#include "app/versus_bot.h"
#include "platform/math.h"

namespace vz {

class Engine;
class Scene;
class Button;
class Title;

class Autoplay {
 public:
  enum class Mode { Perfect, Human };

  struct Tuning {
    double reactionMean = 0.25;  // seconds
    double reactionSd = 0.06;
    double reactionMin = 0.15;
    double reactionMax = 0.45;
    double mistimedShare = 0.12;  // swipes deliberately outside a window
    double bossReach = 0.15;      // seconds to reach the boss's slash button, on top of the reaction
    double bossMissShare = 0.125; // boss windows the human lets pass
    // The latest the human taps the boss's button: the press takes four
    // more frames, and the shortest window (0.65 s) must still be made.
    double bossReactionMax = 0.5;
  };

  // What the bot did, for tests and the benchmark.
  struct Counts {
    int swipes = 0;       // releases of a swipe
    int linedUp = 0;      // of which released on a lined-up pose
    int mistimed = 0;     // human swipes meant to miss
    int superTaps = 0;    // taps on the super-slash button
    int tutorialTaps = 0; // taps on the opening tutorial box
    int stagesEnded = 0;
    int lastStars = 0;    // stars lit on the round clock when the last stage ended
    int bossTaps = 0;     // taps on the boss's slash button
    int bossMisses = 0;   // boss windows the human let pass on purpose
  };

  Autoplay(Mode mode, uint64_t seed);
  Autoplay(Mode mode, uint64_t seed, const Tuning& tuning);

  // Called by the run loop once per frame, after the platform's events and
  // before the frame is stepped.
  void Frame(Engine& engine);

  const Counts& counts() const { return counts_; }
  Mode mode() const { return mode_; }

  // Mode from the command line's value ("perfect" or "human").
  static Mode ModeFrom(const std::string& name) { return name == "human" ? Mode::Human : Mode::Perfect; }

 private:
  struct Step {
    enum class Kind { Down, Move, Up, UpWhenLinedUp } kind;
    Vec2 pos;
  };
  struct Sight;  // what the bot sees this frame

  bool Look(Engine& engine, Sight& s) const;
  void PlayGesture(Engine& engine, const Sight* s);
  void PlanSwipe(Engine& engine, Sight& s);
  void StartSwipe(Engine& engine, bool untilLinedUp);
  void StartTap(Engine& engine, Vec2 at);
  bool TapButton(Engine& engine, Button* b, double& since, double delay, int& counter);
  Vec2 SwipeStart(Engine& engine) const;
  void Release(Engine& engine, const Sight* s, Vec2 at);
  void ReportEnd(Engine& engine, const Sight& s);
  // The boss duel; false when the scene has none.
  bool PlayBoss(Engine& engine);
  // The title; false when the scene is not the title.
  bool PlayTitle(Engine& engine);
  double Uniform();
  double Normal();

  Mode mode_;
  Tuning tuning_;
  VersusBot versus_;
  uint64_t rng_;
  Counts counts_;

  const Scene* scene_ = nullptr;  // the scene the state below belongs to
  std::vector<Step> gesture_;     // pointer steps still to play, one a frame
  size_t gestureAt_ = 0;
  int holdFrames_ = 0;            // frames held waiting for a lined-up pose
  bool wasOpen_ = false;          // input was open at the last look
  bool wasLinedUp_ = false;
  bool wasPlaying_ = false;       // the stage was running at the last look
  bool planned_ = false;          // the human has chosen when to let go
  double releaseAt_ = 0;          // unscaled seconds
  bool mistimed_ = false;         // the human's swipe for this area misses on purpose
  bool decided_ = false;          // the human decided about mistiming this area
  double superSince_ = -1;        // when the super button was first seen offered
  double tutorialSince_ = -1;
  double bossSince_ = -1;         // when the boss's slash button was first seen up
  bool bossDecided_ = false;      // the bot chose how to meet this window
  bool bossMiss_ = false;
  double bossDelay_ = 0;
  Title* title_ = nullptr;         // the scene's title, looked for once a scene
  bool titleLooked_ = false;
  double titleSince_ = -1;        // when the title's next button to press was first seen
  int titleTaps_ = 0;             // start, then the effect choice
};

}  // namespace vz
