// The play scene's backdrop stays with the camera however far the areas go,
// and its far strip always covers the view.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine.h"
#include "platform/prefs_store.h"
#include "platform/render.h"
#include "world/theme_backdrop.h"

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
    PrefsStore store;
    store.OpenInMemory();
    store.SetInt("CurrentThemeNo", theme);
    store.SetInt("StageNo", 1);
    Engine engine;
    engine.prefs = &store;
    GameObject* cam = nullptr;
    SpriteRenderer* sky = nullptr;
    ASSERT_TRUE(engine.LoadSceneWith("Backdrop", [&](Scene& s, std::string&) {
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
    engine.Step(1.0 / 30);
    EXPECT_FLOAT_EQ(sky->gameObject->WorldPosition().x, 6.6f * 40) << "the sky stays with the camera";
  }
}

}  // namespace
}  // namespace vz
