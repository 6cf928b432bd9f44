#pragma once
// What one frame drew of its canvases, element by element, in screen
// pixels: the input of the layout check, which judges a screen as a player
// sees it rather than as its files describe it. The backend fills it while
// it draws; nothing here draws.
#include <string>
#include <vector>

#include "platform/math.h"

namespace vz {

class Component;

// A screen rectangle, pixels, origin top-left, y down.
struct ScreenBox {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float Width() const { return x1 - x0; }
  float Height() const { return y1 - y0; }
  bool Empty() const { return !(x1 > x0 && y1 > y0); }
  float Area() const { return Empty() ? 0.0f : Width() * Height(); }
};

inline ScreenBox Intersect(const ScreenBox& a, const ScreenBox& b) {
  return {a.x0 > b.x0 ? a.x0 : b.x0, a.y0 > b.y0 ? a.y0 : b.y0, a.x1 < b.x1 ? a.x1 : b.x1, a.y1 < b.y1 ? a.y1 : b.y1};
}
inline ScreenBox Union(const ScreenBox& a, const ScreenBox& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {a.x0 < b.x0 ? a.x0 : b.x0, a.y0 < b.y0 ? a.y0 : b.y0, a.x1 > b.x1 ? a.x1 : b.x1, a.y1 > b.y1 ? a.y1 : b.y1};
}

struct DrawnElement {
  const Component* component = nullptr;  // the Image, Bar or Label drawn
  // Image and bar: the part of the picture that can show (a sprite's
  // visible pixels), or the whole box of a plain colour. Label: its text
  // box.
  ScreenBox box;
  float alpha = 1;  // of the colour it was drawn with
  // Labels: each line as it was laid out (its advance by the face's
  // height), and the em size and colour it was drawn at.
  std::vector<ScreenBox> lines;
  int px = 0;
  Color color;
  // From the top of a line: its baseline, and the height of a capital
  // above it (the face's "H"), in screen pixels.
  float ascent = 0, capHeight = 0;
};

// In drawing order: what comes later is drawn over what comes before.
struct DrawnLayout {
  std::vector<DrawnElement> elements;
};

}  // namespace vz
