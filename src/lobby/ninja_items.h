#pragma once
// One card of the roster: a ninja's name, bonus, life, gold price and unlock
// condition, with the buttons to select or buy it (rules in ninja_card.h).
//
// Each time the card is shown it hides the one selection mark the cards
// share, sets itself up, and 0.2 s later, if its ninja is the profile's
// HeroNo, puts the mark on itself and shows its select button (the wait
// lets the cards of a page all hide the mark first). Hiding the card hides
// the mark.
//
// Selecting plays sound [0], makes the ninja the profile's HeroNo (key
// "HeroNo"), stores it as owned and moves the mark here.
//
// Buying: with less gold than the price, the message "NOT ENUGH GOLD !!!"
// blinks with sound [2] and nothing else changes. Otherwise the price is
// taken (stored at once; the lobby's gold label follows the gold by
// itself), the ninja is stored as owned and announced ("UnlockedDone_" + n),
// its achievement is asked for, and "WELL DONE !!!" blinks with sound [1];
// at the end of the blink the card's select button is pressed, so the
// window's previews follow the purchase as they follow a selection. The
// ownership is stored at the purchase, not after the blink: closing the
// window meanwhile must not lose what was paid for, and a second press
// during the blink pays nothing.
//
// The message blinks three times in 1.7 s, 0.5 s shown and 0.1 s blank:
// under three flashes a second, so it stays clear of flashing that can
// harm photosensitive players.
#include <string>
#include <vector>

#include "lobby/ninja_card.h"
#include "platform/assets.h"
#include "platform/object.h"
#include "platform/seq.h"

namespace vz {

class Label;

class NinjaItems : public Component {
  VZ_COMPONENT(NinjaItems)
 public:
  static constexpr double kMarkWait = 0.2;
  static constexpr double kMessageShown = 0.5;
  static constexpr double kMessageBlank = 0.1;
  static constexpr int kMessageBlinks = 3;
  static constexpr const char* kNotEnoughGold = "NOT ENUGH GOLD !!!";
  static constexpr const char* kWellDone = "WELL DONE !!!";
  enum Sound { kSelectSound = 0, kBoughtSound = 1, kNoGoldSound = 2 };

  int NinjaNo = 0;
  std::vector<ClipRef> SoundEffect;  // [0] selected, [1] bought, [2] not enough gold
  Label* NinjaNameText = nullptr;
  Label* BounsText = nullptr;
  Label* HpValueText = nullptr;
  Label* GoldVaueText = nullptr;
  Label* UnlockedText = nullptr;
  GameObject* SelectButton = nullptr;
  GameObject* BuyButton = nullptr;
  GameObject* UnlockInfo = nullptr;
  GameObject* SelectMark = nullptr;
  GameObject* SelectMarkPos = nullptr;
  GameObject* GoldWarringGUI = nullptr;
  Label* DoneText = nullptr;
  // Optional: the price line (coin and value), shown only while the ninja is
  // for sale, and the select button's words: SELECT, or SELECTED on the
  // chosen ninja's card.
  GameObject* PriceInfo = nullptr;
  Label* SelectText = nullptr;
  static constexpr const char* kSelectText = "SELECT";
  static constexpr const char* kSelectedText = "SELECTED";

  void OnShow() override;
  void OnHide() override;
  void OnUpdate() override;
  void PushSelectButton();
  void PushBuyButton();
  bool OnLoaded(std::string& error) override;

  // The state the card was last set up in.
  CardState state() const { return state_; }

  static void Describe(TypeBuilder<NinjaItems>& t);

 private:
  void SetUp();
  void Apply(CardState state);
  void PlaceMark();
  void PlaySound(int which);
  Seq MarkDelay();
  Seq MessageDelay(std::string message, bool selectAtEnd);
  CardState state_ = CardState::AsAuthored;
  bool messageShown_ = false;  // this card's message is on the pop-up
};

}  // namespace vz
