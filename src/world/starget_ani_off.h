#pragma once
// Freezes a star's animation: the timeline event AniOFF switches off the
// animator on the same object, which keeps the pose it has at that moment.
#include "platform/object.h"

namespace vz {

class StargetAniOff : public Component {
  VZ_COMPONENT(StargetAniOff)
 public:
  // Bound to the animation's timeline.
  void AniOFF();

  static void Describe(TypeBuilder<StargetAniOff>& t) { t.Op("AniOFF", &StargetAniOff::AniOFF); }
};

}  // namespace vz
