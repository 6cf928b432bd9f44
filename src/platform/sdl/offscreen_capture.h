#pragma once
// The screen capture of a headless run that draws nothing: a run without a
// window or a screenshot steps the game on a backend that renders no frame,
// yet a share must still get the picture the screen would show. Asked for
// one, it opens an off-screen renderer of the run's screen size (once, on
// the first request), draws the frame the engine has just stepped into it,
// and hands the picture, stretched to the size asked for, back through the
// services' queue, as the window's capture does. When no renderer can be
// made, the picture comes back empty and Failure() says why.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services.h"

namespace vz {

class Backend;
class Engine;
class SdlBackend;

class OffscreenCapture final : public Capture {
 public:
  OffscreenCapture(Engine& engine, int w, int h);
  ~OffscreenCapture() override;

  void CaptureScreen(int w, int h, std::function<void(const Picture&)> done) override;
  std::string Failure() const override { return failure_; }

  // Called after each frame has been stepped (the headless backend's
  // render): draws the frame when a picture has been asked for.
  void AfterFrame();

 private:
  struct Request {
    int w, h;
    std::function<void(const Picture&)> done;
  };
  Engine& engine_;
  int screenW_, screenH_;
  std::unique_ptr<Backend> renderer_;
  std::vector<Request> pending_;
  std::string failure_;
};

}  // namespace vz
