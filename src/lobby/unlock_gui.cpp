/*
 * Puts the unlocked ninja's picture on the pop-up and hides the pop-up a moment after either
 * button. ShowUnlockedIcon reads the profile's UnlockedNo, so that has to be set before the pop-up
 * is shown; it stands outside the class because the lobby's pop-up uses it too.
 */
#include "lobby/unlock_gui.h"

#include "platform/log.h"
#include "platform/scene.h"
#include "platform/trace.h"
#include "platform/ui.h"
#include "profile/varko_data_check.h"

namespace vz {

void ShowUnlockedIcon(const Component& owner, Image* icon, const std::vector<SpriteRef>& hero) {
  auto* p = owner.scene().Single<VarkoDataCheck>();
  if (!p || !icon) return;
  // With 9 pictures, numbers 0 to 8 pass; for -1 or 9 the icon keeps the sprite it had and the log
  // names the pop-up.
  if (p->UnlockedNo >= 0 && p->UnlockedNo < static_cast<int>(hero.size())) {
    icon->Sprite = hero[p->UnlockedNo];
  } else {
    LogError(std::string(owner.Type().name) + ": no icon for ninja " + std::to_string(p->UnlockedNo) + " in " +
             owner.gameObject->Path() + " (field Hero has " + std::to_string(hero.size()) + ")");
  }
}

void UnlockGUI::OnShow() {
  Trace("popup", "UnlockGUI");
  ShowUnlockedIcon(*this, HeroIcon, Hero);
}

void UnlockGUI::Close() { StartSequence(CloseDelay()); }
void UnlockGUI::ChangeClose() { StartSequence(CloseDelay()); }

Seq UnlockGUI::CloseDelay() {
  co_await Wait(kCloseWait);
  gameObject->SetActive(false);
}

bool UnlockGUI::OnLoaded(std::string& error) {
  if (!HeroIcon) {
    error = "HeroIcon: no image given";
    return false;
  }
  return true;
}

void UnlockGUI::Describe(TypeBuilder<UnlockGUI>& t) {
  t.Field("HeroIcon", &UnlockGUI::HeroIcon).Field("Hero", &UnlockGUI::Hero);
  t.Op("Close", &UnlockGUI::Close).Op("ChangeClose", &UnlockGUI::ChangeClose);
}

VZ_REGISTER(UnlockGUI)

}  // namespace vz
