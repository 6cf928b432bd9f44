#pragma once
// The play-like drawing load that the SDL benchmark measures, written once
// so that the game's scene (BenchLoad, driven by the BenchLoad component)
// and the bare SDL loop it is compared with draw exactly the same thing:
// a background, 55 moving sprites (scrolling folding screens, bobbing
// figures, stairs and frames, the running hero), 40 labels, a swipe trail,
// a clock bar and two HUD panels.
//
// World units: the camera's orthographic size is 2.16, so a 1080-line view
// shows 7.68 x 4.32 units and one unit is 250 pixels. Canvas units are
// reference pixels from the centre, y up.
#include <cmath>
#include <cstdio>
#include <string>

namespace vz::bench {

constexpr int kSprites = 55;
constexpr int kLabels = 40;
constexpr float kOrthographicSize = 2.16f;
constexpr float kPixelsPerUnit = 250.0f;
constexpr const char* kBackground = "stage/bg_0";

struct Pose {
  float x = 0, y = 0;         // world units
  float rotation = 0;         // degrees, counter-clockwise
  float sx = 1, sy = 1;       // scale
  int order = 0;              // sorting order
};

// Which sprite the i-th moving sprite shows at time t.
inline std::string SpriteAt(int i, double t) {
  char name[64];
  if (i < 30) {  // six folding screens in each of five areas
    std::snprintf(name, sizeof name, "stage/panel_%d_%d", (i / 6) % 4, i % 6);
  } else if (i < 45) {  // figures standing on the screens
    std::snprintf(name, sizeof name, "hero/ninja_%d/idle_%d", 1 + (i - 30) % 10, static_cast<int>(t * 8 + i) % 4);
  } else if (i < 50) {
    std::snprintf(name, sizeof name, "stage/stair_%d", i % 3);
  } else if (i < 54) {
    std::snprintf(name, sizeof name, "stage/frame_%d", i % 4);
  } else {  // the hero, running
    std::snprintf(name, sizeof name, "hero/ninja_0/run_%d", static_cast<int>(t * 12) % 3);
  }
  return name;
}

inline Pose SpritePoseAt(int i, double t) {
  Pose p;
  const float ft = static_cast<float>(t);
  const float scroll = std::fmod(ft * 0.8f, 9.6f);
  if (i < 30) {
    const int area = i / 6, slot = i % 6;
    p.x = area * 1.92f + (slot - 2.5f) * 0.3f - scroll + 2.0f;
    if (p.x < -4.8f) p.x += 9.6f;
    p.y = -0.2f + 0.25f * std::sin(ft * 1.7f + i * 0.9f);
    p.sx = 0.25f + 0.75f * std::fabs(std::cos(ft * 1.3f + slot));  // folding
    p.sy = 1;
    p.order = 1;
  } else if (i < 45) {
    const int k = i - 30;
    p.x = -3.6f + k * 0.52f + 0.1f * std::sin(ft * 2 + k);
    p.y = 0.9f + 0.15f * std::sin(ft * 3.1f + k * 0.7f);
    p.rotation = 8 * std::sin(ft * 2.3f + k);
    p.sx = p.sy = 0.8f;
    p.order = 3;
  } else if (i < 50) {
    const int k = i - 45;
    p.x = -3.0f + k * 1.5f - std::fmod(ft * 0.4f, 1.5f);
    p.y = -1.75f;
    p.order = 2;
  } else if (i < 54) {
    const int k = i - 50;
    p.x = -2.7f + k * 1.8f;
    p.y = 1.8f + 0.05f * std::sin(ft * 4 + k);
    p.rotation = ft * 45 + k * 30;
    p.order = 2;
  } else {
    p.x = -2.4f;
    p.y = -1.25f + 0.1f * std::fabs(std::sin(ft * 6));
    p.order = 4;
  }
  return p;
}

// The swipe trail's head, in world units.
inline void TrailHeadAt(double t, float& x, float& y) {
  x = 2.6f * static_cast<float>(std::sin(t * 2.1));
  y = 1.3f * static_cast<float>(std::sin(t * 3.3 + 0.5));
}
constexpr float kTrailTime = 0.25f;
constexpr float kTrailWidth = 0.12f;

// Label i: text, size and centre (canvas units). Label 0 is the clock and
// changes ten times a second.
inline std::string LabelTextAt(int i, double t) {
  static const char* const kTexts[] = {"SCORE", "현재 패턴 번호", "忍者の道", "PERFECT", "COMBO", "STAGE 1-3",
                                       "GOLD", "BEST", "FEVER", "MISSION"};
  if (i == 0) {
    char clock[32];
    std::snprintf(clock, sizeof clock, "TIME %.1f", 60.0 - std::floor(t * 10) / 10);
    return clock;
  }
  return std::string(kTexts[i % 10]) + " " + std::to_string(i * 37 % 1000);
}
inline int LabelSizeOf(int i) { return 24 + (i % 4) * 8; }
inline void LabelCentre(int i, float& x, float& y) {
  x = -720.0f + (i % 5) * 360.0f;
  y = 470.0f - (i / 5) * 42.0f - (i / 5 >= 4 ? 600.0f : 0.0f);
}

// The clock bar (canvas units) and how full it is.
constexpr float kBarX = 0, kBarY = 505, kBarW = 600, kBarH = 28;
inline float BarFractionAt(double t) { return static_cast<float>(1.0 - std::fmod(t / 5.0, 1.0)); }

// Two translucent HUD panels behind the labels (canvas units).
struct Panel {
  float x, y, w, h;
};
constexpr Panel kPanels[2] = {{0, 395, 1840, 230}, {0, -390, 1840, 200}};

}  // namespace vz::bench
