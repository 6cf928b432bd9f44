#pragma once
// A timeline hook: lets an animation move the hero into the next area (the
// super slash's advance) and show a burst of coins.
#include <vector>

#include "platform/object.h"
#include "platform/seq.h"

namespace vz {

class AreaNoCheck : public Component {
  VZ_COMPONENT(AreaNoCheck)
 public:
  std::vector<GameObject*> Coins;

  void AreaNo();
  void CoinGet();
  void Idle();

  Seq CoinDelay();

  static void Describe(TypeBuilder<AreaNoCheck>& t);
};

}  // namespace vz
