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
  for (int theme : {0, 2, 4}) {
    PrefsStore store;
    store.OpenInMemory();
    store.SetInt("CurrentThemeNo", theme);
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
      b->SkySprites = {{"stage/bg_0"}, {"stage/bg_1"}, {"stage/bg_2"}};
      b->StripSprites = {{"stage/bg_far_0"}, {"stage/bg_far_1"}, {"stage/bg_far_2"}};
      return true;
    }));
    const std::string expect = "stage/bg_" + std::to_string(std::min(theme, 2));
    EXPECT_EQ(sky->Sprite.name, expect) << "theme " << theme << " (past the last painted theme: the last)";
    cam->localPosition.x = 6.6f * 40;
    engine.Step(1.0 / 30);
    EXPECT_FLOAT_EQ(sky->gameObject->WorldPosition().x, 6.6f * 40) << "the sky stays with the camera";
  }
}

}  // namespace
}  // namespace vz
