// The shipped play scene's HUD on the screens phones and tablets have: every
// element kept to the screen's edges lies inside the safe area, at the same
// distance from its edges as on the reference screen, and the full-screen
// overlays cover the whole screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/ui.h"
#include "shipped_play_scene.h"

namespace vz {
namespace {

template <class T>
T* As(Component* c) {
  return &c->Type() == &T::StaticType() ? static_cast<T*>(c) : nullptr;
}

// The element's box in reference pixels; (0,0) when it has none.
Vec2 BoxOf(Component* c) {
  if (auto* l = As<Label>(c)) return l->Size;
  if (auto* i = As<Image>(c)) return i->DrawSize();
  if (auto* b = As<Bar>(c)) return b->Size;
  return {};
}

struct Box {
  float left, top, right, bottom;  // screen pixels
};

Box ScreenBox(const GameObject& o, Vec2 size, const ScreenShape& screen) {
  const Canvas& canvas = *CanvasOf(o);
  const Affine2D m = canvas.CanvasToScreenMatrix(screen.size) * CanvasMatrix(o, screen);
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (Vec2 corner : {Vec2{-0.5f, -0.5f}, Vec2{0.5f, -0.5f}, Vec2{0.5f, 0.5f}, Vec2{-0.5f, 0.5f}}) {
    const Vec2 p = m.Apply({corner.x * size.x, corner.y * size.y});
    b.left = std::min(b.left, p.x), b.right = std::max(b.right, p.x);
    b.top = std::min(b.top, p.y), b.bottom = std::max(b.bottom, p.y);
  }
  return b;
}

// The canvas child an element belongs to, and its anchor.
const Anchor* AnchorAbove(const GameObject& o) {
  const GameObject* p = &o;
  while (p->parent() && !p->parent()->GetComponent<Canvas>()) p = p->parent();
  return p->GetComponent<Anchor>();
}

TEST(HudShape, TheShippedHudKeepsInsideTheSafeAreaOnEveryScreen) {
  struct Case {
    int w, h;
    SafeArea safe;
  };
  const Case cases[] = {
      {1920, 1080, {}}, {2400, 1080, {}}, {2048, 1536, {}}, {2400, 1080, {120, 0, 0, 60}}, {2048, 1536, {0, 40, 0, 40}},
  };
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h) + " safe " + std::to_string(c.safe.left) +
                             "," + std::to_string(c.safe.top) + "," + std::to_string(c.safe.right) + "," +
                             std::to_string(c.safe.bottom);
    ShippedPlayScene play(5);
    HeadlessBackend backend(c.w, c.h, c.safe);
    play.engine.backend = &backend;
    ASSERT_TRUE(play.Load());
    const ScreenShape screen{{static_cast<float>(c.w), static_cast<float>(c.h)}, c.safe};
    const ScreenShape reference{{1920, 1080}};
    int anchored = 0, stretched = 0;
    std::map<const Anchor*, Box> groups;  // each anchored object's elements on the reference screen
    play.engine.scene()->ForEachObject([&](GameObject* o) {
      if (!CanvasOf(*o)) return;
      const Anchor* a = AnchorAbove(*o);
      if (!a) return;
      for (auto& comp : o->components()) {
        const Vec2 size = BoxOf(comp.get());
        if (size.x == 0 && size.y == 0) continue;
        const Box b = ScreenBox(*o, size, screen);
        const std::string who = what + ": " + o->Path();
        if (a->Edge == "stretch") {
          ++stretched;
          EXPECT_LE(b.left, 0.5f) << who;
          EXPECT_LE(b.top, 0.5f) << who;
          EXPECT_GE(b.right, c.w - 0.5f) << who;
          EXPECT_GE(b.bottom, c.h - 0.5f) << who;
          continue;
        }
        ++anchored;
        EXPECT_GE(b.left, c.safe.left - 0.5f) << who;
        EXPECT_GE(b.top, c.safe.top - 0.5f) << who;
        EXPECT_LE(b.right, c.w - c.safe.right + 0.5f) << who;
        EXPECT_LE(b.bottom, c.h - c.safe.bottom + 0.5f) << who;
        // As far from its edges as on the reference screen, in reference
        // pixels (the tablet draws 2048 / 1920 of them a pixel).
        Anchor::Sides sides;
        ASSERT_TRUE(Anchor::ParseEdge(a->Edge, sides)) << who;
        const Box r = ScreenBox(*o, size, reference);
        Box& g = groups.try_emplace(a, Box{1e9f, 1e9f, -1e9f, -1e9f}).first->second;
        g = {std::min(g.left, r.left), std::min(g.top, r.top), std::max(g.right, r.right), std::max(g.bottom, r.bottom)};
        const float s = CanvasOf(*o)->ScaleFor(screen.size);
        if (sides.x == Anchor::Side::Low) {
          EXPECT_NEAR((b.left - c.safe.left) / s, r.left, 0.1f) << who;
        }
        if (sides.x == Anchor::Side::High) {
          EXPECT_NEAR((c.w - c.safe.right - b.right) / s, 1920 - r.right, 0.1f) << who;
        }
        if (sides.y == Anchor::Side::High) {
          EXPECT_NEAR((b.top - c.safe.top) / s, r.top, 0.1f) << who;
        }
        if (sides.y == Anchor::Side::Low) {
          EXPECT_NEAR((c.h - c.safe.bottom - b.bottom) / s, 1080 - r.bottom, 0.1f) << who;
        }
      }
    });
    // Each anchored object keeps to the edges it lies nearest to: what lies
    // in the reference screen's outer thirds keeps to that side.
    const auto nearest = [](float at, float extent) {
      return at < extent / 3 ? Anchor::Side::Low : at > extent * 2 / 3 ? Anchor::Side::High : Anchor::Side::Middle;
    };
    for (const auto& [a, g] : groups) {
      Anchor::Sides sides;
      Anchor::ParseEdge(a->Edge, sides);
      EXPECT_EQ(sides.x, nearest((g.left + g.right) / 2, 1920)) << a->gameObject->Path() << " keeps to the wrong side";
      EXPECT_EQ(sides.y, nearest(1080 - (g.top + g.bottom) / 2, 1080)) << a->gameObject->Path() << " keeps to the wrong side";
    }
    // The HUD the player reads and presses: round, gold, mission, clocks,
    // stars, the time bar, the slow, super-slash and pause buttons.
    for (const char* hud : {"Canvas/RoundText", "Canvas/GoldText", "Canvas/GoldIcon", "Canvas/MissionText",
                            "Canvas/RoundTime", "Canvas/TimeBar", "Canvas/SlowPanel", "Canvas/NinjaVrkoButtonGUI",
                            "Canvas/BottomButtons"}) {
      GameObject* o = play.engine.scene()->Find(hud);
      ASSERT_NE(o, nullptr) << hud;
      EXPECT_NE(o->GetComponent<Anchor>(), nullptr) << hud << " keeps to no edge of the screen";
    }
    EXPECT_GE(anchored, 15) << what;
    EXPECT_GE(stretched, 4) << what << ": the fades and the fog";
    play.engine.backend = nullptr;
  }
}

}  // namespace
}  // namespace vz
