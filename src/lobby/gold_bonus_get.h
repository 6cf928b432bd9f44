#pragma once
// The gold box: the pop-up that offers 1200 gold for a rewarded advert. The
// screen that shows it (stage clear, result, lobby) writes 0 to the saved
// play time "GoldAdsBoxTime" as it does; the box traces "gold-box offer"
// and "popup GoldBonusGet" when it shows.
//
// Its button asks the advert bridge for a gold-box advert (reward code 2)
// and hides itself, so one box asks once. The bridge calls AdsGold only
// for an advert watched to the end: 1 more in "BuyedAdsGoldGetCount",
// 1200 gold saved, the play time reset again, and for a second the reward
// message with the gold label "X " + gold (in the lobby, the lobby's own
// gold label follows the gold by itself). Skipped or failed adverts pay
// nothing; the box stays open with its button gone until it is closed.
#include "links/service_links.h"
#include "platform/object.h"
#include "platform/seq.h"

namespace vz {

class Label;

class GoldBonusGet : public Component, public GoldBoxLink {
  VZ_COMPONENT(GoldBonusGet)
 public:
  static constexpr int kAdvertGold = 1200;
  static constexpr int kRewardCode = 2;
  static constexpr double kMessageTime = 1.0;

  GameObject* AdsGoldGetButton = nullptr;
  GameObject* DoneMessageGUI = nullptr;
  Label* MnCountText = nullptr;

  void ADSGoldASK();
  void AdsGold() override;
  // The box's close control: a plain hide.
  void Close();
  void OnShow() override;

  static void Describe(TypeBuilder<GoldBonusGet>& t);

 private:
  Seq DoneMessage();
  bool asked_ = false;
};

}  // namespace vz
