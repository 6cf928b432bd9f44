#pragma once
// The links to the service bridges (src/services/): the components of a
// scene that stand between the game and the platform's advert and games
// services. See link.h for how a link is provided and found; the platform
// services themselves are the table of platform/services.h.

#include "links/link.h"

namespace vz {

// The rewarded-advert bridge.
class AdvertLink {
 public:
  static constexpr const char* kLinkName = "AdvertLink";
  static constexpr const char* kProvider = "VideoAdsCheck";
  // Reward codes: 0 the continue, 1 the shop's gold, 2 the gold box.
  virtual void ShowRewardedAd(int no) = 0;
  // True once an advert of the placement has been ready in this scene.
  virtual bool VideoADSReady() const = 0;
  // Whether an advert could be shown this moment.
  virtual bool AdvertReadyNow() const = 0;
  class StandIn;

 protected:
  ~AdvertLink() = default;
};

// The online games bridge (records to the leaderboards, achievements).
class GamesServiceLink {
 public:
  static constexpr const char* kLinkName = "GamesServiceLink";
  static constexpr const char* kProvider = "GPGSManager";
  virtual void Achieve(int no) = 0;
  virtual void SetLeaderBoardScore(int no, long value) = 0;
  // Whether the service is connected now; asking starts no connection
  // attempt (the boss results unlock only when it is, and record anyway).
  virtual bool IsConnected() const = 0;
  // The service's own leaderboard screen (the result screen's button).
  virtual void OpenLeaderBoard() = 0;
  class StandIn;

 protected:
  ~GamesServiceLink() = default;
};

// The games service's boards as the lobby opens them, and its catch-up of
// achievements earned while offline. Like the other calls, each is a
// connection attempt instead when the service is not connected (the
// catch-up then does nothing: it is no request of the player's).
class GamesBoardsLink {
 public:
  static constexpr const char* kLinkName = "GamesBoardsLink";
  static constexpr const char* kProvider = "GPGSManager";
  virtual void ShowAchievementBoard() = 0;
  // Sends every achievement the profile has recorded again.
  virtual void AllAchieveCheck() = 0;
  class StandIn;

 protected:
  ~GamesBoardsLink() = default;
};

// What a watched advert pays, by reward code: 0 revives the hero (the
// continue offer), 1 and 2 pay gold (the shop, the gold box).
class ContinueRewardLink {
 public:
  static constexpr const char* kLinkName = "ContinueRewardLink";
  static constexpr const char* kProvider = "Continue2GUI";
  // The continue advert was watched to the end: the hero is revived.
  virtual void ContinueResult() = 0;
  // The continue advert was skipped, failed or could not be shown: no
  // reward comes, the offer is already hidden, so the stage ends as if the
  // countdown had run out.
  virtual void ContinueRefused() = 0;
  class StandIn;

 protected:
  ~ContinueRewardLink() = default;
};

class ShopGoldLink {
 public:
  static constexpr const char* kLinkName = "ShopGoldLink";
  static constexpr const char* kProvider = "ShopManager";
  virtual void AdsGold() = 0;
  // The shop's advert ended without paying: skipped, failed, or none was
  // ready when it was asked for.
  virtual void AdsGoldRefused() = 0;
  class StandIn;

 protected:
  ~ShopGoldLink() = default;
};

class GoldBoxLink {
 public:
  static constexpr const char* kLinkName = "GoldBoxLink";
  static constexpr const char* kProvider = "GoldBonusGet";
  virtual void AdsGold() = 0;
  class StandIn;

 protected:
  ~GoldBoxLink() = default;
};

class ContinueRewardLink::StandIn final : public ContinueRewardLink, LinkStandIn {
 public:
  using LinkStandIn::LinkStandIn;
  void ContinueResult() override { Missing("ContinueRewardLink.ContinueResult"); }
  void ContinueRefused() override { Missing("ContinueRewardLink.ContinueRefused"); }
};

class ShopGoldLink::StandIn final : public ShopGoldLink, LinkStandIn {
 public:
  using LinkStandIn::LinkStandIn;
  void AdsGold() override { Missing("ShopGoldLink.AdsGold"); }
  void AdsGoldRefused() override { Missing("ShopGoldLink.AdsGoldRefused"); }
};

class GoldBoxLink::StandIn final : public GoldBoxLink, LinkStandIn {
 public:
  using LinkStandIn::LinkStandIn;
  void AdsGold() override { Missing("GoldBoxLink.AdsGold"); }
};

// Without a bridge no advert is ever ready and nothing reaches the service.
class AdvertLink::StandIn final : public AdvertLink, LinkStandIn {
 public:
  using LinkStandIn::LinkStandIn;
  void ShowRewardedAd(int) override { Missing("AdvertLink.ShowRewardedAd"); }
  bool VideoADSReady() const override {
    Missing("AdvertLink.VideoADSReady");
    return false;
  }
  bool AdvertReadyNow() const override {
    Missing("AdvertLink.AdvertReadyNow");
    return false;
  }
};

class GamesServiceLink::StandIn final : public GamesServiceLink, LinkStandIn {
 public:
  using LinkStandIn::LinkStandIn;
  void Achieve(int) override { Missing("GamesServiceLink.Achieve"); }
  void SetLeaderBoardScore(int, long) override { Missing("GamesServiceLink.SetLeaderBoardScore"); }
  bool IsConnected() const override {
    Missing("GamesServiceLink.IsConnected");
    return false;
  }
  void OpenLeaderBoard() override { Missing("GamesServiceLink.OpenLeaderBoard"); }
};

class GamesBoardsLink::StandIn final : public GamesBoardsLink, LinkStandIn {
 public:
  using LinkStandIn::LinkStandIn;
  void ShowAchievementBoard() override { Missing("GamesBoardsLink.ShowAchievementBoard"); }
  void AllAchieveCheck() override { Missing("GamesBoardsLink.AllAchieveCheck"); }
};

}  // namespace vz
