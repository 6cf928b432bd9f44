/*
 * Moves the camera after player in OnLateUpdate for as long as GM2's IsCameraMove is set, then
 * snaps it to the current round's area and clears that flag itself. _lastPosx holds the x that the
 * next move is measured from, so it is set at creation and again at each snap. PerfectVarkoCamera
 * is separate from that movement: it shifts and zooms the view at once and leaves the undoing to
 * the ZoomOut sequence. OnLoaded turns down scene values that the other methods could not work
 * with.
 */
#include "stage/camera_follow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "profile/varko_data_check.h"
#include "stage/gm2.h"

namespace vz {

void CameraFollow::OnCreate() { _lastPosx = gameObject->WorldPosition().x; }

void CameraFollow::OnLateUpdate() {
  GM2* gm = scene().Single<GM2>();
  if (!gm || !gm->IsCameraMove) return;

  const Vec3 cam = gameObject->WorldPosition();
  float x = std::max(cam.x, kLowestX);
  float y = cam.y;
  if (player) {
    const Vec3 target = player->WorldPosition();
    const float t = engine().time.deltaTime * Speed;
    // Each axis moves only while the hero is further off than its margin. The step is a share of
    // the remaining gap: xSmooth 8 and Speed 1 at a frame of 0.02 s give 0.16, so a gap of 5
    // closes by 0.8. The clamp to 1 keeps a very long frame from overshooting the hero.
    if (std::fabs(cam.x - target.x) > xMargin) x = Lerp(cam.x, target.x, std::clamp(xSmooth * t, 0.0f, 1.0f));
    if (std::fabs(cam.y - target.y) > yMargin) y = Lerp(cam.y, target.y, std::clamp(ySmooth * t, 0.0f, 1.0f));
  }
  // std::clamp needs its low bound not above its high one, which OnLoaded has checked.
  x = std::clamp(x, minXAndY.x, maxXAndY.x);
  y = std::clamp(y, minXAndY.y, maxXAndY.y);
  gameObject->SetWorldPosition({x, y, cam.z});

  // With LimitMove 2 and a start at x 0, the glide ends once x reaches 2. In round 2 the camera
  // then jumps to 6.6, and the next move has to reach 8.6. Without a profile the round counts as
  // 1, which is x 0.
  if (x >= _lastPosx + LimitMove) {
    const auto* p = scene().Single<VarkoDataCheck>();
    const int round = p ? p->CurrentGameRoundNo : 1;
    _lastPosx = static_cast<float>(round - 1) * kAreaWidth;
    gameObject->SetWorldPosition({_lastPosx, 0, kCameraZ});
    gm->IsCameraMove = false;
  }
}

void CameraFollow::PerfectVarkoCamera() {
  if (auto* c = gameObject->GetComponent<Camera>()) c->OrthographicSize = kZoomSize;
  if (VarkoEffect) VarkoEffect->localPosition.x += Distance;
  gameObject->localPosition.x -= Distance;
  StartSequence(ZoomOut());
}

// Takes the shifts back by the same Distance instead of restoring saved positions, so a move made
// by other code during the wait is kept.
Seq CameraFollow::ZoomOut() {
  co_await Wait(kZoomTime);
  if (VarkoEffect) VarkoEffect->localPosition.x -= Distance;
  gameObject->localPosition.x += Distance;
  if (auto* c = gameObject->GetComponent<Camera>()) c->OrthographicSize = kPlaySize;
}

bool CameraFollow::OnLoaded(std::string& error) {
  const Camera* cam = gameObject->GetComponent<Camera>();
  if (!cam) {
    error = "the camera follower's object has no Camera";
    return false;
  }
  // The super-slash zoom always comes back to kPlaySize: a scene starting
  // at another size would change its whole view after the first one.
  if (std::fabs(cam->OrthographicSize - kPlaySize) > 1e-4f) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "Camera.OrthographicSize: the view starts at %g but the super-slash zoom returns it to %g: "
                  "start it at %g",
                  cam->OrthographicSize, kPlaySize, kPlaySize);
    error = text;
    return false;
  }
  if (!player) {
    error = "player: no follow target given";
    return false;
  }
  // Equal bounds pass and simply fix that axis in place.
  if (minXAndY.x > maxXAndY.x || minXAndY.y > maxXAndY.y) {
    error = "minXAndY: lies beyond maxXAndY";
    return false;
  }
  return true;
}

void CameraFollow::Describe(TypeBuilder<CameraFollow>& t) {
  t.NeedsSingle<VarkoDataCheck>(TypeBuilder<CameraFollow>::Need::Optional);  // a view of the camera alone has none
  // Optional: without a stage flow the view stays where it is placed.
  t.NeedsSingle<GM2>(TypeBuilder<CameraFollow>::Need::Optional);
  t.Provides<StageCameraLink>();
  t.Field("xMargin", &CameraFollow::xMargin)
      .Field("yMargin", &CameraFollow::yMargin)
      .Field("xSmooth", &CameraFollow::xSmooth)
      .Field("ySmooth", &CameraFollow::ySmooth)
      .Field("Speed", &CameraFollow::Speed)
      .Field("minXAndY", &CameraFollow::minXAndY)
      .Field("maxXAndY", &CameraFollow::maxXAndY)
      .Field("player", &CameraFollow::player)
      .Field("LimitMove", &CameraFollow::LimitMove)
      .Field("_lastPosx", &CameraFollow::_lastPosx)
      .Field("VarkoEffect", &CameraFollow::VarkoEffect)
      .Field("Distance", &CameraFollow::Distance);
  t.Op("PerfectVarkoCamera", &CameraFollow::PerfectVarkoCamera);
}

VZ_REGISTER(CameraFollow)

}  // namespace vz
