#pragma once
// --script: timed input for headless runs and tests. One command a line,
// "at SECONDS COMMAND ARGS", times in unscaled seconds since start:
//   down X Y | move X Y | up X Y | swipe X1 Y1 X2 Y2 | key back | key menu
//   finger ID down X Y | finger ID move X Y | finger ID up X Y
//   press OBJECT/PATH | press @TYPE.OP [ARG] [FIELD=VALUE] [finger ID] [hold SECONDS]
//   pause | resume                            (# starts a comment)
// Positions are window pixels. down/move/up are finger 0, like the mouse;
// "finger ID ..." drives any finger, so two can be down at once.
//
// "press OBJECT/PATH" clicks that object's button directly. "press @TYPE.OP"
// presses, through the pointer, the first button in scene order that is
// shown, pressable and not covered, and one of whose click bindings calls
// operation OP of a TYPE component: with argument ARG, if given, on a
// component whose described FIELD holds VALUE, if given
// ("press @StageItem.SelectStage StageNo=3"). The finger (0 unless given)
// goes down at the centre of the button and up one frame later, or, with
// "hold SECONDS", once SECONDS have passed since the press. A press
// that finds no such button, or only hidden, disabled, off-screen or
// covered ones, does nothing and traces "press-refused TARGET: REASON",
// TARGET as written in the script (without "finger ID"); so does a
// "press PATH" that finds no button there, or one hidden or disabled.
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/math.h"
#include "platform/ui_press.h"

namespace vz {

class Engine;

struct ScriptEvent {
  enum class Kind { Down, Move, Up, KeyBack, KeyMenu, Press, PressButton, Pause, Resume };
  double at = 0;
  Kind kind = Kind::Down;
  Vec2 pos{};
  std::string path;  // Press: the object path; PressButton: the target as written
  int line = 0;
  FingerId finger = 0;  // Down, Move, Up, PressButton
  ButtonQuery query;    // PressButton
  double hold = 0;      // PressButton: seconds the finger stays down; 0, one frame
};

class Script {
 public:
  // False with "FILE:LINE: message" in `error` on a bad line.
  // A script is a regular file of at most kMostBytes.
  static constexpr size_t kMostBytes = size_t{16} << 20;
  bool Load(const std::string& file, std::string& error);
  bool Parse(const std::string& text, const std::string& file, std::string& error);
  // Applies every event due at or before `now` to the engine's input.
  void Apply(Engine& engine, double now);
  bool Done() const { return next_ >= events_.size() && releases_.empty(); }
  const std::vector<ScriptEvent>& events() const { return events_; }

 private:
  void PressButton(Engine& engine, const ScriptEvent& e);

  struct Release {
    FingerId finger;
    Vec2 at;
    double due;  // script time it lifts at; 0: at the next frame
  };
  std::vector<ScriptEvent> events_;
  size_t next_ = 0;
  std::vector<Release> releases_;  // fingers a press put down and has not lifted yet
};

}  // namespace vz
