/*
 * Puts a roster card on screen and carries out its select and buy presses. Showing the card
 * gathers the profile and the ninja's row into a CardProgress, lets NinjaCard decide, and Apply
 * turns the resulting state into visible buttons. A purchase stores its results first and then
 * blinks a message, whose end presses select, so buying finishes on the same path as choosing. The
 * selection mark and the profile's HeroNo are shared between cards, which is why the mark is
 * placed after a wait and the button's words are compared in every update.
 */
#include "lobby/ninja_items.h"

#include <algorithm>

#include "links/service_links.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object_ops.h"
#include "platform/prefs_store.h"
#include "platform/scene.h"
#include "platform/trace.h"
#include "platform/ui.h"
#include "profile/ninja_data_check.h"
#include "profile/varko_data_check.h"
#include "profile/save_keys.h"

namespace vz {

namespace {
void SetText(Label* label, const std::string& text) {
  if (label) label->Text = text;
}
}  // namespace

void NinjaItems::OnShow() {
  Show(SelectMark, false);
  StartSequence(MarkDelay());
  SetUp();
}

void NinjaItems::OnUpdate() {
  // Another card's select press moves the choice while this one shows.
  if (!SelectText) return;
  const auto* p = scene().Single<VarkoDataCheck>();
  const char* words = p && p->HeroNo == NinjaNo ? kSelectedText : kSelectText;
  // Written on a change alone, so the label is not set again in every frame.
  if (SelectText->Text != words) SelectText->Text = words;
}

void NinjaItems::OnHide() {
  Show(SelectMark, false);
  // The blink dies with the card (a page turned, the window closed): take
  // its message down with it rather than leave it frozen on the pop-up.
  if (messageShown_) {
    // Guarded by messageShown_, so a card that put up no message leaves the pop-up as it is.
    SetText(DoneText, "");
    Show(GoldWarringGUI, false);
    messageShown_ = false;
  }
}

Seq NinjaItems::MarkDelay() {
  co_await Wait(kMarkWait);
  // The profile is read after the wait, so a choice made during those 0.2 s decides who gets the
  // mark.
  auto* p = scene().Single<VarkoDataCheck>();
  if (p && p->HeroNo == NinjaNo) {
    PlaceMark();
    Show(SelectButton, true);
  }
}

void NinjaItems::PlaceMark() {
  // The mark is moved between cards rather than copied. With no SelectMarkPos to move to, it is
  // shown where it already stands.
  if (!SelectMark || SelectMark->destroyed()) return;
  if (SelectMarkPos && !SelectMarkPos->destroyed()) {
    SelectMark->SetParent(SelectMarkPos, false);
    SelectMark->localPosition = Vec3{};
  }
  SelectMark->SetActive(true);
}

void NinjaItems::SetUp() {
  auto* p = scene().Single<VarkoDataCheck>();
  auto* holder = scene().Single<NinjaDataCheck>();
  const NinjaRow* row = holder ? holder->GetData(NinjaNo) : nullptr;
  if (!p || !row) {
    // SetUp runs at every showing; keying on the object's path logs the problem once per card
    // instead of each time.
    if (scene().FirstTime("NinjaItems.SetUp " + gameObject->Path()))
      LogError("NinjaItems " + gameObject->Path() + ": " +
               (!p ? std::string("no profile (VarkoDataCheck) in the scene")
                   : !holder ? std::string("no ninja table holder (NinjaDataCheck) in the scene")
                             : "the ninja table has no ninja " + std::to_string(NinjaNo) + " (field NinjaNo)") +
               "; the card stays as authored");
    return;
  }
  CardProgress progress;
  progress.owned = holder->Owns(NinjaNo);
  progress.ninjaLevel = p->NinjaLevel;
  // A boss number outside the profile's slots counts as not beaten, so the array is not indexed
  // with it and a "Boss" card stays locked.
  progress.bossBeaten = InSlots(row->UnlockBossNo) && p->BossClear[row->UnlockBossNo] == 1;
  progress.adsViews = p->AdsViewCount;
  progress.achieveDone = InSlots(NinjaNo) && p->AchieveDone[NinjaNo] == 1;
  const CardLook look = NinjaCard(*row, progress);
  SetText(NinjaNameText, look.name);
  SetText(HpValueText, look.life);
  SetText(GoldVaueText, look.price);
  SetText(BounsText, look.bonus);
  SetText(UnlockedText, look.unlock);
  Show(PriceInfo, look.showPrice);
  if (look.askAchievement) Link<GamesServiceLink>(scene()).Achieve(NinjaNo);
  Apply(look.state);
}

// Owned does everything Open does and also stores the ownership. So merely showing a card whose
// condition is met at price 0 makes the ninja owned, while a "None" ninja waits for
// PushSelectButton, which applies Owned itself.
void NinjaItems::Apply(CardState state) {
  state_ = state;
  switch (state) {
    case CardState::Locked:
      Show(UnlockInfo, true);
      Show(BuyButton, false);
      Show(SelectButton, false);
      break;
    case CardState::ForSale:
      Show(UnlockInfo, false);
      Show(BuyButton, true);
      Show(SelectButton, false);
      break;
    case CardState::Owned:
      if (auto* holder = scene().Single<NinjaDataCheck>()) holder->SetOwned(NinjaNo);
      [[fallthrough]];
    case CardState::Open:
      Show(BuyButton, false);
      Show(UnlockInfo, false);
      Show(SelectButton, true);
      break;
    case CardState::AsAuthored:
      break;
  }
}

void NinjaItems::PlaySound(int which) {
  // A clip list too short for the sound plays nothing rather than reading past its end.
  if (which >= static_cast<int>(SoundEffect.size())) return;
  if (auto* source = gameObject->GetComponent<AudioSource>()) source->PlayOneShot(SoundEffect[which]);
}

void NinjaItems::PushSelectButton() {
  PlaySound(kSelectSound);
  if (auto* p = scene().Single<VarkoDataCheck>()) {
    p->HeroNo = NinjaNo;
    WriteKey(engine().prefs, keys::HeroNo, NinjaNo);
  }
  Trace("ninja-select", std::to_string(NinjaNo));
  // Also swaps the buttons, so a card just bought goes from buy to select here, at the end of its
  // message.
  Apply(CardState::Owned);
  PlaceMark();
}

void NinjaItems::PushBuyButton() {
  auto* p = scene().Single<VarkoDataCheck>();
  auto* holder = scene().Single<NinjaDataCheck>();
  const NinjaRow* row = holder ? holder->GetData(NinjaNo) : nullptr;
  if (!p || !row) return;  // SetUp has said why
  // Bought already, the blink still running: a second press pays nothing.
  if (holder->Owns(NinjaNo)) return;
  const int price = std::max(row->goldPrice, 0);  // a price below 0 is never paid out
  // Exact gold is enough: at a price of 500, 500 buys and 499 is refused.
  if (p->MNCount < price) {
    Trace("ninja-buy", std::to_string(NinjaNo) + " refused");
    StartSequence(MessageDelay(kNotEnoughGold, false));
    return;
  }
  // The gold, the ninja it buys and its announcement mark are one change.
  PrefsStore::Batch change(engine().prefs);
  // GoldCount is given a change, not a total: a price of 500 passes -500.
  p->GoldCount(-price);
  // A ninja number outside the slots has no AchieveDone entry to look at, so its achievement is
  // asked for without the check.
  if (!InSlots(NinjaNo) || p->AchieveDone[NinjaNo] != 1) Link<GamesServiceLink>(scene()).Achieve(NinjaNo);
  holder->SetOwned(NinjaNo);
  Trace("ninja-buy", std::to_string(NinjaNo));
  StartSequence(MessageDelay(kWellDone, true));
}

Seq NinjaItems::MessageDelay(std::string message, bool bought) {
  if (bought) {
    WriteKey(engine().prefs, keys::UnlockedDone(NinjaNo), 1);
    Link<GamesServiceLink>(scene()).Achieve(NinjaNo);
  }
  PlaySound(bought ? kBoughtSound : kNoGoldSound);
  messageShown_ = true;
  SetText(DoneText, message);
  Show(GoldWarringGUI, true);
  // The blank comes before the second and third showings and not the first, giving 3 x 0.5 + 2 x
  // 0.1 = 1.7 s. Each pass ends by clearing the text, so none is left when the pop-up is hidden.
  for (int blink = 0; blink < kMessageBlinks; ++blink) {
    if (blink > 0) {
      co_await Wait(kMessageBlank);
      SetText(DoneText, message);
    }
    co_await Wait(kMessageShown);
    SetText(DoneText, "");
  }
  Show(GoldWarringGUI, false);
  messageShown_ = false;
  if (bought) {
    // Going through the button lets whatever else listens to it hear the press. A SelectButton
    // object without a Button component falls back to the handler, so the ninja is still selected.
    if (auto* button = SelectButton ? SelectButton->GetComponent<Button>() : nullptr)
      button->Click();
    else
      PushSelectButton();
  }
}

bool NinjaItems::OnLoaded(std::string& error) {
  // Caught at load because PlaySound skips a missing AudioSource without a word.
  if (!gameObject->GetComponent<AudioSource>()) {
    error = "SoundEffect: the card has no AudioSource to play them";
    return false;
  }
  return true;
}

void NinjaItems::Describe(TypeBuilder<NinjaItems>& t) {
  t.NeedsSingle<VarkoDataCheck>();
  t.NeedsSingle<NinjaDataCheck>();
  t.Needs<GamesServiceLink>();
  // PriceInfo and SelectText are the two object fields not marked Required, hence the null check
  // on SelectText in OnUpdate. The Length of 3 matches the indices in Sound.
  t.Field("NinjaNo", &NinjaItems::NinjaNo).Range(0, 99)
      .Field("SoundEffect", &NinjaItems::SoundEffect).Length(3)
      .Field("NinjaNameText", &NinjaItems::NinjaNameText).Required()
      .Field("BounsText", &NinjaItems::BounsText).Required()
      .Field("HpValueText", &NinjaItems::HpValueText).Required()
      .Field("GoldVaueText", &NinjaItems::GoldVaueText).Required()
      .Field("UnlockedText", &NinjaItems::UnlockedText).Required()
      .Field("PriceInfo", &NinjaItems::PriceInfo)
      .Field("SelectText", &NinjaItems::SelectText)
      .Field("SelectButton", &NinjaItems::SelectButton).Required()
      .Field("BuyButton", &NinjaItems::BuyButton).Required()
      .Field("UnlockInfo", &NinjaItems::UnlockInfo).Required()
      .Field("SelectMark", &NinjaItems::SelectMark).Required()
      .Field("SelectMarkPos", &NinjaItems::SelectMarkPos).Required()
      .Field("GoldWarringGUI", &NinjaItems::GoldWarringGUI).Required()
      .Field("DoneText", &NinjaItems::DoneText).Required();
  t.Op("PushSelectButton", &NinjaItems::PushSelectButton).Op("PushBuyButton", &NinjaItems::PushBuyButton);
}

VZ_REGISTER(NinjaItems)

}  // namespace vz
