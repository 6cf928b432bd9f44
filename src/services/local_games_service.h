#pragma once
// Our own games service: achievements and leaderboards kept on the
// player's machine in their own SQLite file (games-service.sqlite3 in the
// data folder, apart from the save), with a connection state as an online
// service has one. Unlocking or submitting while not connected does
// nothing, as the online service would refuse it; the bridge
// (GPGSManager) asks for a connection first.
//
// Modes: Auto connects when asked (the title's login, or the runner at the
// start of a scene entered directly); Online is connected from the start;
// Offline never connects, so every call is a failed connection attempt.
//
// A file that is damaged or not ours (an SQLite file of another program) is
// moved aside and reported, and a fresh one started. A file that cannot be
// opened for now (a full disk) is left where it is: the service keeps what
// it gets in an in-memory database and opens the file again later (at most
// once a second as it records, and when it closes), moving what it kept
// into it.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/services.h"

struct sqlite3;

namespace vz {

class LocalGamesService final : public GamesService {
 public:
  enum class Mode { Auto, Online, Offline };
  LocalGamesService(const std::string& file, Mode mode);
  ~LocalGamesService() override;
  LocalGamesService(const LocalGamesService&) = delete;
  LocalGamesService& operator=(const LocalGamesService&) = delete;

  bool IsConnected() override { return connected_; }
  void Connect() override;
  void Disconnect() override;
  // The first unlock of an identifier is kept with its date; repeats are
  // ignored.
  void UnlockAchievement(const std::string& id) override;
  bool LastUnlockRecorded() const override { return lastUnlockRecorded_; }
  // Every submission is kept with its date; the screens show the best.
  void SubmitScore(const std::string& leaderboard, std::int64_t score) override;
  void ShowAchievements() override;
  void ShowLeaderboards() override;

  struct Unlock {
    std::string id;
    std::string at;  // "YYYY-MM-DD HH:MM" local time
  };
  struct Score {
    std::int64_t score;
    std::string at;
  };
  std::vector<Unlock> Unlocked() const;
  // The best `n` scores of a leaderboard, best first (ties: earliest first).
  std::vector<Score> Best(const std::string& leaderboard, int n) const;

  // The game draws the service's two screens; these open them.
  std::function<void()> onShowAchievements;
  std::function<void()> onShowLeaderboards;

 private:
  enum class FileState { Ok, Damaged, Busy };
  static FileState OpenFile(const std::string& file, sqlite3** out, std::string& error);
  void RetryFile(bool now);

  Mode mode_;
  std::string retryFile_;  // the file to open once it can be
  std::chrono::steady_clock::time_point lastAttempt_{};
  bool connected_ = false;
  bool lastUnlockRecorded_ = true;
  sqlite3* db_ = nullptr;
};

}  // namespace vz
