/*
 * Reports game events to the web page through properties of Emscripten's Module object, skipping a
 * callback the page has not set. On other targets the same functions are empty, so callers need no
 * conditional code.
 */
#include "platform/host.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace vz {

#ifdef __EMSCRIPTEN__

void HostFilesWritten() {
  EM_ASM({
    if (Module.vzSave) Module.vzSave.write();
  });
}

void HostShareFile(const std::string& path, const std::string& caption, const std::string& message) {
  EM_ASM({
    if (Module.vzShare) Module.vzShare(UTF8ToString($0), UTF8ToString($1), UTF8ToString($2));
  }, path.c_str(), caption.c_str(), message.c_str());
}

void HostFrameDrawn(long frames) {
  EM_ASM({
    Module.vzFrames = $0;
    if ($0 == 1) Module.vzFirstFrameAt = performance.now();
  }, frames);
}

void HostRunEnded(int status) {
  EM_ASM({
    if (Module.vzRunEnded) Module.vzRunEnded($0);
  }, status);
}

#else

void HostRunEnded(int) {}
void HostFrameDrawn(long) {}
void HostFilesWritten() {}
void HostShareFile(const std::string&, const std::string&, const std::string&) {}

#endif

}  // namespace vz
