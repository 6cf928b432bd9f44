#pragma once
// Our own rewarded adverts: full-screen adverts for the game itself, played
// by the game (the player is an overlay scene, see AdvertPlayer). After it
// is started the service loads an advert for a short while; it is then
// ready until one is shown, and the next loads after that one has closed.
// The outcome of a shown advert is reported once, after it has closed, on
// the main thread.
//
// The runner's --ads picks the mode: Ready (the player; headless too, on
// the virtual clock), None (never ready), or Fail / Skip / Finish (ready,
// and every advert shown closes at once with that outcome).
#include <functional>

#include "platform/services.h"

namespace vz {

class LocalAdverts final : public Adverts {
 public:
  enum class Mode { Ready, None, Fail, Skip, Finish };
  // Seconds an advert takes to load (of `now`, the run's unscaled clock).
  static constexpr double kLoadSeconds = 1.0;

  // `play` shows one advert and calls its argument once with the outcome,
  // after the advert has closed.
  using Player = std::function<void(std::function<void(AdResult)> closed)>;
  LocalAdverts(Services& services, Mode mode, std::function<double()> now, Player play);

  bool Supported() override { return mode_ != Mode::None; }
  bool Initialized() override { return initialized_; }
  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsReady(const std::string& placement) override;
  void Show(const std::string& placement, std::function<void(AdResult)> done) override;

 private:
  Services& services_;
  Mode mode_;
  std::function<double()> now_;
  Player play_;
  bool initialized_ = false;
  bool showing_ = false;
  double readyAt_ = 0;
};

}  // namespace vz
