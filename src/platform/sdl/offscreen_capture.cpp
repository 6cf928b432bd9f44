/*
 * Queues picture requests and serves them together after the next stepped frame that has a scene.
 * AfterFrame makes the renderer when first needed, registers a capture for each request, then
 * renders once so that one drawing answers them all. Results go back through the services' queue,
 * not by a direct call.
 */
#include "platform/sdl/offscreen_capture.h"

#include <utility>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/sdl/capture.h"
#include "platform/sdl/sdl_backend.h"

namespace vz {

OffscreenCapture::OffscreenCapture(Engine& engine, int w, int h) : engine_(engine), screenW_(w), screenH_(h) {}

// Defined here because destroying the unique_ptr needs the complete Backend type, which the header
// only declares.
OffscreenCapture::~OffscreenCapture() = default;

void OffscreenCapture::CaptureScreen(int w, int h, std::function<void(const Picture&)> done) {
  pending_.push_back({w, h, std::move(done)});
}

void OffscreenCapture::AfterFrame() {
  if (pending_.empty() || !engine_.scene()) return;
  std::vector<Request> requests = std::move(pending_);
  pending_.clear();
  // A failed creation leaves its reason in failure_, so later requests get an empty picture
  // without another attempt.
  if (!renderer_ && failure_.empty()) {
    SdlOptions o;
    o.offscreen = true;
    o.offscreenW = screenW_;
    o.offscreenH = screenH_;
    o.sound = false;
    std::string error;
    renderer_ = CreateSdlBackend(o, engine_, error);
    if (!renderer_) {
      failure_ = "no off-screen renderer for the capture (" + error + ")";
      LogError("screen capture: " + failure_);
    }
  }
  auto* sdl = static_cast<SdlBackend*>(renderer_.get());
  if (!sdl) {
    for (Request& r : requests) engine_.services.Post([done = std::move(r.done)] { done(Picture{}); });
    return;
  }
  for (Request& r : requests) {
    sdl->RequestFrameCapture([this, sdl, w = r.w, h = r.h, done = std::move(r.done)](const Picture& screen) mutable {
      Picture scaled;
      std::string error;
      if (screen.empty()) {
        failure_ = "nothing was drawn";
      } else if (!ScalePicture(sdl->renderer(), screen, w, h, scaled, error)) {
        failure_ = "the picture could not be scaled (" + error + ")";
        LogError("screen capture: " + failure_);
        // Drops whatever a failed scaling left, so the receiver sees an empty picture.
        scaled = Picture{};
      }
      engine_.services.Post([done = std::move(done), scaled = std::move(scaled)] { done(scaled); });
    });
  }
  // The frame just stepped, drawn as a window would show it.
  sdl->Render(engine_);
}

}  // namespace vz
