#pragma once
// What the browser page around the game tells the window backend (web
// builds only; see web/page.js for the page's side):
//   the page was hidden or shown    -> the app pauses or resumes at once,
//                                      without waiting for a frame (a hidden
//                                      page gets none) and its sound stops
//   the phone's back button         -> the back key, on the next frame
//   the safe area changed           -> SafeInsets(), in device pixels
// Each arrives through a function the page calls (vz_page_*).
#include <functional>
#include <string>

#include "platform/backend.h"

namespace vz {

class SdlBackend;

namespace web_page {

// The backend the page's calls reach (nullptr: none, the calls are dropped).
void Attach(SdlBackend* backend);
// True once for each back button press since the last call.
bool TakeBack();
// The page's safe area, in the canvas's pixels.
SafeArea Insets();
// The canvas's size in CSS pixels and the device pixel ratio.
void CanvasSize(int& cssW, int& cssH, double& ratio);
// Stops or restarts the page's audio output as a whole.
void SuspendSound(bool suspended);
// Fetches a content file into the page's file system from beside the page
// ("/game/art/atlas_3.png" from "game/art/atlas_3.png"), then calls `done`
// with whether it came (a failure is logged, with the HTTP status). Fetched
// files stay, so a file needed again is there at once.
void FetchFile(const std::string& file, std::function<void(bool arrived)> done);

}  // namespace web_page
}  // namespace vz
