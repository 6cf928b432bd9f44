/*
 * Disables the Animator on its own object on request, and does nothing if there is none.
 */
#include "world/starget_ani_off.h"

#include "platform/animator.h"

namespace vz {

void StargetAniOff::AniOFF() {
  if (auto* a = gameObject->GetComponent<Animator>()) a->enabled = false;
}

VZ_REGISTER(StargetAniOff)

}  // namespace vz
