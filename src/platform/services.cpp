#include "platform/services.h"

#include <memory>
#include <utility>

#include "platform/trace.h"

namespace vz {
namespace {

void Called(const std::string& what) { Trace("service", what + " (stand-in)"); }

class StandInAdverts final : public Adverts {
 public:
  bool Supported() override { return false; }
  bool Initialized() override { return false; }
  void Initialize(const std::string& gameId, bool testMode) override {
    Called("Adverts.Initialize " + gameId + (testMode ? " test" : ""));
  }
  bool IsReady(const std::string&) override { return false; }
  // Never ready, so never asked; an advert that cannot play delivers nothing.
  void Show(const std::string& placement, std::function<void(AdResult)>) override { Called("Adverts.Show " + placement); }
};

class StandInGames final : public GamesService {
 public:
  bool IsConnected() override { return false; }
  void Connect() override { Called("GamesService.Connect"); }
  void Disconnect() override { Called("GamesService.Disconnect"); }
  void UnlockAchievement(const std::string& id) override { Called("GamesService.UnlockAchievement " + id); }
  void SubmitScore(const std::string& board, std::int64_t score) override {
    Called("GamesService.SubmitScore " + board + " " + std::to_string(score));
  }
  void ShowAchievements() override { Called("GamesService.ShowAchievements"); }
  void ShowLeaderboards() override { Called("GamesService.ShowLeaderboards"); }
};

class StandInShare final : public ShareSheet {
 public:
  void Share(const Picture& p, const std::string& caption, const std::string&) override {
    Called("ShareSheet.Share " + std::to_string(p.w) + "x" + std::to_string(p.h) + " " + caption);
  }
};

class StandInAnalytics final : public Analytics {
 public:
  void Initialize() override { Called("Analytics.Initialize"); }
  void StartSession() override { Called("Analytics.StartSession"); }
  void EndSession() override { Called("Analytics.EndSession"); }
  void FirstTime(const std::string& e) override { Called("Analytics.FirstTime " + e); }
  void Retention(const std::string& e) override { Called("Analytics.Retention " + e); }
};

}  // namespace

// Nothing is drawn, so the picture is empty; it still arrives, so that a
// sequence waiting for it goes on.
class StandInCapture final : public Capture {
 public:
  explicit StandInCapture(Services& s) : services_(s) {}
  void CaptureScreen(int w, int h, std::function<void(const Picture&)> done) override {
    Called("Capture.CaptureScreen " + std::to_string(w) + "x" + std::to_string(h));
    // Posted instead of called here, so `done` does not run inside the caller's own CaptureScreen
    // call but in a later Drain.
    services_.Post([done = std::move(done)] { done(Picture{}); });
  }
  std::string Failure() const override { return "this build has no screen capture"; }

 private:
  Services& services_;
};

class StandInUrl final : public UrlOpener {
 public:
  void Open(const std::string& url) override { Called("OpenUrl " + url); }
};

class StandInQuit final : public AppQuit {
 public:
  void Quit() override {}
};

namespace {

StandInAdverts g_adverts;
StandInGames g_games;
StandInShare g_share;
StandInAnalytics g_analytics;
StandInUrl g_url;
StandInQuit g_quit;

}  // namespace

Services::Services() : standInCapture_(std::make_unique<StandInCapture>(*this)) { UseStandIns(); }

// The entries are plain pointers that own nothing. Whatever was installed is dropped from the
// table, not destroyed.
void Services::UseStandIns() {
  adverts = &g_adverts;
  games = &g_games;
  share = &g_share;
  analytics = &g_analytics;
  capture = standInCapture_.get();
  openUrl = &g_url;
  quit = &g_quit;
}

// Defined here because the unique_ptr's deleter needs the complete StandInCapture, which the
// header only declares.
Services::~Services() = default;

void Services::Post(std::function<void()> f) {
  std::lock_guard lock(mutex_);
  posted_.push_back(std::move(f));
}

void Services::Drain() {
  {
    std::lock_guard lock(mutex_);
    if (posted_.empty()) return;
    // The swap leaves posted_ empty and lets the calls below run without the lock. Holding it
    // would deadlock as soon as one of them called Post, since the mutex is not recursive.
    running_.swap(posted_);
  }
  // What runs may post again; that waits for the next frame.
  for (auto& f : running_) f();
  // Destroys the callbacks with all they captured, and leaves running_ empty for the next swap.
  running_.clear();
}

}  // namespace vz
