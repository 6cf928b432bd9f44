/*
 * Fills the unlock pop-up from the profile and closes it after a short wait. The two free
 * functions turn UnlockedNo into a picture and texts; they take the pop-up as a plain Component so
 * that the lobby's own pop-up can use them too. Close and ChangeClose behave alike here.
 */
#include "lobby/unlock_gui.h"

#include <cctype>
#include <string>

#include "platform/log.h"
#include "platform/scene.h"
#include "platform/trace.h"
#include "platform/ui.h"
#include "profile/varko_data_check.h"

namespace vz {

void ShowUnlockedIcon(const Component& owner, Image* icon, const std::vector<SpriteRef>& hero) {
  auto* p = owner.scene().Single<VarkoDataCheck>();
  if (!p || !icon) return;
  // With 9 pictures, numbers 0 to 8 find one; -1 or 9 leaves the icon as it was and is logged.
  if (p->UnlockedNo >= 0 && p->UnlockedNo < static_cast<int>(hero.size())) {
    icon->Sprite = hero[p->UnlockedNo];
  } else {
    LogError(std::string(owner.Type().name) + ": no icon for ninja " + std::to_string(p->UnlockedNo) + " in " +
             owner.gameObject->Path() + " (field Hero has " + std::to_string(hero.size()) + ")");
  }
}

void ShowUnlockedNinja(const Component& owner, Label* name, Label* bonus) {
  auto* p = owner.scene().Single<VarkoDataCheck>();
  const NinjaRow* row = p ? p->NinjaRowOf(p->UnlockedNo) : nullptr;
  // Without a profile or a table row the labels keep the text they had.
  if (!row) return;
  if (name) {
    // Works on a copy, so the name in the ninja table keeps its own case.
    std::string upper = row->ninjaName;
    // The cast to unsigned char matters: toupper is undefined for the negative values a plain char
    // may hold.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    name->Text = upper;
  }
  if (bonus) bonus->Text = row->bonusText;
}

void UnlockGUI::OnShow() {
  Trace("popup", "UnlockGUI");
  ShowUnlockedIcon(*this, HeroIcon, Hero);
  ShowUnlockedNinja(*this, NameText, BonusText);
}

void UnlockGUI::Close() { StartSequence(CloseDelay()); }
void UnlockGUI::ChangeClose() { StartSequence(CloseDelay()); }

Seq UnlockGUI::CloseDelay() {
  co_await Wait(kCloseWait);
  gameObject->SetActive(false);
}

void UnlockGUI::Describe(TypeBuilder<UnlockGUI>& t) {
  t.NeedsSingle<VarkoDataCheck>();
  t.Field("HeroIcon", &UnlockGUI::HeroIcon).Required()
      .Field("Hero", &UnlockGUI::Hero)
      .Field("NameText", &UnlockGUI::NameText)
      .Field("BonusText", &UnlockGUI::BonusText);
  t.Op("Close", &UnlockGUI::Close).Op("ChangeClose", &UnlockGUI::ChangeClose);
}

VZ_REGISTER(UnlockGUI)

}  // namespace vz
