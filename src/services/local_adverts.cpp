/*
 * Plays the part of an advert service with a small state: started, showing, and the time the next
 * advert is ready. Initialize must come before Show, and a shown advert blocks further ones until
 * its outcome reaches the closed callback, which starts the next load and posts the result.
 */
#include "services/local_adverts.h"

#include <utility>

#include "platform/log.h"

namespace vz {

LocalAdverts::LocalAdverts(Services& services, Mode mode, std::function<double()> now, Player play)
    : services_(services), mode_(mode), now_(std::move(now)), play_(std::move(play)) {}

void LocalAdverts::Initialize(const std::string& gameId, bool testMode) {
  if (mode_ == Mode::None) return;
  initialized_ = true;
  // Started at 10.0, IsReady first answers true at 11.0.
  readyAt_ = now_() + kLoadSeconds;
  LogDebug("adverts: started for " + gameId + (testMode ? " (test mode)" : ""));
}

bool LocalAdverts::IsReady(const std::string& placement) {
  return initialized_ && !showing_ && placement == "rewardedVideo" && now_() >= readyAt_;
}

void LocalAdverts::Show(const std::string& placement, std::function<void(AdResult)> done) {
  if (!IsReady(placement)) return;  // nothing to show: nothing is reported
  showing_ = true;
  // Captures this, so the service must outlive the player's call; until that call showing_ stays
  // true and IsReady false.
  auto closed = [this, done = std::move(done)](AdResult r) {
    showing_ = false;
    readyAt_ = now_() + kLoadSeconds;  // the next one loads now
    // Reported after the advert has closed, at the start of a frame.
    services_.Post([done, r] { done(r); });
  };
  switch (mode_) {
    case Mode::Fail: closed(AdResult::Failed); break;
    case Mode::Skip: closed(AdResult::Skipped); break;
    case Mode::Finish: closed(AdResult::Finished); break;
    case Mode::Ready:
      if (play_) play_(std::move(closed));
      else closed(AdResult::Failed);
      break;
    case Mode::None: break;
  }
}

}  // namespace vz
