#pragma once
// Places its object on an enemy: before its first frame it moves to the
// enemy's world position.
#include "platform/object.h"

namespace vz {

class OkPosition : public Component {
  VZ_COMPONENT(OkPosition)
 public:
  GameObject* Enemy = nullptr;

  void OnStart() override;

  static void Describe(TypeBuilder<OkPosition>& t) { t.Field("Enemy", &OkPosition::Enemy); }
};

}  // namespace vz
