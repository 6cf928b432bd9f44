#pragma once
// The platform services that the SDL backend gives (platform/services.h):
// opening a link in the desktop's browser, quitting (the window closes, the
// sound stops) and capturing the drawn screen, off-screen too. Installed
// into the engine's table by the runner; the backend must outlive them.
#include "platform/services.h"

namespace vz {

class SdlBackend;

class SdlServices final : public UrlOpener, public AppQuit, public Capture {
 public:
  SdlServices(SdlBackend& backend, Services& table);
  // Puts these three into the table.
  void Install();

  void Open(const std::string& url) override;
  void Quit() override;
  void CaptureScreen(int w, int h, std::function<void(const Picture&)> done) override;

 private:
  SdlBackend& backend_;
  Services& table_;
};

}  // namespace vz
