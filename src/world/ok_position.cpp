/*
 * Moves its object once, at the start, so later movement of the enemy is not followed.
 */
#include "world/ok_position.h"

namespace vz {

void OkPosition::OnStart() {
  if (Enemy && !Enemy->destroyed()) gameObject->SetWorldPosition(Enemy->WorldPosition());
}

VZ_REGISTER(OkPosition)

}  // namespace vz
