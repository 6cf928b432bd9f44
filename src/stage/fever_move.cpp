/*
 * Steps its object across the world's x/y plane toward Goal on each update while GM2::IsFeverOn
 * holds, leaving z alone, and brackets that with a local position saved at show and restored at
 * hide.
 */
#include "stage/fever_move.h"

#include "platform/engine.h"
#include "stage/gm2.h"

namespace vz {

void FeverMove::OnShow() { home_ = gameObject->localPosition; }
void FeverMove::OnHide() { gameObject->localPosition = home_; }

void FeverMove::OnUpdate() {
  GM2* gm = scene().Single<GM2>();
  if (!gm->IsFeverOn || !Goal) return;
  const Vec3 here = gameObject->WorldPosition();
  const Vec3 to = Goal->WorldPosition() - here;
  const float dist = to.xy().Length();
  // Also keeps the divisions by dist below from dividing by zero once the goal is reached.
  if (dist <= 0) return;
  // The step stops at the goal instead of overshooting and turning back.
  float step = Speed * engine().time.deltaTime;
  if (step > dist) step = dist;
  gameObject->SetWorldPosition({here.x + to.x / dist * step, here.y + to.y / dist * step, here.z});
}

void FeverMove::Describe(TypeBuilder<FeverMove>& t) {
  t.NeedsSingle<GM2>();
  t.Field("Goal", &FeverMove::Goal).Field("Speed", &FeverMove::Speed);
}

VZ_REGISTER(FeverMove)

}  // namespace vz
