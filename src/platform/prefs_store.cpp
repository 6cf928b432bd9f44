#include "platform/prefs_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/log.h"

namespace vz {
namespace {

// Marks a file as ours, so that some other program's SQLite file at our path
// is moved aside instead of being written into. "VZPF".
constexpr int32_t kApplicationId = 0x565A5046;
constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 2000;
// Pages in the log after which a commit copies it into the file (a stall of
// a few milliseconds). An infinite run adds about one page per second of
// play, so this is hours of play without a scene change; 40 MB of log at
// most on a disk with room to spare, and on a nearly full one the failure is
// reported and the next checkpoint gives the room back.
#ifdef __EMSCRIPTEN__
// In a browser page each commit's files are copied whole into the
// browser's storage (web/page.js): a short log keeps that copy small.
constexpr int kLogPagesLimit = 32;
#else
constexpr int kLogPagesLimit = 10000;
#endif
constexpr int kKindInt = 0;
constexpr int kKindFloat = 1;

// Floats are kept as their bit pattern in an INTEGER column: a REAL column
// would turn -0.0 into 0 (SQLite stores integral reals as integers) and a NaN
// into NULL.
constexpr const char* kCreateSchema =
    "BEGIN;"
    "CREATE TABLE IF NOT EXISTS prefs("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  kind INTEGER NOT NULL,"   // 0 int, 1 float
    "  value INTEGER NOT NULL"   // the int, or the float's 32 bits
    ");"
    "PRAGMA application_id=1448759366;"
    "PRAGMA user_version=1;"
    "COMMIT;";
static_assert(kApplicationId == 1448759366);

constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// Keys read from a file may be anything: quoted short, control bytes shown.
std::string Quoted(std::string_view s) { return "'" + Shown(s, 400) + "'"; }

enum class Verdict {
  Store,     // our store, read fine
  Blank,     // nothing to keep: no file, an empty file, an SQLite file with no tables
  Damaged,   // unreadable as a store or not ours: move aside
  Unusable,  // cannot be read right now (permissions, locks, newer format): leave alone
};

struct Inspection {
  Verdict verdict = Verdict::Unusable;
  int code = SQLITE_OK;  // SQLite's extended result code when it failed
  std::string reason;
  std::vector<std::pair<std::string, std::pair<bool, uint32_t>>> rows;
  std::vector<std::string> badRows;
};

Verdict VerdictFor(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
      return Verdict::Damaged;
    default:
      return Verdict::Unusable;
  }
}

struct Db {
  sqlite3* h = nullptr;
  ~Db() {
    if (h) sqlite3_close_v2(h);
  }
};

struct Stmt {
  sqlite3_stmt* h = nullptr;
  ~Stmt() {
    if (h) sqlite3_finalize(h);
  }
};

// Reads the file through a read-only connection, so that looking at a file
// that turns out not to be ours changes none of its bytes.
Inspection Inspect(const std::string& name, bool uri) {
  Inspection out;
  Db db;
  int flags = SQLITE_OPEN_READONLY | (uri ? SQLITE_OPEN_URI : 0);
  int rc = sqlite3_open_v2(name.c_str(), &db.h, flags, nullptr);
  auto fail = [&](int code, std::string what) {
    out.verdict = VerdictFor(code);
    out.code = db.h ? sqlite3_extended_errcode(db.h) : code;
    out.reason = std::move(what) + ": " + (db.h ? sqlite3_errmsg(db.h) : sqlite3_errstr(code));
    return out;
  };
  if (rc != SQLITE_OK) return fail(rc, "cannot open it");
  sqlite3_busy_timeout(db.h, kBusyTimeoutMs);

  {
    // The full check, not quick_check: only it compares the key index with
    // the table, and a store whose index has drifted takes each write on
    // the wrong row. A store is a few pages; the check costs nothing.
    Stmt check;
    rc = sqlite3_prepare_v2(db.h, "PRAGMA integrity_check", -1, &check.h, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot read it");
    rc = sqlite3_step(check.h);
    if (rc != SQLITE_ROW) return fail(rc, "integrity check failed");
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(check.h, 0));
    if (!text || std::strcmp(text, "ok") != 0) {
      out.verdict = Verdict::Damaged;
      out.reason = std::string("integrity check failed: ") + (text ? text : "no result");
      return out;
    }
  }

  auto pragmaInt = [&](const char* sql, int64_t* value) {
    Stmt s;
    int r = sqlite3_prepare_v2(db.h, sql, -1, &s.h, nullptr);
    if (r == SQLITE_OK) r = sqlite3_step(s.h);
    if (r != SQLITE_ROW) return r == SQLITE_DONE ? SQLITE_ERROR : r;
    *value = sqlite3_column_int64(s.h, 0);
    return SQLITE_OK;
  };
  int64_t appId = 0, version = 0, objects = 0;
  if ((rc = pragmaInt("PRAGMA application_id", &appId)) != SQLITE_OK ||
      (rc = pragmaInt("PRAGMA user_version", &version)) != SQLITE_OK ||
      (rc = pragmaInt("SELECT count(*) FROM sqlite_master", &objects)) != SQLITE_OK) {
    return fail(rc, "cannot read its header");
  }
  if (appId != kApplicationId) {
    if (appId == 0 && objects == 0) {
      out.verdict = Verdict::Blank;
      return out;
    }
    out.verdict = Verdict::Damaged;
    out.reason = "it is an SQLite database of another program (application id " + std::to_string(appId) +
                 ", " + std::to_string(objects) + " tables and indexes)";
    return out;
  }
  if (version > kSchemaVersion) {
    out.verdict = Verdict::Unusable;
    out.reason = "it was written by a newer version of the game (format " + std::to_string(version) + ")";
    return out;
  }

  Stmt rows;
  rc = sqlite3_prepare_v2(db.h, "SELECT key, kind, value FROM prefs", -1, &rows.h, nullptr);
  if (rc != SQLITE_OK) {
    out.verdict = Verdict::Damaged;
    out.reason = std::string("its prefs table is missing or malformed: ") + sqlite3_errmsg(db.h);
    return out;
  }
  while ((rc = sqlite3_step(rows.h)) == SQLITE_ROW) {
    const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(rows.h, 0));
    std::string key = keyText ? std::string(keyText, sqlite3_column_bytes(rows.h, 0)) : std::string();
    std::string problem;
    int64_t kind = sqlite3_column_int64(rows.h, 1);
    int64_t value = sqlite3_column_int64(rows.h, 2);
    if (sqlite3_column_type(rows.h, 0) != SQLITE_TEXT) {
      problem = "column key is not text";
    } else if (sqlite3_column_type(rows.h, 1) != SQLITE_INTEGER || (kind != kKindInt && kind != kKindFloat)) {
      problem = "column kind is not 0 (int) or 1 (float)";
    } else if (sqlite3_column_type(rows.h, 2) != SQLITE_INTEGER || value < INT32_MIN || value > INT32_MAX) {
      problem = "column value is not a 32-bit integer";
    }
    if (!problem.empty()) {
      out.badRows.push_back("key " + Quoted(key) + ": " + problem);
      continue;
    }
    out.rows.push_back({std::move(key), {kind == kKindFloat, static_cast<uint32_t>(static_cast<int32_t>(value))}});
  }
  if (rc != SQLITE_DONE) return fail(rc, "reading its values failed");
  out.verdict = Verdict::Store;
  return out;
}

