/*
 * Checks the layout judge on small made-up screens. The helpers build layout items and paint
 * matching pixels, and Judge hands FindLayoutFaults the items with two pictures of the screen, one
 * with the texts and one without. The table test runs one fault, or one harmless look-alike, per
 * case; the other tests cover buttons, the smallest allowed capitals and the contrast formula.
 */
#include "app/layout_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vz {
namespace {

// A small screen: a flat background, a panel, and texts painted as solid
// bars where their capitals would be.
constexpr int kW = 400, kH = 200;

Picture Flat(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  Picture p;
  p.w = kW;
  p.h = kH;
  p.rgba.resize(static_cast<size_t>(kW) * kH * 4);
  for (size_t i = 0; i < p.rgba.size(); i += 4) {
    p.rgba[i] = r;
    p.rgba[i + 1] = g;
    p.rgba[i + 2] = b;
    p.rgba[i + 3] = 255;
  }
  return p;
}

// Fills the box up to but not including its right and bottom edges, and skips pixels outside the
// picture, since some cases place text partly or wholly off the screen.
void Paint(Picture& p, const ScreenBox& b, std::uint8_t v) {
  for (int y = static_cast<int>(b.y0); y < static_cast<int>(b.y1); ++y)
    for (int x = static_cast<int>(b.x0); x < static_cast<int>(b.x1); ++x)
      if (x >= 0 && y >= 0 && x < p.w && y < p.h) {
        std::uint8_t* px = p.At(x, y);
        px[0] = px[1] = px[2] = v;
      }
}

LayoutItem Picture_(const std::string& path, ScreenBox box, int order, float alpha = 1) {
  LayoutItem it;
  it.kind = LayoutItem::Kind::Picture;
  it.path = path;
  it.box = box;
  it.order = order;
  it.alpha = alpha;
  return it;
}

// `box` is the room the text is given and `caps` the bar its capitals really fill, so a case can
// make the two disagree. `panel` is the index of the panel among the case's items, with -1 for a
// text that has none; the default 0 therefore needs the panel to come first.
LayoutItem Text(const std::string& path, ScreenBox box, ScreenBox caps, int order, int panel = 0) {
  LayoutItem it;
  it.kind = LayoutItem::Kind::Text;
  it.path = path;
  it.text = "GO";
  it.box = box;
  it.lines = {caps};
  it.capPx = caps.Height();
  it.order = order;
  it.panel = panel;
  return it;
}

// One row of the table. The trailing fields have defaults, so a row names the grey or the safe
// area only when its fault depends on them.
struct Case {
  const char* name;
  std::vector<LayoutItem> items;
  std::string finding;  // empty: none expected
  std::uint8_t textGrey = 240;  // how the text's capitals are painted (background 20)
  SafeArea safe{};
};

std::vector<std::string> Judge(const Case& c) {
  // Both pictures start out equal, so they differ only where a text's capitals are painted.
  const Picture without = Flat(20, 20, 20);
  Picture with = without;
  std::vector<LayoutItem> items = c.items;
  for (LayoutItem& it : items)
    if (it.kind == LayoutItem::Kind::Text) {
      // The item's stated colour is kept the same as the painted grey. At textGrey 20 the bars
      // match the background exactly, which gives the contrast 1.0:1 case.
      const float v = c.textGrey / 255.0f;
      it.color = {v, v, v, 1};
      for (const ScreenBox& l : it.lines) Paint(with, l, c.textGrey);
    }
  LayoutScreen screen;
  screen.w = kW;
  screen.h = kH;
  screen.safe = c.safe;
  return FindLayoutFaults(items, with, without, screen);
}

// The floor on this tiny screen is 26 * 200 / 1080 * (2 / (16/9)) capped at
// one: about 4.8 pixels of capitals. Every text below is well above it
// unless the case is about size.
TEST(LayoutCheck, EachFaultIsFoundAndAGoodLayoutPasses) {
  const LayoutItem panel = Picture_("Panel", {50, 20, 350, 180}, 0);
  const ScreenBox box{100, 60, 300, 100};
  const ScreenBox caps{150, 70, 250, 90};
  // Each faulty row breaks one rule and keeps the others, as exactly one finding is accepted. The
  // too-wide capitals, for example, run from 90 to 310 and leave their box (100 to 300) but stay
  // within the panel (50 to 350). The too-small ones are 3 pixels high against a floor of about
  // 4.8, and the same text returns under the dim, where it must raise nothing.
  const std::vector<Case> cases = {
      {"inside its box and its panel", {panel, Text("Panel/Title", box, caps, 1)}, ""},
      {"wider than its box", {panel, Text("Panel/Title", box, {90, 70, 310, 90}, 1)}, "wider than its box"},
      {"taller than its box", {panel, Text("Panel/Title", {100, 75, 300, 85}, caps, 1)}, "taller than its box"},
      {"out of its panel", {panel, Text("Panel/Title", {20, 60, 220, 100}, {30, 70, 130, 90}, 1)},
       "sticks out of its panel Panel"},
      {"below the floor", {panel, Text("Panel/Title", box, {150, 78, 250, 81}, 1)}, "too small"},
      {"faint against what is behind it", {panel, Text("Panel/Title", box, caps, 1)}, "contrast", 50},
      {"drawn in the colour behind it", {panel, Text("Panel/Title", box, caps, 1)}, "contrast 1.0:1", 20},
      {"two texts on one another",
       {panel, Text("Panel/A", box, caps, 1), Text("Panel/B", box, {200, 75, 290, 95}, 2)}, "overlaps"},
      {"a picture over part of it",
       {panel, Text("Panel/Title", box, caps, 1), Picture_("Panel/Chest", {230, 40, 330, 140}, 2)},
       "partly covered by Panel/Chest"},
      {"a passing leaf is no cover",
       {panel, Text("Panel/Title", box, caps, 1),
        [] {
          // Same box and order as the chest in the case before; only the passing flag differs, so
          // the flag alone must account for the missing finding.
          LayoutItem leaf = Picture_("Panel/Leaf", {230, 40, 330, 140}, 2);
          leaf.passing = true;
          return leaf;
        }()},
       ""},
      {"hidden under a modal's dim, a text is not judged",
       {panel, Text("Panel/Title", box, {150, 78, 250, 81}, 1), Picture_("Dim", {0, 0, 400, 200}, 2, 0.6f)}, ""},
      {"cut off by the screen's edge",
       {Text("Hud/Gold", {-40, 60, 160, 100}, {-20, 70, 80, 90}, 0, -1)}, "cut off by the screen's edge"},
      {"wholly off the screen, it is not seen", {Text("Hud/Banner", {500, 60, 700, 100}, {550, 70, 650, 90}, 0, -1)},
       ""},
      {"in the notch", {Text("Hud/Round", {10, 60, 210, 100}, {20, 70, 120, 90}, 0, -1)},
       "reaches into the safe area's margin", 240, SafeArea{40, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> found = Judge(c);
    std::string all;
    for (const std::string& f : found) all += f + "\n";
    if (c.finding.empty()) {
      EXPECT_TRUE(found.empty()) << c.name << ":\n" << all;
    } else {
      // Stops the whole test on a wrong count, as found[0] below would not exist if nothing was
      // found. Later rows are then not run.
      ASSERT_EQ(found.size(), 1u) << c.name << ":\n" << all;
      EXPECT_NE(found[0].find(c.finding), std::string::npos) << c.name << ": " << found[0];
    }
  }
}

TEST(LayoutCheck, AButtonMustStayInsideItsPanelButAScrimIsNoButtonToLookAt) {
  LayoutItem panel = Picture_("Panel", {50, 20, 350, 180}, 0);
  LayoutItem retry;
  retry.kind = LayoutItem::Kind::Button;
  retry.path = "Panel/Retry";
  retry.box = {300, 140, 380, 170};
  retry.order = 1;
  retry.panel = 0;
  // Copied from the button, so it is still of kind Button, but it fills the screen and belongs to
  // no panel. It must add no finding to the one for Retry, whose right edge at 380 passes the
  // panel's at 350.
  LayoutItem scrim = retry;
  scrim.path = "Scrim";
  scrim.box = {0, 0, 400, 200};
  scrim.panel = -1;
  // No text is involved, so the same picture serves as both the one with texts and the one
  // without.
  const Picture flat = Flat(20, 20, 20);
  const std::vector<std::string> found = FindLayoutFaults({panel, retry, scrim}, flat, flat, {kW, kH, {}});
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], "Panel/Retry: sticks out of its panel Panel");
}

TEST(LayoutCheck, TheFloorIsAPhonesAndShrinksWithTheViewOnATablet) {
  // The floor follows the height, 26 pixels at 1080 and 52 at 2160. A screen wider than 16:9 gains
  // nothing, while 1440 x 1080 is 4:3, three quarters of 16:9, and gets 26 * 0.75 = 19.5.
  EXPECT_FLOAT_EQ(CapitalsFloor({1920, 1080, {}}), 26.0f);
  EXPECT_FLOAT_EQ(CapitalsFloor({2340, 1080, {}}), 26.0f);
  EXPECT_FLOAT_EQ(CapitalsFloor({1440, 1080, {}}), 19.5f);
  EXPECT_FLOAT_EQ(CapitalsFloor({3840, 2160, {}}), 52.0f);
  const std::uint8_t white[3] = {255, 255, 255}, black[3] = {0, 0, 0}, grey[3] = {118, 118, 118};
  EXPECT_NEAR(ContrastRatio(white, black), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(white, grey), 4.54, 0.01);  // the usual threshold colour for 4.5:1
}

}  // namespace
}  // namespace vz
