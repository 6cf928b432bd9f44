#pragma once
// What a roster card shows for one ninja: its labels and whether it is
// locked, for sale or owned. A card is worked out afresh each time it is
// shown, from the ninja's row and the player's progress:
//   - an owned ninja is owned;
//   - "None" needs nothing: selectable, yet not stored as owned until the
//     player selects it;
//   - "Boss" needs the boss of theme UnlockBossNo beaten, "Level" a ninja
//     level of UnlockLevel, "ADS" UnlockAds watched adverts (a locked ADS
//     card counts the views: "ADSVIEW\n(3/10)"), "Money" nothing;
//   - a ninja whose condition is met is owned at a price of 0 or less (it
//     is never charged) and for sale above;
//   - any other unlock type leaves the card as the scene authored it.
// An ADS ninja whose views are reached asks for its achievement every time
// its card is shown, until the profile has it; the games bridge ignores a
// repeat.
//
// Each card says what it is: an owned (or everyone's) ninja reads "OWNED"
// where the condition would stand and shows no price; a ninja for sale
// shows its condition and its price; a locked one its condition alone (the
// price is for when it can be bought).
#include <string>

#include "profile/design_tables.h"

namespace vz {

enum class CardState {
  Locked,   // the lock mark; no buttons
  ForSale,  // the buy button
  Owned,    // the select button; the ownership is stored
  Open,     // the select button; nothing stored ("None")
  AsAuthored,
};

struct CardProgress {
  bool owned = false;
  int ninjaLevel = 0;
  bool bossBeaten = false;  // the boss of the row's UnlockBossNo theme
  int adsViews = 0;
  bool achieveDone = false;  // the ninja's achievement is in the profile
};

struct CardLook {
  CardState state = CardState::AsAuthored;
  std::string name, life, price, bonus, unlock;
  bool showPrice = true;  // the price line is shown (for sale, or as authored)
  bool askAchievement = false;
};

// A text of the table that says "nothing here" shows as one space.
inline constexpr const char* kNoText = "None";
inline constexpr const char* kOwnedText = "OWNED";

CardLook NinjaCard(const NinjaRow& row, const CardProgress& progress);

}  // namespace vz
