/*
 * Prints one flushed line per traced moment to stdout while tracing is on and the calling thread
 * is not muted.
 */
#include "platform/trace.h"

#include <cstdio>

namespace vz {
namespace {
bool g_on = false;
double (*g_now)() = nullptr;
// A count, not a flag, so mutes can nest: lines return when the last one ends.
thread_local int g_muted = 0;
}  // namespace

TraceMute::TraceMute() { ++g_muted; }
TraceMute::~TraceMute() { --g_muted; }

void EnableTrace(bool on) { g_on = on; }
bool TraceEnabled() { return g_on; }
void SetTraceClock(double (*now)()) { g_now = now; }

void Trace(std::string_view kind, std::string_view detail) {
  if (!g_on || g_muted > 0) return;
  const double t = g_now ? g_now() : 0.0;
  std::printf("t=%.3f %.*s %.*s\n", t, static_cast<int>(kind.size()), kind.data(), static_cast<int>(detail.size()),
              detail.data());
  std::fflush(stdout);
}

}  // namespace vz
