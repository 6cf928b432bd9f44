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

}  // namespace vz
