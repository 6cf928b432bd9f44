/*
 * Keeps achievement unlocks and leaderboard scores in an SQLite database and reads them back in
 * order. The constructor gets its handle from OpenFile, which sorts each attempt into usable,
 * damaged or busy; a busy file leaves its path in retryFile_ while a memory database stands in.
 * The recording calls and the destructor go through RetryFile, which copies the memory rows into
 * the file and swaps db_ once the file opens. Recording needs connected_ to be set, whereas the
 * read queries need only an open db_.
 */
#include "services/local_games_service.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstring>
#include <ctime>

#include "platform/host.h"
#include "platform/log.h"
#include "platform/prefs_store.h"
#include "platform/trace.h"

namespace vz {
namespace {

// The primary key on id is what lets INSERT OR IGNORE keep the first unlock. vz_scores has no key,
// so equal scores all stay, and its implicit rowid serves as the order of submission.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS vz_achievements(id TEXT PRIMARY KEY, unlocked_at TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS vz_scores(leaderboard TEXT NOT NULL, score INTEGER NOT NULL, at TEXT NOT NULL);";

// Fixed-width fields with the largest unit first, so sorting these texts sorts them by clock time;
// Unlocked relies on that.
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
  // Parameters count from 1. SQLITE_TRANSIENT makes SQLite copy each text during the call.
  for (const auto& t : text) sqlite3_bind_text(st, i++, t.c_str(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
  // The number goes to the placeholder after the texts, if there is one. A score insert has two
  // texts, so i is 3 and the third placeholder takes the score; an unlock insert has just two
  // placeholders, so the number is dropped.
  if (sqlite3_bind_parameter_count(st) >= i) sqlite3_bind_int64(st, i, number);
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW)
    if (row) row(st);
  sqlite3_finalize(st);
  // SQLITE_DONE means the statement ran to its end; a lock or an error part-way gives false, even
  // if some rows were already handed out.
  return rc == SQLITE_DONE;
}

// SQLite returns null for an SQL NULL, which becomes "". The text is copied because its pointer
// ends with the next step or finalize.
std::string Column(sqlite3_stmt* st, int c) {
  const unsigned char* t = sqlite3_column_text(st, c);
  return t ? reinterpret_cast<const char*>(t) : "";
}

}  // namespace

LocalGamesService::LocalGamesService(const std::string& file, Mode mode) : mode_(mode) {
  connected_ = mode_ == Mode::Online;
  std::string error;
  FileState state = OpenFile(file, &db_, error);
  if (state == FileState::Damaged) {
    // Damaged or not ours: moved aside, never written over.
    std::string moveError;
    const std::string aside = MoveStoreAside(file, &moveError);
    if (aside.empty()) {
      // The state stays Damaged on this path, so retryFile_ is not set below and the file is not
      // tried again in this run.
      LogError("games service: " + file + " is unreadable (" + error + ") and could not be moved aside (" + moveError +
               "); it is left as it is, and achievements and scores of this run are kept in memory only");
    } else {
      LogError("games service: " + file + " is unreadable (" + error + "); moved aside to " + aside +
               " and started a new one");
      state = OpenFile(file, &db_, error);
      if (state == FileState::Damaged) state = FileState::Busy;  // a new file cannot be damaged: try again later
    }
  }
  if (state == FileState::Busy) {
    // The file is fine, or absent, but cannot be opened now (a full disk):
    // it stays where it is and is opened again later, taking what this run
    // recorded meanwhile.
    LogError("games service: cannot open " + file + " now (" + error +
             "); it is left as it is, and achievements and scores are kept in memory until it can be opened");
    retryFile_ = file;
    lastAttempt_ = std::chrono::steady_clock::now();
  }
  // OpenFile leaves db_ null unless it succeeds, so every failure above ends up here. Should this
  // fail too, db_ stays null, which is why the other methods test it.
  if (!db_) OpenFile(":memory:", &db_, error);
}

LocalGamesService::~LocalGamesService() {
  // The last chance to bring memory rows into the file, so the one-second limit is skipped;
  // closing db_ first would lose them.
  RetryFile(true);
  if (db_) sqlite3_close(db_);
}

namespace {

// Extended codes keep the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
// 0xff is 11, SQLITE_CORRUPT.
bool DamagedCode(int rc) {
  const int kind = rc & 0xff;
  return kind == SQLITE_NOTADB || kind == SQLITE_CORRUPT || kind == SQLITE_FORMAT;
}

}  // namespace

// Sets `out` on Ok alone; otherwise it is null and `error` says why. A file with content passes a
// read-only look before it is opened for writing; a missing or empty one goes straight to the
// second part, which creates the tables.
LocalGamesService::FileState LocalGamesService::OpenFile(const std::string& file, sqlite3** out, std::string& error) {
  *out = nullptr;
  if (file != ":memory:") {
    // Looked at first without writing: a file of another program gets none
    // of our tables and keeps its journal mode.
    struct stat st;
    if (::stat(file.c_str(), &st) == 0 && st.st_size > 0) {
      sqlite3* look = nullptr;
      int rc = sqlite3_open_v2(file.c_str(), &look, SQLITE_OPEN_READONLY, nullptr);
      int objects = 0, ours = 0;
      if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(look, 200);
        // The CASE gives NULL for other names and count() skips NULL. A file with just our schema
        // gives objects = 3 (two tables and the automatic index of the text key) and ours = 1.
        rc = Run(look, "SELECT count(*), count(CASE WHEN name = 'vz_achievements' THEN 1 END) FROM sqlite_master", {}, 0,
                 [&](sqlite3_stmt* st2) {
                   objects = sqlite3_column_int(st2, 0);
                   ours = sqlite3_column_int(st2, 1);
                 })
                 ? SQLITE_OK
                 : sqlite3_extended_errcode(look);
      }
      if (rc != SQLITE_OK) {
        // The message belongs to the handle, so it is copied before the close. A failed open can
        // still give a handle that has to be closed.
        error = look ? sqlite3_errmsg(look) : sqlite3_errstr(rc);
        sqlite3_close(look);
        return DamagedCode(rc) ? FileState::Damaged : FileState::Busy;
      }
      if (objects > 0 && ours == 0) {
        sqlite3_close(look);
        error = "it is an SQLite database of another program (" + std::to_string(objects) + " tables and indexes)";
        return FileState::Damaged;
      }
      // Our tables with other columns (written by something else): every
      // record would be refused.
      int scores = 0;
      Run(look, "SELECT count(*) FROM sqlite_master WHERE name = 'vz_scores'", {}, 0,
          [&](sqlite3_stmt* st2) { scores = sqlite3_column_int(st2, 0); });
      for (const char* sql : {"SELECT id, unlocked_at FROM vz_achievements LIMIT 0",
                              "SELECT leaderboard, score, at FROM vz_scores LIMIT 0"}) {
        // A missing vz_scores is no damage, since the schema step creates it later.
        if (ours == 0 || (!scores && std::strstr(sql, "vz_scores"))) continue;
        sqlite3_stmt* probe = nullptr;
        // Preparing is enough: column names are resolved here, and no row is read.
        const int prc = sqlite3_prepare_v2(look, sql, -1, &probe, nullptr);
        sqlite3_finalize(probe);
        if (prc != SQLITE_OK) {
          error = std::string("its tables are not the games service's: ") + sqlite3_errmsg(look);
          sqlite3_close(look);
          // An unknown column is reported as plain SQLITE_ERROR, so here that code counts as
          // damage too, while a lock still means Busy.
          return DamagedCode(prc) || (prc & 0xff) == SQLITE_ERROR ? FileState::Damaged : FileState::Busy;
        }
      }
      // A damaged page or an index that has drifted from its table would
      // refuse or lose the records later, one by one; found now, the file
      // goes aside whole. (The full check: only it compares the indexes.)
      std::string verdict;
      const bool checked = Run(look, "PRAGMA integrity_check(1)", {}, 0, [&](sqlite3_stmt* st2) { verdict = Column(st2, 0); });
      const int checkRc = checked ? SQLITE_OK : sqlite3_extended_errcode(look);
      if (!checked) verdict = sqlite3_errmsg(look);
      sqlite3_close(look);
      // A check that could not run, for example because of a lock, says nothing about the file, so
      // it is Busy. A check stopped by corruption goes on with the error message as its verdict,
      // which is not "ok", and ends as Damaged.
      if (checkRc != SQLITE_OK && !DamagedCode(checkRc)) {
        error = verdict;
        return FileState::Busy;
      }
      if (verdict != "ok") {
        error = "integrity check failed: " + verdict;
        return FileState::Damaged;
      }
    }
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    const int rc = db ? sqlite3_extended_errcode(db) : SQLITE_CANTOPEN;
    error = db ? sqlite3_errmsg(db) : "cannot open";
    sqlite3_close(db);
    return DamagedCode(rc) ? FileState::Damaged : FileState::Busy;
  }
  sqlite3_busy_timeout(db, 200);
  char* msg = nullptr;
  const bool ok = sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, &msg) == SQLITE_OK &&
                  sqlite3_exec(db, kSchema, nullptr, nullptr, &msg) == SQLITE_OK;
  if (!ok) {
    // Code and message are both read before the close, as they go with the handle.
    const int rc = sqlite3_extended_errcode(db);
    error = msg ? msg : sqlite3_errmsg(db);
    sqlite3_free(msg);
    sqlite3_close(db);
    return DamagedCode(rc) ? FileState::Damaged : FileState::Busy;
  }
  *out = db;
  return FileState::Ok;
}