// A process killed inside a transaction leaves a rollback journal (a new
// store briefly has one while it switches to WAL) or a WAL that needs
// recovery. A read-only connection may not undo either, and would call a
// sound store unusable at every later start.
bool NeedsAWriterToRecover(const Inspection& found) {
  return found.verdict == Verdict::Unusable &&
         (found.code == SQLITE_READONLY_ROLLBACK || found.code == SQLITE_READONLY_RECOVERY);
}

// A journal is rolled back only into a file that SQLite wrote: played back
// into anything else it would overwrite bytes that must go aside unchanged.
bool StartsLikeSqlite(const std::string& path) {
  static constexpr char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
  char head[sizeof kMagic] = {};
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  const size_t got = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  return got == sizeof head && std::memcmp(head, kMagic, sizeof head) == 0;
}

// Opens the file read-write and reads its header, which makes SQLite roll
// the unfinished transaction back. Creates nothing: the file exists.
bool Recover(const std::string& path, std::string* error) {
  Db db;
  int rc = sqlite3_open_v2(path.c_str(), &db.h, SQLITE_OPEN_READWRITE, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(db.h, kBusyTimeoutMs);
    rc = sqlite3_exec(db.h, "PRAGMA schema_version", nullptr, nullptr, nullptr);
  }
  if (rc != SQLITE_OK) *error = db.h ? sqlite3_errmsg(db.h) : sqlite3_errstr(rc);
  return rc == SQLITE_OK;
}

