#pragma once
// The player's input as the game sees it in one frame: the pointer events of
// every finger in the order they happened, the primary pointer derived from
// them, and the back and menu keys. The backend or a script fills it before
// each frame.
//
// Fingers carry the id their source gives them (the mouse, and a script's
// plain down/move/up, are finger 0). Each touch - one finger from its down
// to its up - also gets a serial number of its own, so that a button can
// tell the touch that pressed it from a later touch of the same finger.
//
// The primary pointer is the first finger that goes down while no other is
// held; it stays the primary until it lifts, and fingers that go down
// meanwhile do not move it. The stage and anything else that wants one
// pointer reads `held`, `down`, `up` and `position`; buttons read `events`,
// so that two fingers can hold two buttons, and a press and release inside
// one frame still counts.
#include <cstdint>
#include <vector>

#include "platform/math.h"

namespace vz {

using FingerId = int64_t;

struct PointerEvent {
  enum class Kind : uint8_t { Down, Move, Up };
  Kind kind = Kind::Down;
  FingerId finger = 0;
  Vec2 position{};     // window pixels, origin top-left, y down
  uint64_t touch = 0;  // the serial of the touch this event belongs to (from 1)
};

struct Input {
  // The primary pointer.
  bool held = false;      // is pressed
  bool down = false;      // went down this frame
  bool up = false;        // was released this frame
  Vec2 position{};        // where it is, or was last; the mouse moves it while hovering
  bool backKey = false;   // pressed this frame
  bool menuKey = false;   // pressed this frame

  // This frame's pointer events, oldest first. A move of a finger that is
  // not down (the mouse hovering) is no event.
  std::vector<PointerEvent> events;

  // Per-frame edges and events are cleared before the next frame's arrive.
  void BeginFrame() {
    down = up = backKey = menuKey = false;
    events.clear();
  }

  // A down of a finger already down and a move or up of a finger that is
  // not down are dropped: sources that lose an event (a window losing the
  // mouse mid-press, a script) leave no touch half open.
  void FingerDown(FingerId f, Vec2 p);
  void FingerMove(FingerId f, Vec2 p);
  void FingerUp(FingerId f, Vec2 p);

  // Finger 0: the mouse, a script's down/move/up, the bots.
  void Press(Vec2 p) { FingerDown(0, p); }
  void Move(Vec2 p) { FingerMove(0, p); }
  void Release(Vec2 p) { FingerUp(0, p); }

  bool IsDown(FingerId f) const { return Find(f) != nullptr; }

 private:
  struct Held {
    FingerId finger;
    uint64_t touch;
  };
  const Held* Find(FingerId f) const;

  std::vector<Held> fingers_;  // the fingers down now, in the order they went down
  uint64_t lastTouch_ = 0;
  bool primaryHeld_ = false;
  FingerId primary_ = 0;
};

}  // namespace vz
