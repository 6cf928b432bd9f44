#pragma once
// What the game asks of the platform beyond the backend (backend.h): the
// rewarded adverts, the online games service, the share sheet, analytics,
// screen capture, opening a link and quitting. The runner fills this table
// at start-up; an entry left empty is its stand-in, which traces the call
// ("service NAME.OP ARGS") and does nothing: no advert is ever ready, the
// games service is never connected, nothing is shared or sent.
//
// Calls are made on the main thread. A service whose work ends later hands
// its result back through Post; the engine runs what was posted at the start
// of the next frame, before anything of the scene, so results always arrive
// on the main thread at one fixed point of the frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/picture.h"

namespace vz {

enum class AdResult { Failed, Skipped, Finished };

class Adverts {
 public:
  virtual ~Adverts() = default;
  virtual bool Supported() = 0;
  virtual bool Initialized() = 0;
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool IsReady(const std::string& placement) = 0;
  // `done` runs once, after the advert has closed (through Post).
  virtual void Show(const std::string& placement, std::function<void(AdResult)> done) = 0;
};

class GamesService {
 public:
  virtual ~GamesService() = default;
  virtual bool IsConnected() = 0;
  virtual void Connect() = 0;  // an attempt; IsConnected tells later
  virtual void Disconnect() = 0;
  virtual void UnlockAchievement(const std::string& id) = 0;
  // Whether the last unlock was recorded by the service (a service that
  // cannot tell says it was).
  virtual bool LastUnlockRecorded() const { return true; }
  virtual void SubmitScore(const std::string& leaderboard, std::int64_t score) = 0;
  virtual void ShowAchievements() = 0;
  virtual void ShowLeaderboards() = 0;
};

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  // Nothing comes back: a cancelled share looks like a finished one.
  virtual void Share(const Picture& picture, const std::string& caption, const std::string& message) = 0;
};

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void Initialize() = 0;
  virtual void StartSession() = 0;
  virtual void EndSession() = 0;
  virtual void FirstTime(const std::string& event) = 0;
  virtual void Retention(const std::string& event) = 0;
};

class Capture {
 public:
  virtual ~Capture() = default;
  // Why the last picture came back empty.
  virtual std::string Failure() const { return "the capture gave no picture"; }
  // The whole screen as drawn in the next frame, stretched to w x h, handed
  // to `done` (through Post); an empty picture when nothing is drawn (the
  // windowless headless run).
  virtual void CaptureScreen(int w, int h, std::function<void(const Picture&)> done) = 0;
};

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual void Open(const std::string& url) = 0;
};

class AppQuit {
 public:
  virtual ~AppQuit() = default;
  // The platform's part of quitting (closing the window); the engine stops
  // its loop itself.
  virtual void Quit() = 0;
};

class StandInCapture;

class Services {
 public:
  Services();
  ~Services();
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;
  // The entries; never null (the stand-ins when nothing else was set).
  Adverts* adverts = nullptr;
  GamesService* games = nullptr;
  ShareSheet* share = nullptr;
  Analytics* analytics = nullptr;
  Capture* capture = nullptr;
  UrlOpener* openUrl = nullptr;
  AppQuit* quit = nullptr;

  // Puts the stand-ins back (before the services set are destroyed).
  void UseStandIns();

  // Any thread: queues `f` for the main thread.
  void Post(std::function<void()> f);
  // Main thread, once a frame: runs what was posted until now, in order.
  void Drain();

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> posted_;
  std::vector<std::function<void()>> running_;
  std::unique_ptr<StandInCapture> standInCapture_;
};

}  // namespace vz
