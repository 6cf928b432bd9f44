/*
 * Carries one advert offer from showing to payment: OnShow arms the button, ADSGoldASK sends the
 * request through AdvertLink, and AdsGold pays into the profile and the save. asked_ is cleared in
 * OnShow alone, so an advert that pays nothing leaves no second try until the box is shown again.
 */
#include "lobby/gold_bonus_get.h"

#include <string>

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

void GoldBonusGet::OnShow() {
  Trace("gold-box", "offer");
  Trace("popup", "GoldBonusGet");
  Show(AdsGoldGetButton, true);
  Show(DoneMessageGUI, false);
  asked_ = false;
}

void GoldBonusGet::ADSGoldASK() {
  Show(AdsGoldGetButton, false);
  // One box, one advert: a second ask (two taps inside a frame) is dropped.
  if (asked_) return;
  asked_ = true;
  Link<AdvertLink>(scene()).ShowRewardedAd(kRewardCode);
}

void GoldBonusGet::AdsGold() {
  auto* p = scene().Single<VarkoDataCheck>();
  if (!p) {
    LogError("GoldBonusGet: no profile in the scene; the advert gold cannot be paid");
    return;
  }
  // Stays open to the end of the method, so the count, the play time and whatever GoldCount writes
  // belong to one change.
  PrefsStore::Batch change(engine().prefs);
  // The count stops at kMostCount, but the gold below is paid regardless.
  if (p->BuyedAdsGoldGetCount < kMostCount) p->BuyedAdsGoldGetCount += 1;
  p->GoldAdsBoxTime = 0;
  WriteKey(engine().prefs, keys::BuyedAdsGoldGetCount, p->BuyedAdsGoldGetCount);
  WriteKey(engine().prefs, keys::GoldAdsBoxTime, 0.0f);
  p->GoldCount(kAdvertGold);
  // The box may have been closed before the advert ended; the gold is paid
  // all the same and the message waits for nobody.
  if (gameObject->activeInHierarchy()) StartSequence(DoneMessage());
}

void GoldBonusGet::Close() { gameObject->SetActive(false); }

Seq GoldBonusGet::DoneMessage() {
  // Built as the sequence starts, after AdsGold has paid: an MNCount of 1500 reads "X 1500".
  if (auto* p = scene().Single<VarkoDataCheck>(); p && MnCountText)
    MnCountText->Text = "X " + std::to_string(p->MNCount);
  Show(DoneMessageGUI, true);
  co_await Wait(kMessageTime);
  Show(DoneMessageGUI, false);
}

void GoldBonusGet::Describe(TypeBuilder<GoldBonusGet>& t) {
  t.NeedsSingle<VarkoDataCheck>();
  t.Provides<GoldBoxLink>().Needs<AdvertLink>();
  t.Field("AdsGoldGetButton", &GoldBonusGet::AdsGoldGetButton)
      .Field("DoneMessageGUI", &GoldBonusGet::DoneMessageGUI)
      .Field("MnCountText", &GoldBonusGet::MnCountText);
  t.Op("ADSGoldASK", &GoldBonusGet::ADSGoldASK)
      .Op("AdsGold", &GoldBonusGet::AdsGold)
      .Op("Close", &GoldBonusGet::Close);
}

VZ_REGISTER(GoldBonusGet)

}  // namespace vz
