/*
 * Works out a card's texts and state from its table row and the player's progress alone, touching
 * neither scene nor profile. The state is settled first, and a second pass then adjusts the texts
 * to it.
 */
#include "lobby/ninja_card.h"

namespace vz {

namespace {
std::string OrSpace(const std::string& text) { return text == kNoText ? " " : text; }
}  // namespace

CardLook NinjaCard(const NinjaRow& row, const CardProgress& progress) {
  CardLook look;
  look.name = row.ninjaName;
  look.life = row.HpText;
  look.price = std::to_string(row.goldPrice);
  look.bonus = OrSpace(row.bonusText);
  look.unlock = OrSpace(row.UnlockText);
  // The outcome for a met condition: a price of 0 gives Owned, 500 gives ForSale.
  const CardState priced = row.goldPrice <= 0 ? CardState::Owned : CardState::ForSale;

  if (progress.owned) {
    look.state = CardState::Owned;
  } else if (row.UnlockType == "None") {
    look.state = CardState::Open;
  } else if (row.UnlockType == "Boss") {
    look.state = progress.bossBeaten ? priced : CardState::Locked;
  } else if (row.UnlockType == "Level") {
    look.state = progress.ninjaLevel >= row.UnlockLevel ? priced : CardState::Locked;
  } else if (row.UnlockType == "Money") {
    look.state = priced;
  } else if (row.UnlockType == "ADS") {
    // With UnlockAds 10, view 9 still counts up and view 10 takes the other branch.
    if (progress.adsViews < row.UnlockAds) {
      look.unlock = "ADSVIEW\n(" + std::to_string(progress.adsViews) + "/" + std::to_string(row.UnlockAds) + ")";
      look.state = CardState::Locked;
    } else {
      look.askAchievement = !progress.achieveDone;
      look.state = priced;
    }
  }
  // Must follow the state choice, since OWNED overwrites the condition text set above.
  switch (look.state) {
    case CardState::Owned:
    case CardState::Open:
      look.unlock = kOwnedText;
      look.showPrice = false;
      break;
    case CardState::Locked: look.showPrice = false; break;
    case CardState::ForSale:
    case CardState::AsAuthored: break;
  }
  return look;
}

}  // namespace vz