std::string ImmutableUri(const std::string& path) {
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      uri += buf;
    }
  }
  return uri + "?immutable=1";
}

bool Exists(const std::string& p) {
  struct stat st;
  return ::lstat(p.c_str(), &st) == 0;
}

// rename() that refuses to replace an existing file.
int RenameNoReplace(const std::string& from, const std::string& to) {
#ifndef __EMSCRIPTEN__
  // A browser page's file system has no renameat2, and nothing else writes
  // into it while the game runs: the check below is enough there.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
  if (Exists(to)) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

const char* const kSidecars[] = {"-wal", "-shm", "-journal"};

// Moves the file and its SQLite side files aside. Returns the new name of the
// main file, or "" with `error` set when the main file could not be moved.
std::string MoveAside(const std::string& path, std::string* error) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  const std::string base = path + ".corrupt-" + stamp;
  for (int n = 1; n < 1000; ++n) {
    std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
    bool sidecarTaken = false;
    for (const char* s : kSidecars) sidecarTaken = sidecarTaken || Exists(aside + s);
    if (sidecarTaken) continue;
    int err = RenameNoReplace(path, aside);
    if (err == EEXIST) continue;
    if (err != 0) {
      *error = std::strerror(err);
      return "";
    }
    for (const char* s : kSidecars) {
      if (!Exists(path + s)) continue;
      if (int e = RenameNoReplace(path + s, aside + s); e != 0) {
        // A stale log left beside a fresh store would be replayed into it.
        *error = "moved the file but not its side file " + Quoted(path + s) + ": " + std::strerror(e);
        return "";
      }
    }
    return aside;
  }
  *error = "no free name for it";
  return "";
}

// What SQLite would make of a log: it reads frames up to the first one whose
// checksum fails and ignores the rest, and the next commit writes over them.
// A run killed in the middle of a commit leaves such a frame at the end of
// the log, with nothing of the log's current run after it: a change left
// unfinished, rolled back. A bad frame with good ones of the same run after
// it is damage, and the commits after it are lost.
struct LogScan {
  bool damaged = false;
  long badFrame = 0;     // 1-based
  long frames = 0;       // frames of the log's current run after the bad one
};

uint32_t BigEndian32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

void LogChecksum(bool bigEndian, const unsigned char* data, size_t n, uint32_t& s0, uint32_t& s1) {
  for (size_t i = 0; i + 8 <= n; i += 8) {
    uint32_t x0, x1;
    if (bigEndian) {
      x0 = BigEndian32(data + i);
      x1 = BigEndian32(data + i + 4);
    } else {
      std::memcpy(&x0, data + i, 4);
      std::memcpy(&x1, data + i + 4, 4);
    }
    s0 += x0 + s1;
    s1 += x1 + s0;
  }
}

