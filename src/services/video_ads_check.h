#pragma once
// The one bridge between the game and the rewarded-advert service: starts
// the service, notes when an advert is ready, shows one on request and,
// when it was watched to the end, counts the view and pays the reward of
// the request: 0 the continue, 1 the shop's gold, 2 the gold box. Every
// advert goes through the placement "rewardedVideo".
//
// VideoADSReady becomes true at the first frame with an advert ready and is
// never set back in the scene: the offers that depend on it were built
// around that promise. The result of an advert arrives once, on the main
// thread, after it has closed, and always pays the last request made.
#include <memory>
#include <string>
#include <vector>

#include "links/service_links.h"
#include "links/stage_links.h"
#include "platform/object.h"
#include "platform/services.h"

namespace vz {

class VideoAdsCheck : public Component, public AdvertLink {
  VZ_COMPONENT(VideoAdsCheck)
 public:
  static constexpr const char* kPlacement = "rewardedVideo";

  std::vector<std::string> GameId;  // from the build's settings
  bool TestMode = false;            // from the build's settings
  bool _videoADSReady = false;
  int ADSNo = 0;

  void ShowRewardedAd(int no) override;
  bool VideoADSReady() const override { return _videoADSReady; }
  bool AdvertReadyNow() const override;
  void HandleShowResult(AdResult result);

  void OnCreate() override;
  void OnUpdate() override;
  ~VideoAdsCheck() override;

  static void Describe(TypeBuilder<VideoAdsCheck>& t);

 private:
  // Results of adverts shown from this scene find it gone after a scene
  // change; they are then dropped.
  std::shared_ptr<VideoAdsCheck*> self_ = std::make_shared<VideoAdsCheck*>(this);
};

// The trace word of an advert's outcome: "finished", "skipped", "failed".
const char* AdResultName(AdResult r);

}  // namespace vz
