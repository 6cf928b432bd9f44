#include "boss/boss_look.h"

#include "boss/boss_battle.h"

#include "platform/engine.h"
#include "platform/prefs_store.h"
#include "platform/render.h"
#include "platform/scene_sprites.h"

namespace vz {

VZ_REGISTER(BossLook)

namespace {

// Returns null for a negative theme or one past the end: with three looks, theme 3 has none. The
// pointer is into the caller's list.
const SpriteRef* LookOf(const std::vector<SpriteRef>& looks, int theme) {
  return theme >= 0 && theme < static_cast<int>(looks.size()) ? &looks[static_cast<size_t>(theme)] : nullptr;
}

}  // namespace

void BossLook::OnStart() {
  if (const SpriteRef* look = LookOf(Looks, BossTheme(engine()))) Art->Sprite = *look;
}

void BossLook::ShownSprites(SpriteReach& reach) const {
  // Without a look for the theme the picture keeps its own sprite, which
  // its renderer names.
  if (const SpriteRef* look = LookOf(Looks, BossTheme(engine())); look && Art) reach.Redress(Art, *look);
}

}  // namespace vz
