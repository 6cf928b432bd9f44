#pragma once
// A 1920 x 1080 screen that draws nothing and has no sound: one canvas pixel
// is one screen pixel, so tests can tap at reference coordinates.
#include "platform/backend.h"
#include "platform/engine.h"

namespace vz {

class FullHdScreen : public Backend {
 public:
  double Now() override { return 0; }
  void SleepUntil(double) override {}
  bool Poll(Engine&) override { return true; }
  void Render(Engine&) override {}
  AudioDevice* audio() override { return nullptr; }
  int ScreenWidth() const override { return 1920; }
  int ScreenHeight() const override { return 1080; }
};

}  // namespace vz
