#include "services/local_games_service.h"

#include <sqlite3.h>

#include <ctime>

#include "platform/log.h"
#include "platform/prefs_store.h"
#include "platform/trace.h"

namespace vz {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS vz_achievements(id TEXT PRIMARY KEY, unlocked_at TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS vz_scores(leaderboard TEXT NOT NULL, score INTEGER NOT NULL, at TEXT NOT NULL);";

std::string LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &tm);
  return buf;
}

// Runs one statement with text and integer parameters, row by row.
bool Run(sqlite3* db, const char* sql, const std::vector<std::string>& text, std::int64_t number,
         const std::function<void(sqlite3_stmt*)>& row = {}) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return false;
  int i = 1;
  for (const auto& t : text) sqlite3_bind_text(st, i++, t.c_str(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
  if (sqlite3_bind_parameter_count(st) >= i) sqlite3_bind_int64(st, i, number);
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW)
    if (row) row(st);
  sqlite3_finalize(st);
  return rc == SQLITE_DONE;
}

std::string Column(sqlite3_stmt* st, int c) {
  const unsigned char* t = sqlite3_column_text(st, c);
  return t ? reinterpret_cast<const char*>(t) : "";
}

}  // namespace

LocalGamesService::LocalGamesService(const std::string& file, Mode mode) : mode_(mode) {
  std::string error;
  if (OpenFile(file, error)) {
    connected_ = mode_ == Mode::Online;
    return;
  }
  // Damaged or not ours: moved aside, never written over.
  std::string moveError;
  const std::string aside = MoveStoreAside(file, &moveError);
  if (!aside.empty()) {
    LogError("games service: " + file + " is unreadable (" + error + "); moved aside to " + aside);
    if (OpenFile(file, error)) {
      connected_ = mode_ == Mode::Online;
      return;
    }
  }
  LogError("games service: cannot use " + file + " (" + (aside.empty() && !moveError.empty() ? moveError : error) +
           "); achievements and scores of this run are kept in memory only");
  OpenFile(":memory:", error);
  connected_ = mode_ == Mode::Online;
}

LocalGamesService::~LocalGamesService() {
  if (db_) sqlite3_close(db_);
}

bool LocalGamesService::OpenFile(const std::string& file, std::string& error) {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    error = db ? sqlite3_errmsg(db) : "cannot open";
    sqlite3_close(db);
    return false;
  }
  sqlite3_busy_timeout(db, 200);
  char* msg = nullptr;
  // A file that is not a database, or a database of something else, fails
  // here (the schema asks for our own tables and leaves others alone).
  const bool ok = sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, &msg) == SQLITE_OK &&
                  sqlite3_exec(db, kSchema, nullptr, nullptr, &msg) == SQLITE_OK;
  if (!ok) {
    error = msg ? msg : sqlite3_errmsg(db);
    sqlite3_free(msg);
    sqlite3_close(db);
    return false;
  }
  db_ = db;
  return true;
}

void LocalGamesService::Connect() {
  if (mode_ == Mode::Offline) {
    Trace("games", "connect failed (offline)");
    return;
  }
  if (!connected_) Trace("games", "connected");
  connected_ = true;
}

void LocalGamesService::Disconnect() {
  if (connected_) Trace("games", "disconnected");
  connected_ = false;
}

void LocalGamesService::UnlockAchievement(const std::string& id) {
  lastUnlockRecorded_ = false;
  if (!connected_ || !db_) return;
  lastUnlockRecorded_ = Run(db_, "INSERT OR IGNORE INTO vz_achievements(id, unlocked_at) VALUES(?, ?)", {id, LocalNow()}, 0);
  if (!lastUnlockRecorded_) LogWarn(std::string("games service: achievement not recorded: ") + sqlite3_errmsg(db_));
}

void LocalGamesService::SubmitScore(const std::string& leaderboard, std::int64_t score) {
  if (!connected_ || !db_) return;
  if (!Run(db_, "INSERT INTO vz_scores(leaderboard, at, score) VALUES(?, ?, ?)", {leaderboard, LocalNow()}, score))
    LogWarn(std::string("games service: score not recorded: ") + sqlite3_errmsg(db_));
}

void LocalGamesService::ShowAchievements() {
  if (connected_ && onShowAchievements) onShowAchievements();
}

void LocalGamesService::ShowLeaderboards() {
  if (connected_ && onShowLeaderboards) onShowLeaderboards();
}

std::vector<LocalGamesService::Unlock> LocalGamesService::Unlocked() const {
  std::vector<Unlock> out;
  if (db_)
    Run(db_, "SELECT id, unlocked_at FROM vz_achievements ORDER BY unlocked_at, id", {}, 0,
        [&](sqlite3_stmt* st) { out.push_back({Column(st, 0), Column(st, 1)}); });
  return out;
}

std::vector<LocalGamesService::Score> LocalGamesService::Best(const std::string& leaderboard, int n) const {
  std::vector<Score> out;
  if (db_)
    Run(db_, "SELECT score, at FROM vz_scores WHERE leaderboard = ? ORDER BY score DESC, rowid LIMIT ?", {leaderboard},
        n, [&](sqlite3_stmt* st) { out.push_back({sqlite3_column_int64(st, 0), Column(st, 1)}); });
  return out;
}

}  // namespace vz
