#include "platform/headless/headless_backend.h"

namespace vz {

// The clock only moves when the frame loop waits: a run takes as long as
// its frames take to compute, however much game time it covers.
void HeadlessBackend::SleepUntil(double deadline) {
  if (deadline > now_) now_ = deadline;
}

void HeadlessBackend::Render(Engine&) {
  if (afterFrame) afterFrame();
}

}  // namespace vz
