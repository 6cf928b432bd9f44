#pragma once
// The player's input as the game sees it in one frame: the primary pointer
// (touch or left mouse button) in screen pixels, and the back and menu keys.
// The backend or a script fills it before each frame.
#include "platform/math.h"

namespace vz {

struct Input {
  bool held = false;      // the pointer is pressed
  bool down = false;      // went down this frame
  bool up = false;        // was released this frame
  Vec2 position{};        // screen pixels, origin top-left, y down
  bool backKey = false;   // pressed this frame
  bool menuKey = false;   // pressed this frame

  // Per-frame edges are cleared before the next frame's events arrive.
  void BeginFrame() { down = up = backKey = menuKey = false; }
  void Press(Vec2 p) { held = true; down = true; position = p; }
  void Move(Vec2 p) { position = p; }
  void Release(Vec2 p) { held = false; up = true; position = p; }
};

}  // namespace vz
