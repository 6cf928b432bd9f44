#pragma once
// The play scene's camera. Areas lie side by side along x; when an area
// opens the camera glides after the hero and, once it has come far enough,
// snaps to the new area's fixed position. For the super slash it zooms in on
// the slash effect for half a second.
#include <string>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/seq.h"
#include "links/stage_links.h"

namespace vz {

class CameraFollow : public Component, public StageCameraLink {
  VZ_COMPONENT(CameraFollow)
 public:
  float xMargin = 1;
  float yMargin = 1;
  float xSmooth = 8;
  float ySmooth = 8;
  float Speed = 1;
  Vec2 minXAndY{-20, -1};
  Vec2 maxXAndY{100000, 1};
  GameObject* player = nullptr;
  float LimitMove = 2;
  float _lastPosx = 0;
  GameObject* VarkoEffect = nullptr;
  float Distance = 0.5f;

  // Round r's area sits at (r - 1) x this; round 1 is at x 0. It is the
  // area maps' own spacing: a camera step even a hundredth longer than the
  // maps' would leave the hero a quarter of the screen behind after a
  // hundred areas of the infinite mode.
  static constexpr float kAreaWidth = 6.6f;
  static constexpr float kZoomSize = 1.5f;
  static constexpr float kPlaySize = 2.1f;
  static constexpr float kZoomTime = 0.5f;
  // The glide never starts from further left than this.
  static constexpr float kLowestX = -20;
  static constexpr float kCameraZ = -10;

  void PerfectVarkoCamera() override;

  void OnCreate() override;
  void OnLateUpdate() override;
  bool OnLoaded(std::string& error) override;

  static void Describe(TypeBuilder<CameraFollow>& t);

 private:
  Seq ZoomOut();
};

}  // namespace vz
