#pragma once
// The layout check: judges one drawn frame as a player sees it. It reads
// what the frame drew of its canvases (platform/drawn_layout.h), the
// frame's pixels, and the same frame without its labels' text, and finds
//   - text wider or taller than its box, or cut off by the screen's edge or
//     reaching into the safe area's margin;
//   - two texts over one another, or a picture drawn over part of a text;
//   - text or a button sticking out of its panel (the nearest picture
//     above it in the tree, drawn behind it, that holds its centre);
//   - text below the size floor;
//   - text whose contrast against what is drawn behind it is below 3:1.
// Pictures that only pass over the screen (falling leaves, a flying coin)
// are tagged "Passing", on them or above them, and never count as covering
// anything.
// Texts and buttons that a picture drawn later hides (a modal screen's
// dimming, a panel over the HUD) are not for the player to read now and
// are left alone.
//
// The size floor: capitals at least 26 pixels tall at 1080 screen lines,
// which is 1.6 mm on a 6.1-inch 19.5:9 phone (16.6 pixels a millimetre);
// with the game's face that is a font size of 36 pixels. On a screen
// narrower than 16:9 (a tablet) the whole reference view shrinks to fit
// the width, and so does the floor: a tablet's 1080 lines are far taller
// than a phone's.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/drawn_layout.h"
#include "platform/picture.h"

namespace vz {

struct LayoutItem {
  enum class Kind { Text, Picture, Button };
  Kind kind = Kind::Picture;
  std::string path;  // the object's path, for the report
  std::string text;  // Text
  // Text: its box; Picture: the part of it that shows; Button: its picture.
  ScreenBox box;
  // Text: each line's capitals band (from the cap height to the baseline)
  // across the line's width.
  std::vector<ScreenBox> lines;
  float capPx = 0;  // Text: the capitals' height on screen
  Color color;      // Text: as drawn
  float alpha = 1;  // Picture: the alpha it was drawn with
  bool passing = false;  // Picture: tagged as passing over the screen
  int order = 0;    // drawing order: a later one is drawn over an earlier one
  int panel = -1;   // index of the picture that frames it; -1: none
};

inline constexpr const char* kPassingTag = "Passing";

struct LayoutScreen {
  int w = 1920, h = 1080;
  SafeArea safe;
};

// The floor for capitals on this screen, in screen pixels.
float CapitalsFloor(const LayoutScreen& screen);
// The WCAG contrast ratio of two sRGB colours (components 0..255).
double ContrastRatio(const std::uint8_t* a, const std::uint8_t* b);

// One line per finding, each naming the object and, for texts, the text.
// `withText` and `withoutText` are the frame with and without its labels'
// text, both of the screen's size.
std::vector<std::string> FindLayoutFaults(const std::vector<LayoutItem>& items, const Picture& withText,
                                          const Picture& withoutText, const LayoutScreen& screen);

// The items of a drawn frame (its scene's canvases and a service screen's
// over them): its labels and pictures, and the buttons among the pictures,
// each with its panel.
std::vector<LayoutItem> CollectLayout(const DrawnLayout& drawn);

}  // namespace vz
