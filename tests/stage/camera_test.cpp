// The stage camera, headless: the glide after the hero that ends in a snap to
// the new area's position, and the super slash's zoom.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "../kit/world.h"
#include "platform/engine.h"
#include "platform/prefs_store.h"
#include "platform/render.h"
#include "profile/varko_data_check.h"
#include "platform/scene_loader.h"
#include "platform/ui.h"
#include "stage/camera_follow.h"
#include "stage/gm2.h"
#include "shipped_play_scene.h"
#include "world/map_controller.h"

namespace vz {
namespace {

constexpr double kFrame = 1.0 / 30;

struct CameraScene : test::World {
  GM2* gm = nullptr;
  VarkoDataCheck* profile = nullptr;
  GameObject* cam = nullptr;
  GameObject* hero = nullptr;
  GameObject* effect = nullptr;
  CameraFollow* follow = nullptr;
  Camera* camera = nullptr;

  explicit CameraScene(float heroX) : test::World(test::Content::AsIs) {
    store.SetInt("StageNo", 2);
    EXPECT_TRUE(engine.LoadSceneWith("Play2", [&](Scene& s, std::string&) {
      s.CreateObject("Profile")->AddComponent<VarkoDataCheck>();
      s.CreateObject("GM")->AddComponent<GM2>();
      hero = s.CreateObject("Hero");
      hero->localPosition = {heroX, 0.44f, 0};
      cam = s.CreateObject("MainCamera");
      cam->localPosition = {0, 0, -10};
      camera = cam->AddComponent<Camera>();
      follow = cam->AddComponent<CameraFollow>();
      follow->player = hero;
      follow->LimitMove = 2;
      follow->Distance = 1.2f;
      effect = s.CreateObject("HeroVarkoEffectPos", cam);
      effect->localPosition = {-3.255f, 0, 10};
      follow->VarkoEffect = effect;
      return true;
    }));
    gm = engine.scene()->Single<GM2>();
    profile = engine.scene()->Single<VarkoDataCheck>();
  }
};

TEST(StageCamera, GlidesAfterTheHeroThenSnapsToTheRoundsArea) {
  CameraScene s(4.0f);
  s.engine.Step(kFrame);
  EXPECT_FLOAT_EQ(s.follow->_lastPosx, 0);
  s.profile->CurrentGameRoundNo = 2;
  s.gm->IsCameraMove = true;

  std::vector<float> xs;
  for (int f = 0; f < 60 && s.gm->IsCameraMove; ++f) {
    s.engine.Step(kFrame);
    xs.push_back(s.cam->localPosition.x);
  }
  ASSERT_FALSE(s.gm->IsCameraMove) << "the glide ends in a snap";
  ASSERT_GE(xs.size(), 3u) << "the camera glides for a while before it snaps";
  for (size_t i = 0; i + 1 < xs.size(); ++i) {
    EXPECT_LT(xs[i], 2.0f) << "frame " << i << ": no snap before the glide has come LimitMove far";
    if (i > 0) {
      EXPECT_GT(xs[i], xs[i - 1]) << "frame " << i;
    }
  }
  const Vec3 snapped = s.cam->localPosition;
  EXPECT_FLOAT_EQ(snapped.x, 6.6f);
  EXPECT_FLOAT_EQ(snapped.y, 0);
  EXPECT_FLOAT_EQ(snapped.z, -10);
  EXPECT_FLOAT_EQ(s.follow->_lastPosx, 6.6f);

  // With the flag cleared the camera stays put, hero or not.
  s.hero->localPosition.x = 20;
  for (int f = 0; f < 10; ++f) s.engine.Step(kFrame);
  EXPECT_EQ(s.cam->localPosition, snapped);
}

// Deep into the infinite mode the camera still frames the area the maps put
// there: the hero stands 3.06 left of the camera's centre in every round.
TEST(StageCamera, SnapsOntoTheMapRowHoweverManyRoundsHavePassed) {
  for (int round : {2, 101, 301}) {
    const float heroMapX = static_cast<float>(round - 1) * MapController::kMapSpacing - 3.06f;
    CameraScene s(0);
    s.engine.Step(kFrame);
    s.profile->CurrentGameRoundNo = round;
    s.hero->localPosition.x = heroMapX + 3.3f;  // the dash's end
    s.follow->_lastPosx = heroMapX - 6.6f;
    s.cam->localPosition.x = s.follow->_lastPosx;
    s.gm->IsCameraMove = true;
    for (int f = 0; f < 90 && s.gm->IsCameraMove; ++f) s.engine.Step(kFrame);
    ASSERT_FALSE(s.gm->IsCameraMove) << "round " << round;
    EXPECT_NEAR(s.cam->localPosition.x - heroMapX, 3.06f, 1e-3) << "round " << round;
  }
}

TEST(StageCamera, HeroWithinTheMarginLeavesTheCameraStill) {
  CameraScene s(0.8f);
  s.engine.Step(kFrame);
  s.gm->IsCameraMove = true;
  for (int f = 0; f < 60; ++f) s.engine.Step(kFrame);
  EXPECT_FLOAT_EQ(s.cam->localPosition.x, 0);
  EXPECT_TRUE(s.gm->IsCameraMove) << "no snap without the glide";

  // The hero steps out of the margin: the glide starts.
  s.hero->localPosition.x = 1.5f;
  s.engine.Step(kFrame);
  EXPECT_GT(s.cam->localPosition.x, 0);
}

TEST(StageCamera, SuperSlashZoomsInForHalfASecond) {
  CameraScene s(-2.6f);
  s.camera->OrthographicSize = 2.16f;  // whatever it was before
  s.engine.Step(kFrame);
  const Vec3 cam0 = s.cam->localPosition, fx0 = s.effect->localPosition;

  s.follow->PerfectVarkoCamera();
  EXPECT_FLOAT_EQ(s.camera->OrthographicSize, 1.5f);
  EXPECT_FLOAT_EQ(s.cam->localPosition.x, cam0.x - 1.2f);
  EXPECT_FLOAT_EQ(s.effect->localPosition.x, fx0.x + 1.2f);

  for (int f = 0; f < 14; ++f) s.engine.Step(kFrame);  // 0.47 s
  EXPECT_FLOAT_EQ(s.camera->OrthographicSize, 1.5f);
  for (int f = 0; f < 2; ++f) s.engine.Step(kFrame);
  EXPECT_FLOAT_EQ(s.camera->OrthographicSize, 2.1f);
  EXPECT_FLOAT_EQ(s.cam->localPosition.x, cam0.x);
  EXPECT_FLOAT_EQ(s.effect->localPosition.x, fx0.x);
}

}  // namespace
// The shipped view starts at the size the zoom comes back to, so the first
// super slash changes nothing for good; and the coins' goal stays on the
// gold icon at every size the camera takes, the zoom's included.
TEST(StageCamera, TheShippedViewKeepsItsSizeAndTheCoinGoalStaysOnTheGoldIcon) {
  ShippedPlayScene play(5);
  ASSERT_TRUE(play.Load());
  Scene& scene = *play.engine.scene();
  play.engine.Step(kFrame);
  Camera* camera = MainCamera(scene);
  auto* follow = camera ? camera->gameObject->GetComponent<CameraFollow>() : nullptr;
  GameObject* icon = scene.Find("Canvas/GoldIcon");
  GameObject* goal = nullptr;
  scene.ForEachObject([&](GameObject* o) {
    if (o->tag == "coinGoal") goal = o;
  });
  ASSERT_TRUE(follow && icon && goal);
  ASSERT_FLOAT_EQ(camera->OrthographicSize, CameraFollow::kPlaySize);
  const Vec2 screen = ScreenSize(play.engine);
  auto offIcon = [&] {
    const Vec2 iconAt = CanvasOf(*icon)->CanvasToScreen(CanvasMatrix(*icon).Apply({0, 0}), screen);
    const Vec2 goalAt = camera->WorldToScreen(goal->WorldPosition().xy(), screen);
    return std::hypot(iconAt.x - goalAt.x, iconAt.y - goalAt.y);
  };
  EXPECT_LT(offIcon(), 1.0) << "at the start";
  follow->PerfectVarkoCamera();
  play.engine.Step(kFrame);
  ASSERT_FLOAT_EQ(camera->OrthographicSize, CameraFollow::kZoomSize);
  EXPECT_LT(offIcon(), 1.0) << "zoomed in";
  for (int f = 0; f < 20; ++f) play.engine.Step(kFrame);
  EXPECT_FLOAT_EQ(camera->OrthographicSize, CameraFollow::kPlaySize);
  EXPECT_LT(offIcon(), 1.0) << "after the zoom";
}

// A play camera that starts at another size than the zoom returns to is a
// fault of the scene, named when it loads.
TEST(StageCamera, AViewStartingAtAnotherSizeThanTheZoomReturnsToIsRefused) {
  for (const char* size : {"2.1", "2.16", "1.5"}) {
    const json doc = json::parse(std::string(R"({"objects": [{"name": "Hero"}, {"name": "MainCamera",
      "components": [{"type": "Camera", "fields": {"OrthographicSize": )") + size + R"(}},
                     {"type": "CameraFollow", "fields": {"player": "Hero"}}]}]})");
    Engine engine;
    Scene scene(engine, "t");
    std::vector<ContentError> errors;
    const bool ok = BuildSceneFromJson(scene, doc, "view.scene.json", errors);
    if (std::string(size) == "2.1") {
      EXPECT_TRUE(ok) << (errors.empty() ? "" : errors[0].Format());
      continue;
    }
    ASSERT_EQ(errors.size(), 1u) << size;
    const std::string text = errors[0].Format();
    EXPECT_NE(text.find("view.scene.json"), std::string::npos) << text;
    EXPECT_NE(text.find("\"MainCamera\""), std::string::npos) << text;
    EXPECT_NE(text.find("OrthographicSize: the view starts at " + std::string(size)), std::string::npos) << text;
  }
}

}  // namespace vz