LogScan ScanLog(const std::string& file) {
  LogScan out;
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return out;
  unsigned char head[32];
  if (std::fread(head, 1, sizeof head, f) != sizeof head) {
    std::fclose(f);
    return out;
  }
  const uint32_t magic = BigEndian32(head);
  const uint32_t pageSize = BigEndian32(head + 8);
  if ((magic != 0x377f0682 && magic != 0x377f0683) || pageSize < 512 || pageSize > 65536 ||
      (pageSize & (pageSize - 1)) != 0) {
    std::fclose(f);
    out.damaged = true;  // a log SQLite will not read at all
    out.badFrame = 0;
    return out;
  }
  const bool bigEndian = magic & 1;
  uint32_t s0 = 0, s1 = 0;
  LogChecksum(bigEndian, head, 24, s0, s1);
  if (s0 != BigEndian32(head + 24) || s1 != BigEndian32(head + 28)) {
    std::fclose(f);
    out.damaged = true;
    return out;
  }
  std::vector<unsigned char> frame(24 + pageSize);
  long n = 0;
  bool bad = false;
  while (std::fread(frame.data(), 1, frame.size(), f) == frame.size()) {
    ++n;
    const bool sameRun = std::memcmp(frame.data() + 8, head + 16, 8) == 0;
    if (!sameRun) {
      if (!bad) break;  // the end of the log's current run: older frames follow
      continue;
    }
    if (bad) {
      ++out.frames;
      continue;
    }
    uint32_t c0 = s0, c1 = s1;
    LogChecksum(bigEndian, frame.data(), 8, c0, c1);
    LogChecksum(bigEndian, frame.data() + 24, pageSize, c0, c1);
    if (c0 != BigEndian32(frame.data() + 16) || c1 != BigEndian32(frame.data() + 20)) {
      bad = true;
      out.badFrame = n;
      continue;
    }
    s0 = c0;
    s1 = c1;
  }
  std::fclose(f);
  out.damaged = bad && out.frames > 0;
  return out;
}

std::string AsideStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  return stamp;
}

// A free name "<base>.corrupt-STAMP[-N]" for something set aside.
std::string FreeAsideName(const std::string& base) {
  const std::string first = base + ".corrupt-" + AsideStamp();
  for (int n = 1; n < 1000; ++n) {
    std::string name = n == 1 ? first : first + "-" + std::to_string(n);
    if (!Exists(name)) return name;
  }
  return "";
}

}  // namespace

