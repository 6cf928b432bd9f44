/*
 * Turns raw finger calls into a queue of events and one primary pointer. A lookup in the held list
 * decides whether a call counts. That list and the primary carry over between frames, while events
 * and edges last until BeginFrame.
 */
#include "platform/input.h"

namespace vz {

const Input::Held* Input::Find(FingerId f) const {
  for (const Held& h : fingers_)
    if (h.finger == f) return &h;
  return nullptr;
}

void Input::FingerDown(FingerId f, Vec2 p) {
  if (Find(f)) return;
  fingers_.push_back({f, ++lastTouch_});
  events.push_back({PointerEvent::Kind::Down, f, p, lastTouch_});
  if (primaryHeld_) return;
  primaryHeld_ = true;
  primary_ = f;
  held = down = true;
  position = p;
}

void Input::FingerMove(FingerId f, Vec2 p) {
  const Held* h = Find(f);
  if (!h) {
    // The mouse hovering: where the pointer is, for whoever shows it.
    if (f == 0 && !primaryHeld_) position = p;
    return;
  }
  events.push_back({PointerEvent::Kind::Move, f, p, h->touch});
  if (primaryHeld_ && primary_ == f) position = p;
}

void Input::FingerUp(FingerId f, Vec2 p) {
  const Held* h = Find(f);
  if (!h) return;
  // Queue the event first: h points into fingers_, and the erase below invalidates it.
  events.push_back({PointerEvent::Kind::Up, f, p, h->touch});
  fingers_.erase(fingers_.begin() + (h - fingers_.data()));
  // No finger still held inherits the primary role; the next new down takes it.
  if (!primaryHeld_ || primary_ != f) return;
  primaryHeld_ = false;
  held = false;
  up = true;
  position = p;
}

}  // namespace vz
