#pragma once
// The fever banner: flies toward its goal while the fever is on and goes
// back to where it was shown when hidden.
#include "platform/object.h"

namespace vz {

class FeverMove : public Component {
  VZ_COMPONENT(FeverMove)
 public:
  GameObject* Goal = nullptr;
  float Speed = 0;  // scene units per second of game time

  void OnShow() override;
  void OnHide() override;
  void OnUpdate() override;

  static void Describe(TypeBuilder<FeverMove>& t);

 private:
  Vec3 home_{};
};

}  // namespace vz
