#pragma once
// The lobby's shop window. The game sells nothing for money: the one offer
// is 1200 gold for a rewarded advert, once per lobby visit.
//
// The window opens and closes through the lobby (OpenShopGUI marks a pop-up
// open and hides the infinite-mode entries; CloseShopGUI clears the mark and,
// unless the stage list is the lobby's view, restores the theme map). Its
// advert button (ADSGoldASK) hides itself for the rest of the visit, asks
// the advert bridge for a shop advert (reward code 1) and holds the lobby's
// bonus time, which keeps the settings away. Only an advert watched to the
// end reaches AdsGold: 1 more in "BuyedAdsGoldGetCount", 1200 gold saved,
// the gold icon and "+ 1200 GOLD!" shown for a second with the window's
// gold label refreshed (the lobby's follows the gold by itself), then the bonus time ends. A skipped or failed advert, or one
// that was not ready after all, pays nothing and leaves the button hidden
// for the visit, but ends the bonus time at once (AdsGoldRefused): the
// settings are never lost for the rest of a visit. The button is offered
// only while an advert is ready to be shown.
//
// The first time the window shows, half a second later, it asks the games
// bridge for achievement 4 (ninja 4, whom every player owns from the start)
// unless the profile has it recorded.
//
// Traces "popup ShopManager" each time the window shows.
#include <string>
#include <vector>

#include "links/service_links.h"
#include "platform/object.h"
#include "platform/seq.h"

namespace vz {

class Label;

class ShopManager : public Component, public ShopGoldLink {
  VZ_COMPONENT(ShopManager)
 public:
  static constexpr int kAdvertGold = 1200;
  static constexpr int kRewardCode = 1;
  // Ninja 4 is owned from the start; its achievement is the shop's to report.
  static constexpr int kOwnedNinjaAchievement = 4;
  // After the window first shows.
  static constexpr double kAchieveWait = 0.5;
  static constexpr double kMessageTime = 1.0;
  static constexpr const char* kDoneText = "+ 1200 GOLD!";

  GameObject* ShopGUI = nullptr;           // the window
  GameObject* AdsGoldGetButton = nullptr;  // the advert-gold offer's button
  GameObject* DoneMessageGUI = nullptr;    // the reward message pop-up
  std::vector<GameObject*> GetIcon;        // reward icons; 0 is the advert gold's
  Label* GetText = nullptr;                // the reward message's text
  Label* MnCountText = nullptr;            // the window's own gold count (optional)

  void OpenShopGUI();
  void CloseShopGUI();
  void ADSGoldASK();
  void AdsGold() override;
  void AdsGoldRefused() override;

  void OnStart() override;
  void OnShow() override;
  void OnHide() override;
  void OnUpdate() override;

  static void Describe(TypeBuilder<ShopManager>& t);

 private:
  bool Offered() const;
  Seq AchieveCheck();
  Seq DoneMessage();
  void ShowGold();
  bool asked_ = false;           // the visit's advert has been asked for
  bool messageShowing_ = false;  // between the payout and the message's end
};

}  // namespace vz
