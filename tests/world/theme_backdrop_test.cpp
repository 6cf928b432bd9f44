// The play scene's backdrop stays with the camera however far the areas go,
// fills every screen shape, and its far strip always covers the view; the
// effects laid out for the reference view grow to cover any screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/engine.h"
#include "platform/prefs_store.h"
#include "platform/render.h"
#include "world/theme_backdrop.h"
#include "world/view_cover.h"

#include "../kit/world.h"

namespace vz {
namespace {

TEST(ThemeBackdrop, TheTwoStripTilesCoverTheViewAnywhereAlongTheRow) {
  const float width = 9.6f, halfView = 3.84f, parallax = 0.45f;
  for (float x : {-20.0f, -3.06f, 0.0f, 0.01f, 4.8f, 6.6f, 21.33f, 660.0f, 6600.0f}) {
    const float a = ThemeBackdrop::StripTileX(x, parallax, width, 0);
    const float b = ThemeBackdrop::StripTileX(x, parallax, width, 1);
    EXPECT_NEAR(b - a, width, 1e-3f) << "x " << x;
    EXPECT_LE(a - width / 2, x - halfView + 1e-3f) << "left edge uncovered at x " << x;
    EXPECT_GE(b + width / 2, x + halfView - 1e-3f) << "right edge uncovered at x " << x;
    // The strip moves slower than the camera: its offset from the view
    // changes by -parallax per unit of camera travel (modulo one tile).
    const float next = ThemeBackdrop::StripTileX(x + 0.1f, parallax, width, 0);
    float moved = std::fmod((next - a) + width * 10, width);
    if (moved > width / 2) moved -= width;
    EXPECT_NEAR(moved, 0.1f * (1 - parallax), 2e-3f) << "x " << x;
  }
}

TEST(ThemeBackdrop, PaintsTheSavedThemeAndFollowsTheCamera) {
  // A save naming a theme the game cannot play plays theme 0, backdrop too;
  // a theme past the last one painted gets the last.
  struct Case { int theme, painted, shown; };
  for (const Case c : {Case{0, 3, 0}, Case{2, 3, 2}, Case{4, 3, 0}, Case{-1, 3, 0}, Case{2, 2, 1}}) {
    const int theme = c.theme;
    test::World w(test::Content::AsIs);
    w.store.SetInt("CurrentThemeNo", theme);
    w.store.SetInt("StageNo", 1);
    GameObject* cam = nullptr;
    SpriteRenderer* sky = nullptr;
    ASSERT_TRUE(w.engine.LoadSceneWith("Backdrop", [&](Scene& s, std::string&) {
      cam = s.CreateObject("MainCamera");
      cam->localPosition = {0, 0, -10};
      GameObject* root = s.CreateObject("Background");
      root->localPosition = {0, 0, 5};
      sky = s.CreateObject("Sky", root)->AddComponent<SpriteRenderer>();
      auto* b = root->AddComponent<ThemeBackdrop>();
      b->View = cam;
      b->Sky = sky;
      b->Strip = {s.CreateObject("StripA", root)->AddComponent<SpriteRenderer>(),
                  s.CreateObject("StripB", root)->AddComponent<SpriteRenderer>()};
      for (int t = 0; t < c.painted; ++t) {
        b->SkySprites.push_back({"stage/bg_" + std::to_string(t)});
        b->StripSprites.push_back({"stage/bg_far_" + std::to_string(t)});
      }
      return true;
    }));
    EXPECT_EQ(sky->Sprite.name, "stage/bg_" + std::to_string(c.shown)) << "theme " << theme << " of " << c.painted;
    cam->localPosition.x = 6.6f * 40;
    w.engine.Step(1.0 / 30);
    EXPECT_FLOAT_EQ(sky->gameObject->WorldPosition().x, 6.6f * 40) << "the sky stays with the camera";
  }
}

// On every screen the sky covers all the camera shows, growing only past
// the reference view, and the strip's solid foot reaches the bottom edge.
TEST(ThemeBackdrop, FillsEveryScreenShape) {
  struct Case {
    int w, h;
    float orthographic;
    float skyScale;  // the painted 7.68 x 4.32 sky's growth
    float stripY;    // the strip's centre below the view's
  };
  const Case cases[] = {
      {1920, 1080, 2.16f, 1, -1.25f},
      {1920, 1080, 2.1f, 1, -1.25f},  // zoomed in: the sky stays as painted
      {2400, 1080, 2.16f, 1.25f, -1.25f},
      {2048, 1536, 2.16f, 4.0f / 3, -1.25f - 0.72f},
      {1080, 1920, 2.16f, 16.0f / 9 * 16 / 9, -1.25f - (2.16f * 16 / 9 * 16 / 9 - 2.16f)},  // portrait
  };
  for (const Case& c : cases) {
    HeadlessBackend screen(c.w, c.h, {});
    Engine engine;
    engine.backend = &screen;
    Camera* cam = nullptr;
    SpriteRenderer* sky = nullptr;
    std::vector<SpriteRenderer*> strip;
    ASSERT_TRUE(engine.LoadSceneWith("Backdrop", [&](Scene& s, std::string&) {
      GameObject* view = s.CreateObject("MainCamera");
      view->localPosition = {13.2f, 0.4f, -10};
      cam = view->AddComponent<Camera>();
      cam->OrthographicSize = c.orthographic;
      GameObject* root = s.CreateObject("Background");
      sky = s.CreateObject("Sky", root)->AddComponent<SpriteRenderer>();
      for (const char* n : {"StripA", "StripB", "StripC"})
        strip.push_back(s.CreateObject(n, root)->AddComponent<SpriteRenderer>());
      auto* b = root->AddComponent<ThemeBackdrop>();
      b->View = view;
      b->Sky = sky;
      b->Strip = strip;
      b->StripY = -1.25f;
      b->SkySprites = {{"stage/bg_0"}};
      b->StripSprites = {{"stage/bg_far_0"}};
      return true;
    }));
    engine.Step(1.0 / 30);
    const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h) + " at " + std::to_string(c.orthographic);
    EXPECT_NEAR(sky->gameObject->localScale.x, c.skyScale, 1e-3) << what;
    EXPECT_NEAR(sky->gameObject->localScale.y, c.skyScale, 1e-3) << what;
    const Vec2 shown = cam->ViewSize({static_cast<float>(c.w), static_cast<float>(c.h)});
    std::array<Vec2, 4> q;
    ASSERT_TRUE(sky->WorldQuad(q));
    EXPECT_LE(q[0].x, 13.2f - shown.x / 2 + 1e-3f) << what;
    EXPECT_LE(q[0].y, 0.4f - shown.y / 2 + 1e-3f) << what;
    EXPECT_GE(q[2].x, 13.2f + shown.x / 2 - 1e-3f) << what;
    EXPECT_GE(q[2].y, 0.4f + shown.y / 2 - 1e-3f) << what;
    float left = 1e9f, right = -1e9f;
    for (SpriteRenderer* r : strip) {
      ASSERT_TRUE(r->WorldQuad(q));
      EXPECT_NEAR(r->gameObject->WorldPosition().y, 0.4f + c.stripY, 1e-3) << what;
      EXPECT_LE(q[0].y, 0.4f - shown.y / 2 + 1e-3f) << what << ": the strip's foot reaches the bottom";
      left = std::min(left, q[0].x), right = std::max(right, q[2].x);
    }
    EXPECT_LE(left, 13.2f - shown.x / 2) << what;
    EXPECT_GE(right, 13.2f + shown.x / 2) << what;
    engine.backend = nullptr;
  }
}

TEST(ViewCover, AnEffectUnderTheCameraGrowsToCoverTheScreen) {
  struct Case {
    int w, h;
    float orthographic, growth;
  };
  const Case cases[] = {
      {1920, 1080, 2.16f, 1}, {1920, 1080, 2.1f, 1}, {2400, 1080, 2.16f, 1.25f}, {2048, 1536, 2.16f, 4.0f / 3},
      {2400, 1080, 2.1f, 1.25f},  // zoomed on a wide phone: still the whole width
  };
  for (const Case& c : cases) {
    HeadlessBackend screen(c.w, c.h, {});
    Engine engine;
    engine.backend = &screen;
    GameObject* leaves = nullptr;
    ASSERT_TRUE(engine.LoadSceneWith("Leaves", [&](Scene& s, std::string& err) {
      GameObject* view = s.CreateObject("MainCamera");
      view->AddComponent<Camera>()->OrthographicSize = c.orthographic;
      leaves = s.CreateObject("FallingLeafes", view);
      leaves->localScale = {0.5f, 0.5f, 1};
      auto* cover = leaves->AddComponent<ViewCover>();
      cover->View = view;
      return cover->OnLoaded(err);
    }));
    engine.Step(1.0 / 30);
    EXPECT_NEAR(leaves->localScale.x, 0.5f * c.growth, 1e-4) << c.w << "x" << c.h << " at " << c.orthographic;
    EXPECT_NEAR(leaves->localScale.y, 0.5f * c.growth, 1e-4) << c.w << "x" << c.h << " at " << c.orthographic;
  }
}

}  // namespace
}  // namespace vz
