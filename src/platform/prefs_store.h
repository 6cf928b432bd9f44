#pragma once
// The game's save file: 32-bit ints and floats under string keys.
//
// The game reads and writes through four calls only, often every frame, so
// reads come from an in-memory map and never touch the disk. Writes update the
// map and then commit to an SQLite file at once, so a value the store has
// taken survives the app being killed. A commit is a write into SQLite's log
// with no sync (WAL, synchronous=NORMAL): a power cut may lose the last ones,
// and the log is synced into the file at checkpoints, which the engine asks
// for when a frame may be long anyway. A key that was never written reads 0,
// and nothing is ever deleted.
//
// A save must never be lost silently: a file that is damaged or is not ours is
// renamed aside and reported, never overwritten. When the disk refuses writes
// the game goes on with the values in memory and the failure is logged once
// per run of failures.
//
// A change of several keys that belong together (gold paid and the ninja it
// bought) is made inside a Batch: its writes reach the file in one SQLite
// transaction, all or none, whenever the process is killed.
//
// Single-threaded: the game's main loop owns the store.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vz {

struct PrefEntry {
  std::string key;
  bool isFloat;
  int32_t i;  // 0 for a float entry
  float f;    // 0.0f for an int entry
};

class PrefsStore {
 public:
  PrefsStore();
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // Opens or creates the store file. Never crashes and never overwrites an
  // unreadable file: a file that is corrupt or not a store is renamed aside to
  // "<path>.corrupt-YYYYMMDD-HHMMSS" (with "-2", "-3"... if that exists), the
  // rename is logged as an error naming both paths, and a fresh store is made
  // at `path`. An empty file is taken as a new store (there is nothing in it to
  // keep). A change that a killed run left unfinished is rolled back first, so
  // only a file that is still unreadable after that goes aside. If no store can be used at `path` (unwritable directory, a file we
  // may not read or write), the store runs in memory only, says so in the log
  // and returns false; whatever could still be read from the file is loaded.
  // When the file is fine (or absent) and only opening or making it for
  // writing failed (a full disk), the store keeps trying: at every
  // Checkpoint, at most once a second while values are written, and when it
  // closes; once the file can be written, the values written meanwhile are
  // saved. A store file that opens but is read-only returns true: its values
  // load and every write is counted in FailedWrites().
  bool Open(const std::string& path);
  // A store that never touches the disk, for tests and tools. Its writes are
  // not failures.
  void OpenInMemory();

  int32_t GetInt(std::string_view key) const;  // missing, or written as float -> 0
  float GetFloat(std::string_view key) const;  // missing, or written as int -> 0.0f
  void SetInt(std::string_view key, int32_t v);
  void SetFloat(std::string_view key, float v);

  std::vector<PrefEntry> All() const;  // sorted by key, byte order

  // While a Batch is open, writes change the values in memory at once but
  // reach the file together when the outermost open Batch ends, in one
  // commit. Batches nest; one made with a null store does nothing.
  class Batch {
   public:
    explicit Batch(PrefsStore* store);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    PrefsStore* store_;
  };
  bool InBatch() const { return batchDepth_ > 0; }
  // Runs `fn` once the open Batch has been committed (or has tried to be), or
  // at once when none is open: a record kept elsewhere (the games service)
  // that must not get ahead of the save it belongs with.
  void AfterCommit(std::function<void()> fn);

  // Called after every commit that reached the file (set by a platform that
  // keeps a copy of the file elsewhere). Unset by default.
  std::function<void()> onCommitted;

  // Copies the log into the file, syncs both and empties the log, which gives
  // its room back on a full disk; then retries values whose write failed. A
  // few milliseconds on a slow disk: the engine calls it when a scene loads and
  // when the app is paused. Nothing is lost when it fails.
  void Checkpoint();

  const std::string& Path() const { return path_; }
  bool InMemoryOnly() const { return db_ == nullptr; }
  // Writes that did not reach the disk when they were made (including every
  // write while a failed Open left the store in memory only). A value that
  // failed is retried after the next write that succeeds.
  int FailedWrites() const { return failedWrites_; }

  // $XDG_DATA_HOME/vorazavivo, else $HOME/.local/share/vorazavivo; created if
  // missing (a failure to create it is logged, and Open then falls back to
  // memory).
  static std::string DefaultDataDir();

 private:
  struct Value {
    bool isFloat = false;
    uint32_t bits = 0;  // the int, or the float's bit pattern
    bool operator==(const Value&) const = default;
  };

  void Close();
  void Set(std::string_view key, Value v);
  bool WriteRow(std::string_view key, Value v);
  // The one way values reach the file: every pending value in one
  // transaction. Returns false (values kept pending) when the disk refused.
  bool Commit();
  void EndBatch();
  void RunAfterCommit();
  void NoteWriteFailure(std::string_view key);
  void NoteWriteSuccess();
  bool OpenFile(bool retry);
  // A damaged log beside the file is copied aside and reported; a log with
  // no file beside it is moved aside. True if something was set aside.
  bool KeepDamagedLog(const std::string& path);
  bool KeepOrphanLog(const std::string& path);
  void RetryOpen(bool now);
  bool CreateFresh(bool quiet = false);
  void LoadReadOnlySnapshot();

  std::map<std::string, Value, std::less<>> values_;
  std::set<std::string, std::less<>> pending_;  // in memory, not yet on disk
  int batchDepth_ = 0;
  int unsavedSets_ = 0;      // writes since the last commit that reached the file
  bool retrying_ = false;    // pending_ holds values whose commit failed
  std::vector<std::function<void()>> afterCommit_;
  std::string path_;
  std::string lastError_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  bool fallbackToMemory_ = false;  // Open failed: writes count as failed
  bool retryOpen_ = false;         // ...but the file may be written later
  std::chrono::steady_clock::time_point lastOpenAttempt_{};
  std::set<std::string, std::less<>> memoryKeys_;  // written while in memory only
  bool inFailureBurst_ = false;
  int burstFailures_ = 0;
  int failedWrites_ = 0;
};

// Moves a damaged SQLite file and its side files aside to
// "<path>.corrupt-YYYYMMDD-HHMMSS" (never over another file), as the store
// does with a save it cannot read; other stores of the game do the same.
// Returns the new name, or "" with `error` set.
std::string MoveStoreAside(const std::string& path, std::string* error);

}  // namespace vz
