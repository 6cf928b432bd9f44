#pragma once
// --script: timed input for headless runs and tests. One command a line,
// "at SECONDS COMMAND ARGS", times in unscaled seconds since start:
//   down X Y | move X Y | up X Y | swipe X1 Y1 X2 Y2 | key back | key menu
//   press OBJECT/PATH | pause | resume        (# starts a comment)
#include <string>
#include <vector>

#include "platform/math.h"

namespace vz {

class Engine;

struct ScriptEvent {
  enum class Kind { Down, Move, Up, KeyBack, KeyMenu, Press, Pause, Resume };
  double at = 0;
  Kind kind = Kind::Down;
  Vec2 pos{};
  std::string path;
  int line = 0;
};

class Script {
 public:
  // False with "FILE:LINE: message" in `error` on a bad line.
  bool Load(const std::string& file, std::string& error);
  bool Parse(const std::string& text, const std::string& file, std::string& error);
  // Applies every event due at or before `now` to the engine's input.
  void Apply(Engine& engine, double now);
  bool Done() const { return next_ >= events_.size(); }
  const std::vector<ScriptEvent>& events() const { return events_; }

 private:
  std::vector<ScriptEvent> events_;
  size_t next_ = 0;
};

}  // namespace vz
