/*
 * Sets the sorting order of the TrailRenderer on its object, if there is one.
 */
#include "world/trail_sort.h"

#include "platform/render.h"

namespace vz {

void TrailSort::OnShow() {
  if (auto* trail = gameObject->GetComponent<TrailRenderer>()) trail->SortingOrder = kSortingOrder;
}

VZ_REGISTER(TrailSort)

}  // namespace vz
