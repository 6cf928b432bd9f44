#pragma once
// The headless backend: no window and no sound, and a virtual clock on which
// every frame lasts exactly 1/30 s, so runs are fast and repeatable. It draws
// nothing itself; `afterFrame` runs where a frame would be drawn (the
// runner's off-screen capture draws one there when a share asks for it).
// A peer of the SDL backend in platform/sdl/: the engine sees either only
// through platform/backend.h.
#include <functional>

#include "platform/backend.h"

namespace vz {

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend() = default;
  // A screen of w x h pixels with `safe` kept clear, as a phone would
  // report it: the pointer positions of a script or the bot mean the same
  // as on such a screen.
  HeadlessBackend(int w, int h, SafeArea safe) : w_(w), h_(h), safe_(safe) {}
  double Now() override { return now_; }
  void SleepUntil(double deadline) override;
  bool Poll(Engine&) override { return true; }
  // Nothing is drawn; a capture that needs a frame draws it here.
  void Render(Engine&) override;
  std::function<void()> afterFrame;
  int ScreenWidth() const override { return w_; }
  int ScreenHeight() const override { return h_; }
  SafeArea SafeInsets() const override { return safe_; }

 private:
  double now_ = 0;
  int w_ = 1920, h_ = 1080;
  SafeArea safe_;
};

}  // namespace vz
