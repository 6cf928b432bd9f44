#include "lobby/shop_manager.h"

#include <string>

#include "links/lobby_links.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object_ops.h"
#include "platform/prefs_store.h"
#include "platform/scene.h"
#include "platform/trace.h"
#include "platform/ui.h"
#include "profile/varko_data_check.h"
#include "profile/save_keys.h"

namespace vz {

void ShopManager::OnStart() { StartSequence(AchieveCheck()); }

Seq ShopManager::AchieveCheck() {
  co_await Wait(kAchieveWait);
  auto* p = scene().Single<VarkoDataCheck>();
  if (p && p->AchieveDone[kOwnedNinjaAchievement] == 1) co_return;
  Link<GamesServiceLink>(scene()).Achieve(kOwnedNinjaAchievement);
}

void ShopManager::OnShow() {
  Trace("popup", "ShopManager");
  // The offer is once a visit, and only while an advert is there to watch:
  // a window shown again keeps its button gone.
  Show(AdsGoldGetButton, Offered());
  Show(DoneMessageGUI, messageShowing_);
  ShowGold();
}

void ShopManager::OnHide() {
  // Sequences end with the window; a reward message cut short still has to
  // give the settings back. The message itself is hidden when the window
  // shows again: hiding a child here, while the window's hiding walks down
  // to it, would leave its components believing they are still shown.
  if (!messageShowing_) return;
  messageShowing_ = false;
  Link<LobbyLink>(scene()).SetIsBonusTime(false);
}

bool ShopManager::Offered() const { return !asked_ && Link<AdvertLink>(scene()).AdvertReadyNow(); }

void ShopManager::OnUpdate() {
  // An advert that finishes loading while the window is open is offered then.
  const bool offered = Offered();
  if (AdsGoldGetButton && AdsGoldGetButton->activeSelf() != offered) Show(AdsGoldGetButton, offered);
}

void ShopManager::AdsGoldRefused() {
  // Nothing is paid; the settings button the request held is free again.
  Link<LobbyLink>(scene()).SetIsBonusTime(false);
}

void ShopManager::OpenShopGUI() {
  LobbyLink& lobby = Link<LobbyLink>(scene());
  lobby.SetIsPopUp(true);
  lobby.OffBlackHoleEffect();
  Show(ShopGUI, true);
}

void ShopManager::CloseShopGUI() {
  LobbyLink& lobby = Link<LobbyLink>(scene());
  lobby.SetIsPopUp(false);
  if (lobby.OpenMissionListGUI() == 0) lobby.ThemeCheck();
  Show(ShopGUI, false);
}

void ShopManager::ADSGoldASK() {
  Show(AdsGoldGetButton, false);
  // Two taps inside a frame ask once.
  if (asked_) return;
  asked_ = true;
  Link<AdvertLink>(scene()).ShowRewardedAd(kRewardCode);
  Link<LobbyLink>(scene()).SetIsBonusTime(true);
}

void ShopManager::AdsGold() {
  auto* p = scene().Single<VarkoDataCheck>();
  if (!p) {
    LogError("ShopManager: no profile in the scene; the advert gold cannot be paid");
    return;
  }
  // The count and the gold it counts are one change.
  PrefsStore::Batch change(engine().prefs);
  if (p->BuyedAdsGoldGetCount < kMostCount) p->BuyedAdsGoldGetCount += 1;
  WriteKey(engine().prefs, keys::BuyedAdsGoldGetCount, p->BuyedAdsGoldGetCount);
  p->GoldCount(kAdvertGold);
  for (GameObject* icon : GetIcon) Show(icon, false);
  if (!GetIcon.empty()) Show(GetIcon[0], true);
  if (GetText) GetText->Text = kDoneText;
  // Closed while the advert played (the back key): paid all the same, and
  // nobody is there to read the message.
  if (gameObject->activeInHierarchy()) {
    messageShowing_ = true;
    StartSequence(DoneMessage());
    return;
  }
  Link<LobbyLink>(scene()).SetIsBonusTime(false);
}

Seq ShopManager::DoneMessage() {
  ShowGold();
  Show(DoneMessageGUI, true);
  co_await Wait(kMessageTime);
  messageShowing_ = false;
  Show(DoneMessageGUI, false);
  Link<LobbyLink>(scene()).SetIsBonusTime(false);
}

void ShopManager::ShowGold() {
  if (!MnCountText) return;
  if (auto* p = scene().Single<VarkoDataCheck>()) MnCountText->Text = std::to_string(p->MNCount);
}

void ShopManager::Describe(TypeBuilder<ShopManager>& t) {
  t.NeedsSingle<VarkoDataCheck>();
  t.Provides<ShopGoldLink>().Needs<LobbyLink>().Needs<AdvertLink>().Needs<GamesServiceLink>();
  t.Field("ShopGUI", &ShopManager::ShopGUI).Required()
      .Field("AdsGoldGetButton", &ShopManager::AdsGoldGetButton).Required()
      .Field("DoneMessageGUI", &ShopManager::DoneMessageGUI).Required()
      .Field("GetIcon", &ShopManager::GetIcon).Required()
      .Field("GetText", &ShopManager::GetText).Required()
      .Field("MnCountText", &ShopManager::MnCountText);
  t.Op("OpenShopGUI", &ShopManager::OpenShopGUI)
      .Op("CloseShopGUI", &ShopManager::CloseShopGUI)
      .Op("ADSGoldASK", &ShopManager::ADSGoldASK)
      .Op("AdsGold", &ShopManager::AdsGold)
      .Op("AdsGoldRefused", &ShopManager::AdsGoldRefused);
}

VZ_REGISTER(ShopManager)

}  // namespace vz
