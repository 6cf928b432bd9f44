#pragma once
// A gold box's run and launch: it runs left for 1.2 s of game time, then is
// pushed up and to the left every frame so it keeps speeding away.
#include "platform/object.h"

namespace vz {

class GoldMove : public Component {
  VZ_COMPONENT(GoldMove)
 public:
  bool IsRun = false;
  float Speed = 0;  // scene units per frame, along the object's own left
  float _time = 0;

  static constexpr float kRunTime = 1.2f;
  static constexpr Vec2 kLaunchForce{-10, 30};

  void OnUpdate() override;

  static void Describe(TypeBuilder<GoldMove>& t);
};

}  // namespace vz