bool PrefsStore::KeepDamagedLog(const std::string& path) {
  const std::string log = path + "-wal";
  struct stat st;
  if (::stat(log.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) return false;
  const LogScan scan = ScanLog(log);
  if (!scan.damaged) return false;
  // SQLite reads what comes before the damage and writes over the rest at
  // the next commit: a copy keeps the log as it was found.
  const std::string copy = FreeAsideName(log);
  std::error_code ec;
  if (copy.empty() || !std::filesystem::copy_file(log, copy, ec)) {
    LogError("preferences store " + Quoted(path) + ": its log " + Quoted(log) +
             " is damaged, and no copy of it could be kept (" + (ec ? ec.message() : "no free name") +
             "); the changes after the damage are lost");
    return false;
  }
  LogError("preferences store " + Quoted(path) + ": its log " + Quoted(log) + " is damaged" +
           (scan.badFrame > 0 ? " at frame " + std::to_string(scan.badFrame) : std::string(" in its header")) +
           "; the save is read as it was before the damage, and the changes after it cannot be read back and are "
           "lost; the damaged log is kept as " + Quoted(copy));
  return true;
}

bool PrefsStore::KeepOrphanLog(const std::string& path) {
  bool moved = false;
  for (const char* side : {"-wal", "-journal"}) {
    const std::string log = path + side;
    struct stat st;
    if (::lstat(log.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) continue;
    const std::string aside = FreeAsideName(log);
    if (aside.empty() || RenameNoReplace(log, aside) != 0) continue;
    LogError("preferences store " + Quoted(path) + " is missing but its log " + Quoted(log) +
             " is there (a run stopped while it moved a damaged save aside?); moved the log aside to " + Quoted(aside) +
             " and started a new store");
    moved = true;
  }
  return moved;
}

namespace {

bool Exec(sqlite3* db, const char* sql, std::string* error) {
  char* msg = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
  *error = msg ? msg : sqlite3_errmsg(db);
  sqlite3_free(msg);
  return false;
}

// WAL with synchronous=NORMAL: a commit is a write into the log without a
// sync, so a save never stalls a frame. A commit that returned is in the
// system's hands and survives the app being killed; only a power cut may lose
// the last ones, never the file. The log is synced when it is copied into the
// file: at the checkpoints the engine asks for, and when it reaches
// kLogPagesLimit.
bool Configure(sqlite3* db, std::string* error) {
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &s, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(s);
  std::string mode = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : "";
  if (rc != SQLITE_ROW) *error = sqlite3_errmsg(db);
  sqlite3_finalize(s);
  if (rc != SQLITE_ROW) return false;
  if (mode != "wal") {
    *error = "cannot switch to WAL mode (journal mode is " + mode + ")";
    return false;
  }
  sqlite3_wal_autocheckpoint(db, kLogPagesLimit);
#ifdef __EMSCRIPTEN__
  // A log emptied by a checkpoint is cut back to nothing.
  if (!Exec(db, "PRAGMA journal_size_limit=0", error)) return false;
#endif
  return Exec(db, "PRAGMA synchronous=NORMAL", error);
}

}  // namespace

PrefsStore::PrefsStore() = default;
PrefsStore::~PrefsStore() { Close(); }

void PrefsStore::Close() {
  batchDepth_ = 0;  // the process is ending: what is pending goes now
  if (!memoryKeys_.empty()) RetryOpen(true);
  if (db_ && !pending_.empty() && !Commit()) {
    LogError("preferences store " + Quoted(path_) + ": " + std::to_string(pending_.size()) +
             " changed values could not be saved");
  }
  RunAfterCommit();
  if (upsert_) sqlite3_finalize(upsert_);
  if (db_) sqlite3_close_v2(db_);
  upsert_ = nullptr;
  db_ = nullptr;
  values_.clear();
  pending_.clear();
  path_.clear();
  fallbackToMemory_ = false;
  retryOpen_ = false;
  memoryKeys_.clear();
  inFailureBurst_ = false;
  retrying_ = false;
  unsavedSets_ = 0;
  burstFailures_ = 0;
  failedWrites_ = 0;
}

void PrefsStore::OpenInMemory() { Close(); }

bool PrefsStore::Open(const std::string& path) {
  Close();
  path_ = path;
  return OpenFile(false);
}

// A store that fell back to memory because its file could not be opened or
// made for writing (a full disk, a folder not writable yet) tries again now
// and then; once it can, the values kept in memory are saved.
void PrefsStore::RetryOpen(bool now) {
  if (db_ || !retryOpen_) return;
  const auto t = std::chrono::steady_clock::now();
  if (!now && t - lastOpenAttempt_ < std::chrono::seconds(1)) return;
  lastOpenAttempt_ = t;
  if (!OpenFile(true)) return;
  fallbackToMemory_ = false;
  retryOpen_ = false;
  const size_t kept = memoryKeys_.size();
  for (const std::string& key : memoryKeys_) pending_.insert(key);
  memoryKeys_.clear();
  LogWarn("preferences store " + Quoted(path_) + " can be written again; saving the " + std::to_string(kept) +
          " values kept in memory");
  if (!pending_.empty() && batchDepth_ == 0) Commit();
}

bool PrefsStore::OpenFile(bool retry) {
  const std::string path = path_;
  // `transient`: the file itself is fine (or absent), only writing it failed.
  auto inMemory = [&](const std::string& why, bool transient = false) {
    if (db_) {
      sqlite3_finalize(upsert_);
      sqlite3_close_v2(db_);
      upsert_ = nullptr;
      db_ = nullptr;
    }
    fallbackToMemory_ = true;
    if (retry) return false;
    retryOpen_ = transient;
    lastOpenAttempt_ = std::chrono::steady_clock::now();
    LogError("preferences store " + Quoted(path) + " " + why +
             (transient ? "; the game keeps its settings in memory and saves them once the file can be written"
                        : "; the game runs with its settings in memory only and will not save this session"));
    return false;
  };

  Inspection found;
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    if (errno != ENOENT) return inMemory(std::string("cannot be reached: ") + std::strerror(errno));
    found.verdict = Verdict::Blank;
    // A log without its file: a run killed while it moved a damaged save
    // aside, between the file and its log. A new store would delete it.
    if (!retry) KeepOrphanLog(path);
  } else if (!S_ISREG(st.st_mode)) {
    return inMemory("is not a regular file");
  } else if (struct stat wal; st.st_size == 0 && (::stat((path + "-wal").c_str(), &wal) != 0 || wal.st_size == 0)) {
    found.verdict = Verdict::Blank;  // an empty file holds nothing to keep
    if (!retry)
      LogWarn("preferences store " + Quoted(path) + " is empty (0 bytes, no log beside it): it holds no save to "
              "read, and a new one is started in it");
  } else {
    if (!retry) KeepDamagedLog(path);
    // Looking may create empty side files; those are not part of what a
    // damaged file leaves behind, so they are not moved aside with it.
    bool had[std::size(kSidecars)];
    for (size_t i = 0; i < std::size(kSidecars); ++i) had[i] = Exists(path + kSidecars[i]);
    found = Inspect(path, false);
    if (NeedsAWriterToRecover(found) && !StartsLikeSqlite(path)) {
      found.verdict = Verdict::Damaged;
      found.reason = "it is not an SQLite file, and an unfinished journal lies beside it";
    } else if (NeedsAWriterToRecover(found)) {
      std::string error;
      if (Recover(path, &error)) {
        LogInfo("preferences store " + Quoted(path) + ": rolled back a change left unfinished by an earlier run");
        found = Inspect(path, false);
      } else {
        found.reason += "; rolling back the unfinished change failed: " + error;
      }
    }
    if (found.verdict == Verdict::Damaged) {
      for (size_t i = 0; i < std::size(kSidecars); ++i) {
        if (!had[i]) ::unlink((path + kSidecars[i]).c_str());
      }
    }
  }

  switch (found.verdict) {
    case Verdict::Store: {
      // On a retry, a value the game wrote meanwhile is newer than the file's.
      for (auto& [key, v] : found.rows)
        if (!retry || !memoryKeys_.contains(key)) values_[key] = Value{v.first, v.second};
      std::string error;
      int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
      if (rc != SQLITE_OK) error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
      if (rc != SQLITE_OK || !Configure(db_, &error) ||
          sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr) != SQLITE_OK) {
        if (error.empty()) error = sqlite3_errmsg(db_);
        return inMemory("cannot be opened for writing (" + error + ")", true);
      }
      if (sqlite3_db_readonly(db_, "main") == 1) {
        LogError("preferences store " + Quoted(path) + " is read-only; changes made in this session will not be saved");
      }
      break;
    }
    case Verdict::Blank:
      if (!CreateFresh(retry)) return inMemory("cannot be created", true);
      break;
    case Verdict::Damaged: {
      std::string error;
      std::string aside = MoveAside(path, &error);
      if (aside.empty()) {
        return inMemory("is unreadable (" + found.reason + ") and could not be moved aside (" + error +
                        "); it was left as it is");
      }
      LogError("preferences store " + Quoted(path) + " is unreadable (" + found.reason + "); moved it aside to " +
               Quoted(aside) + " and started a new store");
      if (!CreateFresh(retry)) return inMemory("cannot be created", true);
      break;
    }
    case Verdict::Unusable: {
      if (retry) return inMemory("");
      LoadReadOnlySnapshot();
      // A disk that cannot give SQLite room for its side files may do later.
      const int kind = found.code & 0xff;
      const bool transient = kind == SQLITE_IOERR || kind == SQLITE_FULL || kind == SQLITE_CANTOPEN ||
                             kind == SQLITE_BUSY || kind == SQLITE_LOCKED;
      return inMemory("cannot be used (" + found.reason + "); the file is left untouched", transient);
    }
  }
  for (const std::string& bad : found.badRows) {
    LogError("preferences store " + Quoted(path) + ": ignoring a broken entry, " + bad);
  }
  return true;
}

