#pragma once
// Keeps a trail drawn above the stage: each time its object is shown, the
// trail renderer on it gets sorting order 10.
#include "platform/object.h"

namespace vz {

class TrailSort : public Component {
  VZ_COMPONENT(TrailSort)
 public:
  static constexpr int kSortingOrder = 10;

  void OnShow() override;

  static void Describe(TypeBuilder<TrailSort>&) {}
};

}  // namespace vz
