#pragma once
// The lobby's hero figure, which wears the player's ninja: each time it is
// shown its three jump parts (back, body, front) take the pictures of the
// profile's HeroNo. The lobby moves the figure onto a chosen theme and shows
// it; the figure's own animator makes it jump when it appears.
#include <vector>

#include "platform/assets.h"
#include "platform/object.h"
#include "platform/scene_sprites.h"

namespace vz {

class HeroSpriteMainLobby2 : public Component {
  VZ_COMPONENT(HeroSpriteMainLobby2)
 public:
  // The three parts of the jumping figure, back to front.
  std::vector<GameObject*> HeroJump;
  // Per ninja, by number, the picture of each part.
  std::vector<SpriteRef> HeroJump0, HeroJump1, HeroJump2;

  void OnShow() override;
  // The profile's ninja's pictures only, as the figure is dressed with.
  void ShownSprites(SpriteReach& reach) const override;
  bool OnLoaded(std::string& error) override;

  static void Describe(TypeBuilder<HeroSpriteMainLobby2>& t);
};

}  // namespace vz
