/*
 * Each update steps the object along its own left while it runs, and pushes its body once the run
 * time is used up.
 */
#include "world/gold_move.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/physics2d.h"

namespace vz {

void GoldMove::OnUpdate() {
  if (IsRun) {
    const float r = gameObject->WorldRotation() * kDegToRad;
    const Vec3 left{-std::cos(r) * Speed, -std::sin(r) * Speed, 0};
    gameObject->SetWorldPosition(gameObject->WorldPosition() + left);
    _time += engine().time.deltaTime;
  }
  // _time is not reset here, so the push repeats on every later frame.
  if (_time >= kRunTime) {
    IsRun = false;
    if (auto* body = gameObject->GetComponent<Rigidbody2D>()) body->AddForce(kLaunchForce);
  }
}

void GoldMove::Describe(TypeBuilder<GoldMove>& t) {
  t.Field("IsRun", &GoldMove::IsRun).Field("Speed", &GoldMove::Speed).Field("_time", &GoldMove::_time);
}

VZ_REGISTER(GoldMove)

}  // namespace vz