bool PrefsStore::CreateFresh(bool quiet) {
  std::string error;
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  if (rc == SQLITE_OK && Configure(db_, &error) && Exec(db_, kCreateSchema, &error)) {
    if (sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr) == SQLITE_OK) return true;
    error = sqlite3_errmsg(db_);
  }
  if (!quiet) LogError("creating preferences store " + Quoted(path_) + " failed: " + error);
  if (db_ && !sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK", &error);
  if (upsert_) sqlite3_finalize(upsert_);
  if (db_) sqlite3_close_v2(db_);
  upsert_ = nullptr;
  db_ = nullptr;
  return false;
}

// When the file cannot be opened normally (a read-only directory leaves SQLite
// no place for its side files), its values may still be readable; the player
// then at least sees their progress.
void PrefsStore::LoadReadOnlySnapshot() {
  Inspection snap = Inspect(ImmutableUri(path_), true);
  if (snap.verdict != Verdict::Store) return;
  for (auto& [key, v] : snap.rows) values_[key] = Value{v.first, v.second};
  LogInfo("preferences store " + Quoted(path_) + ": loaded " + std::to_string(values_.size()) +
          " values read-only");
}

void PrefsStore::Checkpoint() {
  RetryOpen(true);
  if (!db_) return;
  // Empties the log file as well, which gives back its room on a full disk.
  int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    LogDebug("preferences store " + Quoted(path_) + ": checkpoint failed: " + sqlite3_errmsg(db_));
    return;
  }
  // A batch still open keeps its values for its own end: half of a change
  // must not reach the file.
  if (!pending_.empty() && batchDepth_ == 0) Commit();
}