void LocalGamesService::RetryFile(bool now) {
  if (retryFile_.empty()) return;
  const auto t = std::chrono::steady_clock::now();
  // `now` skips the limit of one try per second. The time is stored before the attempt, so failed
  // tries count as well.
  if (!now && t - lastAttempt_ < std::chrono::seconds(1)) return;
  lastAttempt_ = t;
  sqlite3* file = nullptr;
  std::string error;
  // Anything but Ok, Damaged included, leaves the memory database in use and the path set for
  // another try.
  if (OpenFile(retryFile_, &file, error) != FileState::Ok) return;
  // What this run recorded in memory joins what the file holds.
  bool ok = sqlite3_exec(file, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (db_) {
    // An unlock the file already holds keeps the file's date. After a first failed insert, `ok`
    // stops the remaining ones.
    Run(db_, "SELECT id, unlocked_at FROM vz_achievements", {}, 0, [&](sqlite3_stmt* st) {
      ok = ok && Run(file, "INSERT OR IGNORE INTO vz_achievements(id, unlocked_at) VALUES(?, ?)",
                     {Column(st, 0), Column(st, 1)}, 0);
    });
    // Copied in rowid order so that Best still puts the earlier of two equal scores first.
    Run(db_, "SELECT leaderboard, at, score FROM vz_scores ORDER BY rowid", {}, 0, [&](sqlite3_stmt* st) {
      ok = ok && Run(file, "INSERT INTO vz_scores(leaderboard, at, score) VALUES(?, ?, ?)",
                     {Column(st, 0), Column(st, 1)}, sqlite3_column_int64(st, 2));
    });
  }
  // The copy is all or nothing. Keeping a partial one would enter the same scores twice at the
  // next try, because db_ still holds them all.
  if (!ok || sqlite3_exec(file, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_exec(file, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(file);
    return;
  }
  LogWarn("games service: " + retryFile_ + " can be opened again; what this run recorded is kept in it");
  // The memory database is closed only after the commit. Clearing retryFile_ then turns later
  // calls into no-ops.
  if (db_) sqlite3_close(db_);
  db_ = file;
  retryFile_.clear();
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
  // Cleared first, so each early return reports the unlock as not recorded.
  lastUnlockRecorded_ = false;
  if (!connected_) return;
  RetryFile(false);
  if (!db_) return;
  // A repeated unlock is ignored by the key but still runs to its end, so it counts as recorded.
  lastUnlockRecorded_ = Run(db_, "INSERT OR IGNORE INTO vz_achievements(id, unlocked_at) VALUES(?, ?)", {id, LocalNow()}, 0);
  if (!lastUnlockRecorded_)
    LogWarn(std::string("games service: achievement not recorded: ") + sqlite3_errmsg(db_));
  else
    HostFilesWritten();
}

void LocalGamesService::SubmitScore(const std::string& leaderboard, std::int64_t score) {
  if (!connected_) return;
  RetryFile(false);
  if (!db_) return;
  // The score comes last in the column list because Run binds the texts before the number.
  if (!Run(db_, "INSERT INTO vz_scores(leaderboard, at, score) VALUES(?, ?, ?)", {leaderboard, LocalNow()}, score))
    LogWarn(std::string("games service: score not recorded: ") + sqlite3_errmsg(db_));
  else
    HostFilesWritten();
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

// The leaderboard fills the first placeholder and `n` the LIMIT. SQLite takes a negative limit as
// none, so n = -1 gives every score and 0 gives an empty list.
std::vector<LocalGamesService::Score> LocalGamesService::Best(const std::string& leaderboard, int n) const {
  std::vector<Score> out;
  if (db_)
    Run(db_, "SELECT score, at FROM vz_scores WHERE leaderboard = ? ORDER BY score DESC, rowid LIMIT ?", {leaderboard},
        n, [&](sqlite3_stmt* st) { out.push_back({sqlite3_column_int64(st, 0), Column(st, 1)}); });
  return out;
}

}  // namespace vz
