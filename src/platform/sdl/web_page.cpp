/*
 * Links the browser page and the SDL backend in web builds. Calls from the page come in through
 * the extern "C" functions: hiding goes straight to the attached backend, while the back button
 * and the safe area are stored until TakeBack and Insets read them. The other functions go the
 * opposite way and ask the page for the canvas size, its audio context or a file.
 */
#ifdef __EMSCRIPTEN__
#include "platform/sdl/web_page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>

#include "platform/log.h"
#include "platform/sdl/sdl_backend.h"

namespace vz::web_page {
namespace {
SdlBackend* g_backend = nullptr;
bool g_back = false;
SafeArea g_insets;
}  // namespace

void Attach(SdlBackend* backend) { g_backend = backend; }

// Reading clears the flag. It holds no count, so two presses before one call are reported as one.
bool TakeBack() {
  const bool back = g_back;
  g_back = false;
  return back;
}

SafeArea Insets() { return g_insets; }

void CanvasSize(int& cssW, int& cssH, double& ratio) {
  double w = 0, h = 0;
  // The result code is not looked at: w and h start at 0, so a failed query ends in the 844 x 390
  // fallback below.
  emscripten_get_element_css_size("#canvas", &w, &h);
  cssW = w > 0 ? static_cast<int>(w) : 844;
  cssH = h > 0 ? static_cast<int>(h) : 390;
  ratio = emscripten_get_device_pixel_ratio();
  if (ratio <= 0) ratio = 1;
}

// Resuming also needs a visible document, so a call with false behind a hidden page leaves the
// audio suspended.
void SuspendSound(bool suspended) {
  // The mixer's channels are paused by the backend; the page's audio
  // context itself stops too, so nothing at all plays behind a hidden page.
  EM_ASM({
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (!audio) return;
    if ($0) audio.suspend();
    else if (document.visibilityState === 'visible') audio.resume();
  }, suspended ? 1 : 0);
}

void FetchFile(const std::string& file, std::function<void(bool arrived)> done) {
  struct Asked {
    std::string file;
    std::function<void(bool)> done;
  };
  // Without the leading slash the address is relative to the page, so a game hosted in a subfolder
  // still finds its files.
  const std::string url = file.size() > 1 && file[0] == '/' ? file.substr(1) : file;
  // The callbacks are plain C function pointers and cannot capture, so the request travels as a
  // heap object; whichever callback runs takes ownership and frees it after `done` returns.
  emscripten_async_wget2(
      url.c_str(), file.c_str(), "GET", "", new Asked{file, std::move(done)},
      [](unsigned, void* arg, const char*) {
        std::unique_ptr<Asked> a(static_cast<Asked*>(arg));
        a->done(true);
      },
      [](unsigned, void* arg, int status) {
        std::unique_ptr<Asked> a(static_cast<Asked*>(arg));
        LogWarn(a->file + ": the page could not fetch it (HTTP status " + std::to_string(status) + ")");
        a->done(false);
      },
      nullptr);
}

}  // namespace vz::web_page

extern "C" {

EMSCRIPTEN_KEEPALIVE void vz_page_hidden(int hidden) {
  if (vz::web_page::g_backend) vz::web_page::g_backend->PageHidden(hidden != 0);
}

EMSCRIPTEN_KEEPALIVE void vz_page_back() { vz::web_page::g_back = true; }

EMSCRIPTEN_KEEPALIVE void vz_page_safe_area(int left, int top, int right, int bottom) {
  vz::web_page::g_insets = {left, top, right, bottom};
}

}  // extern "C"
#endif