int32_t PrefsStore::GetInt(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() || it->second.isFloat ? 0 : static_cast<int32_t>(it->second.bits);
}

float PrefsStore::GetFloat(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() || !it->second.isFloat ? 0.0f : std::bit_cast<float>(it->second.bits);
}

void PrefsStore::SetInt(std::string_view key, int32_t v) { Set(key, Value{false, static_cast<uint32_t>(v)}); }
void PrefsStore::SetFloat(std::string_view key, float v) { Set(key, Value{true, std::bit_cast<uint32_t>(v)}); }

void PrefsStore::Set(std::string_view key, Value v) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    it = values_.emplace(std::string(key), v).first;
  } else {
    // The game writes some values every frame; an unchanged value that is
    // already on disk needs no commit.
    if (it->second == v && db_ && !pending_.contains(key)) return;
    it->second = v;
  }
  if (!db_) {
    if (!fallbackToMemory_) return;
    if (failedWrites_ < INT_MAX) ++failedWrites_;
    if (retryOpen_) {
      memoryKeys_.emplace(key);
      RetryOpen(false);
    }
    return;
  }
  pending_.emplace(key);
  if (unsavedSets_ < INT_MAX) ++unsavedSets_;
  if (batchDepth_ == 0) Commit();
}

PrefsStore::Batch::Batch(PrefsStore* store) : store_(store) {
  if (store_) ++store_->batchDepth_;
}

PrefsStore::Batch::~Batch() {
  if (store_) store_->EndBatch();
}

void PrefsStore::EndBatch() {
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  if (db_ && !pending_.empty()) Commit();
  RunAfterCommit();
}

