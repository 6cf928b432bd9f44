#pragma once
// The super-slash effect's per-ninja artwork. The ninja number is read from
// the profile 0.1 s after the effect object starts, once the profile has
// loaded; the effect's own timeline asks for the dressing when it plays.
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/object.h"
#include "platform/seq.h"

namespace vz {

class SpriteRenderer;

class HeroVarkoSpriteChange : public Component {
  VZ_COMPONENT(HeroVarkoSpriteChange)
 public:
  using Sprites = std::vector<SpriteRef>;  // one per ninja number

  std::vector<SpriteRenderer*> HeroSprite;  // 6
  Sprites HeroSprtie0, HeroSprtie1, HeroSprtie2, HeroSprtie3, HeroSprtie4, HeroSprtie5;
  int _heroNo = 0;

  static constexpr int kParts = 6;

  // Bound to the effect's timeline.
  void SprtieChange();

  void OnStart() override;
  bool OnLoaded(std::string& error) override;
  // The chosen ninja's effect parts only; the parts' own sprites never show
  // (they are hidden until the effect plays, and dressed as it starts).
  void ShownSprites(SpriteReach& reach) const override;

  static void Describe(TypeBuilder<HeroVarkoSpriteChange>& t);

 private:
  Seq ReadHeroNo();
  std::vector<Sprites*> Lists();
};

}  // namespace vz
