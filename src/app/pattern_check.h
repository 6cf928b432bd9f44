#pragma once
// How hittable each folding-screen pattern is. A slash succeeds exactly when
// the pose on screen at the swipe has all five enemies' triggers across the
// hero's slash-check line (content/world/LAYOUT.md); the patterns are
// authored animations, so the only way to know where their windows lie is
// to play them. The checker does that on one area map built from the
// shipped templates, with the hero's check object placed where the hero
// puts it, and measures every lined-up window of a loop:
//
// - in 30 frames a second, the poses a player actually sees (frame k after
//   the pattern's trigger shows clip time k x speed / 30);
// - in a finer step (240 a second) for the window lengths in milliseconds.
//
// The content check runs it for every pattern at every speed the mission
// table plays it, holds the patterns to the layout's rules, and refuses a
// pattern that has no window of at least 100 ms per loop at its highest
// speed. The autoplay bot and the tests ask for the windows of a pattern at
// a speed.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "profile/design_tables.h"

namespace vz {

class Animator;
class BoxCollider2D;
class Engine;
class GameObject;
class Scene;
struct AnimClip;
struct AnimController;

inline constexpr double kPatternFrameRate = 30;   // the game's frame rate
inline constexpr double kPatternFineRate = 240;   // for window lengths
inline constexpr double kMinPatternWindowMs = 100;

// One lined-up stretch of a loop.
struct PatternWindow {
  float clipStart = 0;  // clip seconds of its first and last lined-up fine sample
  float clipEnd = 0;
  double ms = 0;        // its length in play time at the measured speed
};

// A pattern's windows at one speed.
struct PatternWindows {
  int pattern = -1;
  float speed = 0;
  float clipLength = 0;  // one loop, clip seconds
  double loopMs = 0;     // one loop, play time
  std::vector<PatternWindow> windows;  // in clip order
  // At 30 frames a second over the first loops: the fewest lined-up frames
  // in a loop's best window (the frame phase drifts from loop to loop).
  int worstLoopFrames = 0;
  double ShortestMs() const;
  double LongestMs() const;
};

// One area map and the hero's check line, built from the shipped
// templates under the current content root, in an engine of its own (its
// random draws and sequences never touch the game's).
class PatternRig {
 public:
  PatternRig();
  ~PatternRig();
  PatternRig(const PatternRig&) = delete;
  PatternRig& operator=(const PatternRig&) = delete;

  // False with `error` when the templates or the pattern controller are broken.
  bool Build(std::string& error);

  // Pattern numbers the controller has a state "Pattern_<n>" for, ascending.
  std::vector<int> Patterns() const;
  bool HasPattern(int pattern) const;
  // The file a pattern's clip comes from (or the controller's, for an inline clip).
  std::string ClipFile(int pattern) const;
  const AnimClip* Clip(int pattern) const;
  const AnimController* Controller() const;
  // Play seconds of an enemy figure animation ("Jump", "Run", "Clone"), 0 if none.
  float EnemyClipSeconds(const std::string& state) const;

  // Plays the pattern from its trigger at `speed` and measures one loop.
  // `faults` (optional) receives breaches of the layout's bounds seen on the way.
  bool Measure(int pattern, float speed, PatternWindows& out, std::string& error,
               std::vector<std::string>* faults = nullptr);

  // All five enemies across the check line in the pose now.
  bool LinedUp() const;
  // Pose the map at clip time `t` of a pattern (from the rest pose, events fired).
  bool PoseAt(int pattern, float t, std::string& error);
  // Holds the super slash's pose (JocJaPattern2::kSuperVarkoState) to the
  // layout: it keys everything the rest pose keys, leaves the hero's anchor
  // and the painted leaves at rest, lines the five enemies up and keeps them
  // in bounds. The rig is left in that pose.
  void CheckSuperVarkoPose(std::vector<std::string>& errors);

 private:
  bool Start(int pattern, float speed, std::string& error);
  void BoundsFaults(int pattern, float clipTime, std::vector<std::string>& faults, unsigned& seen) const;

  std::unique_ptr<Engine> engine_;
  std::unique_ptr<Scene> scene_;
  Animator* anim_ = nullptr;
  GameObject* enemies_[5] = {};
  BoxCollider2D* triggers_[5] = {};
  GameObject* arts_[6] = {};
  BoxCollider2D* check_ = nullptr;
};

// Where and how fast the mission table plays one pattern.
struct PatternUse {
  int pattern = 0;
  std::vector<float> speeds;             // ascending, distinct
  std::vector<std::vector<int>> stages;  // the stage ids playing it at each speed
};
std::vector<PatternUse> PatternUses(const MissionTable& table);

struct PatternReport {
  int pattern = 0;
  std::string clip;
  std::vector<PatternWindows> bySpeed;  // same order as the use's speeds
};

// Lints every pattern state of the rig's controller against the layout's
// rules and measures every pattern the table plays at each of its speeds.
// Every fault is appended to `errors`, each naming the pattern's file.
void CheckPatterns(PatternRig& rig, const MissionTable& table, std::vector<PatternReport>& reports,
                   std::vector<std::string>& errors);

// The window table --check-content prints.
std::string FormatPatternTable(const std::vector<PatternReport>& reports, const std::vector<PatternUse>& uses);

// --check-content's part: the shipped table and patterns. Returns the
// faults; `table` receives the window table (also when there are faults).
std::vector<std::string> CheckPatternContent(std::string& table);

// The windows of pattern `pattern` at `speed` on the shipped area map, for
// the autoplay bot and tests. Measured once per pattern and speed and kept
// until the content moves (UseContent); nullptr with `error` when the
// pattern cannot be played.
const PatternWindows* PatternWindowsOf(int pattern, float speed, std::string* error = nullptr);

}  // namespace vz
