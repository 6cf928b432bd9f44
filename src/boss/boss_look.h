#pragma once
// Dresses the boss scene for the theme being fought: the saved
// "CurrentThemeNo" picks entry n of `Looks` for a picture (the boss, the
// sky, the far strip). A theme without a look keeps the picture the scene
// gives. It dresses when the scene starts, after every object has been
// created, so that it has the last word over the play scene's backdrop,
// which picks its theme from the stage the save names (and the boss scene
// is entered with whatever stage was played last).
#include <vector>

#include "platform/object.h"

namespace vz {

class SpriteRenderer;

class BossLook : public Component {
  VZ_COMPONENT(BossLook)
 public:
  SpriteRenderer* Art = nullptr;
  std::vector<SpriteRef> Looks;  // one per theme

  void OnStart() override;
  // The fought theme's look alone, over whatever the backdrop dressed the
  // picture with: the other themes' bosses and skies are never shown.
  void ShownSprites(SpriteReach& reach) const override;
  static void Describe(TypeBuilder<BossLook>& t) { t.Field("Art", &BossLook::Art).Required().Field("Looks", &BossLook::Looks).Required(); }
};

}  // namespace vz