void PrefsStore::AfterCommit(std::function<void()> fn) {
  if (!fn) return;
  if (batchDepth_ == 0) {
    fn();
    return;
  }
  afterCommit_.push_back(std::move(fn));
}

void PrefsStore::RunAfterCommit() {
  // A callback may write again, and open a batch of its own.
  std::vector<std::function<void()>> run;
  run.swap(afterCommit_);
  for (auto& fn : run) fn();
}

bool PrefsStore::WriteRow(std::string_view key, Value v) {
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(upsert_, 2, v.isFloat ? kKindFloat : kKindInt);
  sqlite3_bind_int(upsert_, 3, static_cast<int32_t>(v.bits));
  int rc = sqlite3_step(upsert_);
  if (rc != SQLITE_DONE) lastError_ = sqlite3_errmsg(db_);
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
  return rc == SQLITE_DONE;
}

bool PrefsStore::Commit() {
  std::string error;
  bool ok = Exec(db_, "BEGIN IMMEDIATE", &error);
  std::string failedKey = pending_.empty() ? std::string() : *pending_.begin();
  if (!ok) lastError_ = error;
  for (auto key = pending_.begin(); ok && key != pending_.end(); ++key) {
    auto it = values_.find(*key);
    if (it != values_.end() && !WriteRow(*key, it->second)) {
      failedKey = *key;
      ok = false;
    }
  }
  if (ok && !Exec(db_, "COMMIT", &error)) {
    lastError_ = error;
    ok = false;
  }
  if (!ok) {
    if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK", &error);
    // Counted once per write the game made: a value retried again is not a
    // new failure.
    failedWrites_ = unsavedSets_ > INT_MAX - failedWrites_ ? INT_MAX : failedWrites_ + unsavedSets_;
    unsavedSets_ = 0;
    retrying_ = true;
    NoteWriteFailure(failedKey);
    return false;
  }
  if (retrying_) {
    LogInfo("preferences store " + Quoted(path_) + ": saved " + std::to_string(pending_.size()) +
            " values that had failed to save earlier");
  }
  pending_.clear();
  unsavedSets_ = 0;
  retrying_ = false;
  NoteWriteSuccess();
  if (onCommitted) onCommitted();
  return true;
}

void PrefsStore::NoteWriteFailure(std::string_view key) {
  ++burstFailures_;
  if (inFailureBurst_) return;
  inFailureBurst_ = true;
  LogError("preferences store " + Quoted(path_) + ": saving " + Quoted(key) + " failed (" + lastError_ +
           "); the value is kept in memory, and further failures are not logged until a save works again");
}

void PrefsStore::NoteWriteSuccess() {
  if (!inFailureBurst_) return;
  LogWarn("preferences store " + Quoted(path_) + ": saving works again after " + std::to_string(burstFailures_) +
          " failed writes");
  inFailureBurst_ = false;
  burstFailures_ = 0;
}

std::vector<PrefEntry> PrefsStore::All() const {
  std::vector<PrefEntry> out;
  out.reserve(values_.size());
  for (const auto& [key, v] : values_) {
    if (v.isFloat) {
      out.push_back({key, true, 0, std::bit_cast<float>(v.bits)});
    } else {
      out.push_back({key, false, static_cast<int32_t>(v.bits), 0.0f});
    }
  }
  return out;
}

std::string PrefsStore::DefaultDataDir() {
#ifdef __EMSCRIPTEN__
  // The folder the page keeps in the browser's storage (web/page.js).
  return "/save";
#endif
  std::string base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
      const passwd* pw = ::getpwuid(::getuid());
      home = pw && pw->pw_dir ? pw->pw_dir : ".";
    }
    base = std::string(home) + "/.local/share";
  }
  std::string dir = base + "/vorazavivo";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) LogError("cannot create the data directory " + Quoted(dir) + ": " + ec.message());
  return dir;
}

std::string MoveStoreAside(const std::string& path, std::string* error) { return MoveAside(path, error); }

}  // namespace vz
