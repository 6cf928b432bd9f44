#pragma once
// --trace: one line per key moment, "t=SECONDS kind detail", on stdout, so a
// run can be read and checked from outside. t is unscaled seconds since the
// run started.
#include <string_view>

namespace vz {

void EnableTrace(bool on);
bool TraceEnabled();
void SetTraceClock(double (*now)());
void Trace(std::string_view kind, std::string_view detail);

// While one is alive on a thread, that thread's trace lines are dropped: a
// private simulation (the autoplay bot's pattern rig, with its own engine and
// objects) runs the game's components, and their moments are not the game's.
class TraceMute {
 public:
  TraceMute();
  ~TraceMute();
  TraceMute(const TraceMute&) = delete;
  TraceMute& operator=(const TraceMute&) = delete;
};

}  // namespace vz
