#include "services/video_ads_check.h"

#include <string>

#include "platform/engine.h"
#include "platform/prefs_store.h"
#include "platform/log.h"
#include "platform/trace.h"
#include "profile/varko_data_check.h"
#include "services/build_settings.h"

namespace vz {

VZ_REGISTER(VideoAdsCheck)

const char* AdResultName(AdResult r) {
  switch (r) {
    case AdResult::Finished: return "finished";
    case AdResult::Skipped: return "skipped";
    case AdResult::Failed: break;
  }
  return "failed";
}

VideoAdsCheck::~VideoAdsCheck() { *self_ = nullptr; }

void VideoAdsCheck::OnCreate() {
  GameId.assign(build::kAdsGameIds.begin(), build::kAdsGameIds.end());
  TestMode = build::kAdsTestMode;
  Adverts& ads = *engine().services.adverts;
  // A later scene finds the service already started and leaves it alone.
  if (ads.Supported() && !ads.Initialized()) ads.Initialize(GameId[0], TestMode);
}

void VideoAdsCheck::OnUpdate() {
  if (_videoADSReady || !engine().services.adverts->IsReady(kPlacement)) return;
  _videoADSReady = true;
  Trace("ads", "ready");
}

bool VideoAdsCheck::AdvertReadyNow() const { return engine().services.adverts->IsReady(kPlacement); }

void VideoAdsCheck::ShowRewardedAd(int no) {
  ADSNo = no;
  Adverts& ads = *engine().services.adverts;
  if (!ads.IsReady(kPlacement)) {
    LogDebug("VideoAdsCheck: no advert ready for request " + std::to_string(no));
    // The continue offer has already hidden itself: without this word the
    // stage would wait for a reward that never comes.
    if (no == 0) Link<ContinueRewardLink>(scene()).ContinueRefused();
    if (no == 1) Link<ShopGoldLink>(scene()).AdsGoldRefused();
    return;
  }
  Trace("ads", "show " + std::to_string(no));
  ads.Show(kPlacement, [self = self_](AdResult r) {
    if (*self) (*self)->HandleShowResult(r);
  });
}

void VideoAdsCheck::HandleShowResult(AdResult result) {
  Trace("ads", std::string("result ") + AdResultName(result));
  if (result != AdResult::Finished) {
    // Nothing is paid and nothing counted. The continue has a stage waiting
    // on it, the shop the lobby's settings button it holds; the gold box
    // just keeps its button hidden.
    if (ADSNo == 0) Link<ContinueRewardLink>(scene()).ContinueRefused();
    if (ADSNo == 1) Link<ShopGoldLink>(scene()).AdsGoldRefused();
    return;
  }
  // The view and what it pays are one change.
  PrefsStore::Batch change(engine().prefs);
  if (auto* p = scene().Single<VarkoDataCheck>()) p->ADSViewCounting();
  switch (ADSNo) {
    case 0:
      Link<StageFlowLink>(scene()).AdvertWatched();
      Link<ContinueRewardLink>(scene()).ContinueResult();
      break;
    case 1: Link<ShopGoldLink>(scene()).AdsGold(); break;
    case 2: Link<GoldBoxLink>(scene()).AdsGold(); break;
    default: LogError("VideoAdsCheck: reward code " + std::to_string(ADSNo) + " pays nothing"); break;
  }
}

void VideoAdsCheck::Describe(TypeBuilder<VideoAdsCheck>& t) {
  t.NeedsSingle<VarkoDataCheck>();
  t.Single();
  // Which rewards a scene can pay is the scene's: the play scene has the
  // continue and the gold box, the lobby the shop.
  using Need = TypeBuilder<VideoAdsCheck>::Need;
  t.Provides<AdvertLink>()
      .Needs<StageFlowLink>(Need::Optional)
      .Needs<ContinueRewardLink>(Need::Optional)
      .Needs<ShopGoldLink>(Need::Optional)
      .Needs<GoldBoxLink>(Need::Optional);
  t.Field("VideoADSReady", &VideoAdsCheck::_videoADSReady).Field("ADSNo", &VideoAdsCheck::ADSNo);
  t.Op("ShowRewardedAd", &VideoAdsCheck::ShowRewardedAd);
}

}  // namespace vz
