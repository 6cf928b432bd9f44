#include "platform/sdl/sdl_services.h"

#include <utility>

#include "platform/log.h"
#include "platform/sdl/capture.h"
#include "platform/sdl/sdl_backend.h"

namespace vz {

SdlServices::SdlServices(SdlBackend& backend, Services& table) : backend_(backend), table_(table) {}

void SdlServices::Install() {
  table_.openUrl = this;
  table_.quit = this;
  table_.capture = this;
}

void SdlServices::Open(const std::string& url) { backend_.OpenURL(url); }

void SdlServices::Quit() { backend_.Quit(); }

void SdlServices::CaptureScreen(int w, int h, std::function<void(const Picture&)> done) {
  // The frame is read back inside the next Render, right after it is drawn;
  // the scaled picture reaches the caller at the start of the frame after.
  backend_.RequestFrameCapture([this, w, h, done = std::move(done)](const Picture& screen) mutable {
    Picture scaled;
    std::string error;
    if (!screen.empty() && !ScalePicture(backend_.renderer(), screen, w, h, scaled, error)) {
      LogError("screen capture: " + error);
      scaled = Picture{};
    }
    table_.Post([done = std::move(done), scaled = std::move(scaled)] { done(scaled); });
  });
}

}  // namespace vz
