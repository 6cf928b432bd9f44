#pragma once
// The headless backend: no window and no sound, and a virtual clock on which
// every frame lasts exactly 1/30 s, so runs are fast and repeatable.
#include "platform/backend.h"

namespace vz {

class HeadlessBackend : public Backend {
 public:
  double Now() override { return now_; }
  void SleepUntil(double deadline) override {
    if (deadline > now_) now_ = deadline;
  }
  bool Poll(Engine&) override { return true; }
  void Render(Engine&) override {}

 private:
  double now_ = 0;
};

}  // namespace vz
