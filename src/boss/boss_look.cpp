#include "boss/boss_look.h"

#include "boss/boss_battle.h"

#include "platform/engine.h"
#include "platform/prefs_store.h"
#include "platform/render.h"

namespace vz {

VZ_REGISTER(BossLook)

bool BossLook::OnLoaded(std::string& error) {
  if (!Art) {
    error = "Art: names no SpriteRenderer";
    return false;
  }
  if (Looks.empty()) {
    error = "Looks: needs one picture per theme";
    return false;
  }
  return true;
}

void BossLook::OnStart() {
  const int theme = BossTheme(engine());
  if (theme >= 0 && theme < static_cast<int>(Looks.size())) Art->Sprite = Looks[static_cast<size_t>(theme)];
}

}  // namespace vz
