/*
 * Dresses the three parts of a figure in the pictures of the profile's HeroNo, using shared
 * helpers for dressing, for reporting sprites and for the load check. The list of part names and
 * pictures is repeated in each of the three methods and must stay alike, or a part would be
 * dressed without being reported or checked.
 */
#include "lobby/hero_sprite_main_lobby2.h"

#include "lobby/ninja_pictures.h"
#include "platform/scene.h"
#include "profile/varko_data_check.h"

namespace vz {

void HeroSpriteMainLobby2::OnShow() {
  auto* p = scene().Single<VarkoDataCheck>();
  if (!p) return;
  DressFigure(*gameObject, "HeroJump", HeroJump,
              {{"HeroJump0", &HeroJump0}, {"HeroJump1", &HeroJump1}, {"HeroJump2", &HeroJump2}}, p->HeroNo);
}

void HeroSpriteMainLobby2::ShownSprites(SpriteReach& reach) const {
  const auto* p = scene().Single<VarkoDataCheck>();
  // Without a profile ninja 0 is reported, though OnShow then changes nothing.
  ReachFigure(reach, HeroJump, {{"HeroJump0", &HeroJump0}, {"HeroJump1", &HeroJump1}, {"HeroJump2", &HeroJump2}},
              p ? p->HeroNo : 0);
}

bool HeroSpriteMainLobby2::OnLoaded(std::string& error) {
  return CheckFigure("HeroJump", HeroJump,
                     {{"HeroJump0", &HeroJump0}, {"HeroJump1", &HeroJump1}, {"HeroJump2", &HeroJump2}}, error);
}

void HeroSpriteMainLobby2::Describe(TypeBuilder<HeroSpriteMainLobby2>& t) {
  t.NeedsSingle<VarkoDataCheck>();
  t.Field("HeroJump", &HeroSpriteMainLobby2::HeroJump)
      .Field("HeroJump0", &HeroSpriteMainLobby2::HeroJump0)
      .Field("HeroJump1", &HeroSpriteMainLobby2::HeroJump1)
      .Field("HeroJump2", &HeroSpriteMainLobby2::HeroJump2);
}

VZ_REGISTER(HeroSpriteMainLobby2)

}  // namespace vz
