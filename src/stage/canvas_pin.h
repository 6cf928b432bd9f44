#pragma once
// A world object that stays under a canvas element: every frame it moves to
// the world point the main camera shows at the element's centre, keeping
// its own z. The coins of a burst fly to the gold counter's goal; pinned to
// the gold icon, the goal stays on the icon whatever the camera's size (the
// super-slash zoom) or the screen's shape, where a fixed place under the
// camera is right at one size only.
#include <string>

#include "platform/math.h"
#include "platform/object.h"

namespace vz {

class Camera;
class Canvas;

class CanvasPin : public Component {
  VZ_COMPONENT(CanvasPin)
 public:
  GameObject* Target = nullptr;  // an object under a canvas

  // The world point that `camera` shows where `canvas` draws canvas point
  // `at`, on a screen of `screen` pixels.
  static Vec2 WorldUnder(const Camera& camera, const Canvas& canvas, Vec2 at, Vec2 screen);

  // Moves the object now (OnStart and OnLateUpdate do it every frame).
  void Place();

  void OnStart() override { Place(); }
  void OnLateUpdate() override { Place(); }
  bool OnLoaded(std::string& error) override;

  static void Describe(TypeBuilder<CanvasPin>& t);
};

}  // namespace vz
