#include "platform/prefs_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <sstream>

#include "../kit/scratch_dir.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace vz {
namespace {

namespace fs = std::filesystem;

// Collects log messages for as long as it lives. The sink holds a raw pointer to this object, so
// it must stay where it was built and must not be copied. The destructor sets no sink rather than
// the previous one, so captures cannot be nested. Tests declare it before the stores whose
// messages they count, so that it is still there when those stores close.
struct LogCapture {
  std::vector<std::pair<LogLevel, std::string>> lines;
  LogCapture() {
    SetLogSink([](LogLevel l, std::string_view m, void* self) {
      static_cast<LogCapture*>(self)->lines.emplace_back(l, std::string(m));
    }, this);
  }
  ~LogCapture() { SetLogSink(nullptr, nullptr); }
  // Counts messages at Error level alone, each comparison adding 0 or 1. Messages of other levels
  // are still in lines and All(), which lets a test look for a notice that must not count as an
  // error.
  int Errors() const {
    int n = 0;
    for (auto& [l, m] : lines) n += l == LogLevel::Error;
    return n;
  }
  std::string All() const {
    std::string s;
    for (auto& [l, m] : lines) s += m + "\n";
    return s;
  }
};

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an empty
// string and not as a failure, so a caller that depends on content has to check for it.
std::string ReadFile(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteFile(const std::string& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Runs SQL over a connection of its own, bypassing the store's checks, to plant contents the store
// would not write itself. Used while no store has the file open. The message is copied before it
// is freed and the connection closed before the last check, so a failing statement leaks neither.
// A fatal check here leaves this helper but not the calling test.
void Sql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
  std::string msg = err ? err : "";
  sqlite3_free(err);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << msg;
}

// Files beside the store that Open moved aside, name -> bytes.
std::map<std::string, std::string> AsideFiles(const std::string& dir) {
  // Side files such as "-wal" and "-journal" carry the marker too and are counted as entries of
  // their own. The map sorts by name, so a database comes right before its own side file, which
  // the journal test relies on.
  std::map<std::string, std::string> out;
  for (auto& e : fs::directory_iterator(dir)) {
    std::string name = e.path().filename().string();
    if (name.find(".corrupt-") != std::string::npos) out[name] = ReadFile(e.path().string());
  }
  return out;
}

class PrefsStoreTest : public ::testing::Test {
 protected:
  // A closed store holding a few hundred values, spread over several pages.
  std::string MakeStoreBytes() {
    {
      PrefsStore s;
      EXPECT_TRUE(s.Open(path_));
      for (int i = 0; i < 400; ++i) s.SetInt("Theme0StarValue_" + std::to_string(i), i % 4);
    }
    std::string bytes = ReadFile(path_);
    fs::remove(path_);
    return bytes;
  }
  test::ScratchDir scratch_;
  std::string dir_ = scratch_.str(), path_ = dir_ + "/prefs.db";
};

TEST_F(PrefsStoreTest, MissingKeysReadZero) {
  LogCapture log;
  PrefsStore onDisk;
  ASSERT_TRUE(onDisk.Open(path_));
  PrefsStore memory;
  memory.OpenInMemory();
  for (PrefsStore* s : {&onDisk, &memory}) {
    EXPECT_EQ(s->GetInt("MNCount"), 0);
    // Compared as bits because -0.0f == 0.0f is true and would hide a wrong sign.
    EXPECT_EQ(std::bit_cast<uint32_t>(s->GetFloat("GoldAdsBoxTime")), 0u);  // +0.0, not -0.0
    EXPECT_TRUE(s->All().empty());
    EXPECT_EQ(s->FailedWrites(), 0);
  }
  EXPECT_FALSE(onDisk.InMemoryOnly());
  EXPECT_TRUE(memory.InMemoryOnly());
  EXPECT_EQ(log.Errors(), 0) << log.All();
}

TEST_F(PrefsStoreTest, ValuesSurviveReopenBitExactAndKeepTheirType) {
  // A NaN is unequal even to itself, so only its bits can show that it came back, payload
  // included. This is why the floats below are compared through bit_cast.
  const float nanWithPayload = std::bit_cast<float>(0x7fc12345u);
  // Values that a trip through decimal text or a flush of tiny numbers could change: a negative
  // zero, the smallest denormal, the largest finite value, an infinity. 16777217 is 2^24 + 1,
  // which a float cannot hold, so the literal is already 16777216 before it is stored.
  const std::vector<float> floats = {0.1f, -0.0f, 1.0f / 3.0f, std::numeric_limits<float>::denorm_min(),
                                     std::numeric_limits<float>::max(), -std::numeric_limits<float>::infinity(),
                                     nanWithPayload, 16777217.0f, -2.5e-38f};
  const std::vector<int32_t> ints = {0, 1, -1, INT32_MIN, INT32_MAX, 1200};
  LogCapture log;
  {
    PrefsStore s;
    ASSERT_TRUE(s.Open(path_));
    for (size_t i = 0; i < floats.size(); ++i) s.SetFloat("f" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < ints.size(); ++i) s.SetInt("i" + std::to_string(i), ints[i]);
    // A key changes type when written with the other kind.
    s.SetInt("Switched", 7);
    // The second write must replace the first and not sit beside it: after the reopen the int read
    // of this key gives 0 and the float read gives 2.5.
    s.SetFloat("Switched", 2.5f);
    s.SetFloat("SwitchedBack", 2.5f);
    s.SetInt("SwitchedBack", 9);
  }
  PrefsStore s;
  ASSERT_TRUE(s.Open(path_));
  for (size_t i = 0; i < floats.size(); ++i) {
    std::string key = "f" + std::to_string(i);
    EXPECT_EQ(std::bit_cast<uint32_t>(s.GetFloat(key)), std::bit_cast<uint32_t>(floats[i])) << key;
    // Reading a key as the other kind gives zero and does not convert: 1.0f / 3 does not become an
    // int, nor does 1200 below become 1200.0f.
    EXPECT_EQ(s.GetInt(key), 0) << key;
  }
  for (size_t i = 0; i < ints.size(); ++i) {
    std::string key = "i" + std::to_string(i);
    EXPECT_EQ(s.GetInt(key), ints[i]) << key;
    EXPECT_EQ(std::bit_cast<uint32_t>(s.GetFloat(key)), 0u) << key;
  }
  EXPECT_EQ(s.GetInt("Switched"), 0);
  EXPECT_EQ(s.GetFloat("Switched"), 2.5f);
  EXPECT_EQ(s.GetInt("SwitchedBack"), 9);
  EXPECT_EQ(s.GetFloat("SwitchedBack"), 0.0f);
  EXPECT_EQ(log.Errors(), 0) << log.All();
}

TEST_F(PrefsStoreTest, AllIsSortedByBytesBeforeAndAfterReopen) {
  // Plain byte order, not natural or locale order: capitals come before small letters,
  // "OpenTheme_10" before "OpenTheme_2" because '1' < '2', and a prefix before its extensions. The
  // last key starts with byte 0xc3, which sorts after ASCII only when bytes compare as unsigned.
  // The empty key is a valid key and comes first.
  const std::vector<std::string> sorted = {"", "B", "OpenTheme_1", "OpenTheme_10", "OpenTheme_2",
                                           "a", "b", "\xc3\xa9t\xc3\xa9"};
  {
    PrefsStore s;
    ASSERT_TRUE(s.Open(path_));
    // Written from last to first, so that insertion order cannot pass for sorted order. The test
    // reads i before lowering it, so the unsigned index runs 7 to 0 without wrapping. Odd
    // positions become ints and even ones floats, for example 3 and 2.25.
    for (size_t i = sorted.size(); i-- > 0;) {
      if (i % 2) s.SetInt(sorted[i], static_cast<int32_t>(i));
      else s.SetFloat(sorted[i], static_cast<float>(i) + 0.25f);
    }
    ASSERT_EQ(s.All().size(), sorted.size());
    for (size_t i = 0; i < sorted.size(); ++i) EXPECT_EQ(s.All()[i].key, sorted[i]);
  }
  PrefsStore s;
  ASSERT_TRUE(s.Open(path_));
  std::vector<PrefEntry> all = s.All();
  ASSERT_EQ(all.size(), sorted.size());
  for (size_t i = 0; i < sorted.size(); ++i) {
    EXPECT_EQ(all[i].key, sorted[i]);
    EXPECT_EQ(all[i].isFloat, i % 2 == 0);
    // The field of the kind an entry does not have must be zero, so a caller reading the wrong one
    // gets no leftover value.
    EXPECT_EQ(all[i].i, i % 2 ? static_cast<int32_t>(i) : 0);
    EXPECT_EQ(all[i].f, i % 2 ? 0.0f : static_cast<float>(i) + 0.25f);
  }
}

// A child commits numbered writes and reports each one through a pipe after
// its Set returned; it is killed mid-run. Whatever it reported must be there,
// up to the write just before the kill. Now and then it checkpoints, as a
// scene change does, so the kill may find the log just emptied or long.
TEST_F(PrefsStoreTest, CommittedWritesSurviveSigkill) {
  constexpr int kWrites = 10000;
  constexpr int kKillAfter = kWrites / 2;
  // Five digits with leading zeros, so write 12 becomes "w_00012"; the last check cuts off the
  // two-letter prefix and reads the number back.
  auto key = [](int i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "w_%05d", i);
    return std::string(buf);
  };
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  // The child leaves through _exit in every branch, so that it does not go on to run the remaining
  // tests or the parent's exit handlers. Each code names a different failure, and the parent
  // prints the status if the child was not killed.
  if (pid == 0) {
    close(fds[0]);
    PrefsStore s;
    if (!s.Open(path_)) _exit(2);
    for (int i = 0; i < kWrites; ++i) {
      if (i % 4 == 3) s.SetInt("TotalKill", i);  // one key rewritten over and over
      else if (i % 4 == 1) s.SetFloat(key(i), static_cast<float>(i) + 0.5f);
      else s.SetInt(key(i), i);
      if (s.FailedWrites() != 0) _exit(3);
      // The report goes out only after the store has accepted the write, so a number in the pipe
      // stands for a finished commit. The reverse does not hold: a commit may land with its report
      // unsent.
      if (write(fds[1], &i, sizeof i) != sizeof i) _exit(4);
      if (i % 700 == 699) s.Checkpoint();
    }
    _exit(0);
  }
  // The parent has to give up its own writing end, or read would not see the end of the pipe after
  // the child dies and the loop below would hang.
  close(fds[1]);
  auto start = std::chrono::steady_clock::now();
  std::vector<int> reported;
  bool killed = false;
  int buf[256];
  ssize_t got;
  std::string partial;
  while ((got = read(fds[0], buf, sizeof buf)) > 0) {
    // A read may stop in the middle of an int. The leftover bytes stay in partial until the next
    // read completes them.
    partial.append(reinterpret_cast<char*>(buf), static_cast<size_t>(got));
    while (partial.size() >= sizeof(int)) {
      int i;
      std::memcpy(&i, partial.data(), sizeof i);
      partial.erase(0, sizeof i);
      reported.push_back(i);
    }
    // Half the writes is far enough for a long log and several checkpoints, and leaves the child
    // work to be interrupted in. The three seconds let a slow disk end the run sooner, with fewer
    // reports.
    if (!killed && (reported.size() >= kKillAfter || std::chrono::steady_clock::now() - start > std::chrono::seconds(3))) {
      kill(pid, SIGKILL);
      killed = true;  // keep reading: reports already in the pipe count too
    }
  }
  close(fds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // A child that finished or failed by itself would prove nothing about a kill, so a normal exit
  // fails the test.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
      << "child was not killed mid-run; exit status " << status;
  ASSERT_FALSE(reported.empty());
  ASSERT_LT(reported.size(), static_cast<size_t>(kWrites));
  // Reports must be 0, 1, 2 and so on without a gap; only then does the last one stand for
  // everything before it.
  for (size_t n = 0; n < reported.size(); ++n) ASSERT_EQ(reported[n], static_cast<int>(n));
  const int last = reported.back();

  LogCapture log;
  PrefsStore s;
  ASSERT_TRUE(s.Open(path_));
  EXPECT_EQ(log.Errors(), 0) << log.All();
  EXPECT_TRUE(AsideFiles(dir_).empty());
  for (int i = 0; i <= last; ++i) {
    // These numbers went to the shared counter and have no key of their own.
    if (i % 4 == 3) continue;
    if (i % 4 == 1) {
      ASSERT_EQ(s.GetFloat(key(i)), static_cast<float>(i) + 0.5f) << key(i);
    } else {
      ASSERT_EQ(s.GetInt(key(i)), i) << key(i);
    }
  }
  // At most the one write after the last report may have landed unreported.
  const int killCounter = s.GetInt("TotalKill");
  EXPECT_EQ(killCounter % 4, 3);
  EXPECT_GE(killCounter, last - 3);
  EXPECT_LE(killCounter, last + 1);
  for (const PrefEntry& e : s.All()) {
    // No key may be further ahead than the one write that could have been in progress.
    if (e.key.rfind("w_", 0) == 0) {
      EXPECT_LE(std::stoi(e.key.substr(2)), last + 1) << e.key;
    }
  }
  std::printf("[ info     ] %zu of %d writes reported before SIGKILL after %.0f ms\n", reported.size(), kWrites,
              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
}

TEST_F(PrefsStoreTest, UnreadableFilesAreMovedAsideAndAFreshStoreUsed) {
  const std::string store = MakeStoreBytes();
  // More than two pages of 4096 bytes, so that overwriting the second page below stays inside the
  // file.
  ASSERT_GT(store.size(), 8192u);
  // A fixed seed gives the same garbage on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  std::string garbage(5000, '\0');
  for (char& c : garbage) c = static_cast<char>(rng());
  std::string torn = store;
  for (size_t i = 4096; i < 8192; ++i) torn[i] = static_cast<char>(0xff);
  // One key changed in the table (page 2) but not in its key index (page 3):
  // every page reads well, yet a write through the index lands on the wrong
  // row and the value is gone at the next start.
  std::string skewed;
  {
    PrefsStore s;
    ASSERT_TRUE(s.Open(path_));
    s.SetInt("MNCount", 5);
  }
  skewed = ReadFile(path_);
  fs::remove(path_);
  // The search starts after the first page, so the hit is the row in the table; the check after it
  // confirms that the hit lies in page 2.
  const size_t inTable = skewed.find("MNCount", 4096);
  ASSERT_LT(inTable, 8192u);
  ASSERT_NE(skewed.find("MNCount", 8192), std::string::npos) << "the index holds the key too";
  // Offset 6 is the final 't' of the key, which turns the row into "MNCounT". The length stays the
  // same, so the page's layout is still valid and only a comparison of table and index can show
  // the damage.
  skewed[inTable + 6] = 'T';

  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
  };
  const std::vector<Case> cases = {
      {"garbage bytes", [&](const std::string& p) { WriteFile(p, garbage); }},
      {"a text file", [&](const std::string& p) { WriteFile(p, "MNCount=5000\nHeroNo=3\n"); }},
      {"store cut to half", [&](const std::string& p) { WriteFile(p, store.substr(0, store.size() / 2)); }},
      {"store cut inside its header", [&](const std::string& p) { WriteFile(p, store.substr(0, 60)); }},
      {"store with a page overwritten", [&](const std::string& p) { WriteFile(p, torn); }},
      {"key index that disagrees with its table", [&](const std::string& p) { WriteFile(p, skewed); }},
      {"database of another program",
       [&](const std::string& p) {
         // A sound SQLite file whose tables are not the store's. It must be treated like garbage,
         // not adopted or extended.
         Sql(p, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('ann', 10);");
       }},
      {"lookalike table without our marker",
       [&](const std::string& p) {
         // The table has the right name and columns, but the file is not marked as the store's.
         // Its 99 must not be read: the check below expects MNCount to be 0.
         Sql(p, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER, value INTEGER);"
                "INSERT INTO prefs VALUES('MNCount', 0, 99);");
       }},
      {"our marker without the table",
       [&](const std::string& p) { Sql(p, "PRAGMA application_id=1448759366; CREATE TABLE other(x);"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from an empty directory, so that the aside file of the previous case is not counted
    // in this one.
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    c.make(path_);
    // Read back after it is made, since the bytes SQLite writes for the SQL cases are not known
    // beforehand.
    const std::string original = ReadFile(path_);
    ASSERT_FALSE(original.empty());

    LogCapture log;
    {
      PrefsStore s;
      EXPECT_TRUE(s.Open(path_));
      EXPECT_FALSE(s.InMemoryOnly());
      EXPECT_TRUE(s.All().empty());
      EXPECT_EQ(s.GetInt("MNCount"), 0);
      s.SetInt("MNCount", 42);
      EXPECT_EQ(s.FailedWrites(), 0);
    }
    auto aside = AsideFiles(dir_);
    ASSERT_EQ(aside.size(), 1u);
    const std::string asidePath = dir_ + "/" + aside.begin()->first;
    EXPECT_EQ(aside.begin()->second, original) << "the aside file must hold the original bytes";
    // One error covers the whole event and names both the store and the place its old bytes went,
    // so the file can be found again from the log.
    EXPECT_EQ(log.Errors(), 1) << log.All();
    EXPECT_NE(log.All().find(path_), std::string::npos) << log.All();
    EXPECT_NE(log.All().find(asidePath), std::string::npos) << log.All();

    // The replacement has to be a lasting store: it keeps 42 over a restart, and opening it adds
    // no further error.
    PrefsStore again;
    EXPECT_TRUE(again.Open(path_));
    EXPECT_EQ(again.GetInt("MNCount"), 42);
    EXPECT_EQ(log.Errors(), 1) << log.All();
  }
}

// A run killed inside a transaction leaves the store with a rollback
// journal (a new store has one for a moment while it switches to WAL). The
// fixture is a copy of a store taken while a writer had its transaction open:
// the copy has a journal and nobody holding its lock. Its committed values
// are MNCount 500 and 400 stars of 1; the unfinished change sets 99 and 3.
void CopyStoreWithUnfinishedJournal(const std::string& from, const std::string& copy) {
  {
    // Built and closed through the store, so the file has the store's own marker and table before
    // the plain connection below takes over.
    PrefsStore s;
    ASSERT_TRUE(s.Open(from));
    for (int i = 0; i < 400; ++i) s.SetInt("Theme0StarValue_" + std::to_string(i), 1);
    s.SetInt("MNCount", 500);
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(from.c_str(), &db), SQLITE_OK);
  // A cache so small that changed pages reach the file before the commit, as
  // a long transaction's do.
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA cache_size=1; BEGIN;"
                             "UPDATE prefs SET value = 3; UPDATE prefs SET value = 99 WHERE key = 'MNCount';",
                         nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  // The journal exists while the transaction is open, so both files have to be copied between
  // BEGIN and ROLLBACK. The database copy holds changed pages, and the journal copy holds what is
  // needed to undo them.
  ASSERT_TRUE(fs::exists(from + "-journal"));
  fs::copy_file(from, copy);
  fs::copy_file(from + "-journal", copy + "-journal");
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// The next start must undo the change and save as usual, not fall back to
// memory at every later start.
TEST_F(PrefsStoreTest, StoreWithAnUnfinishedJournalIsRolledBackAndStaysUsable) {
  const std::string copy = dir_ + "/copy.db";
  // A fatal check inside the helper would only leave the helper. This wrapper ends the test as
  // well, so it does not go on with half a fixture.
  ASSERT_NO_FATAL_FAILURE(CopyStoreWithUnfinishedJournal(path_, copy));
  LogCapture log;
  {
    PrefsStore s;
    ASSERT_TRUE(s.Open(copy)) << log.All();
    EXPECT_FALSE(s.InMemoryOnly());
    EXPECT_EQ(s.GetInt("MNCount"), 500) << "the unfinished change is undone";
    // A row from the middle of the table: 1 is the committed value, and 3 would mean that some
    // changed pages were not undone.
    EXPECT_EQ(s.GetInt("Theme0StarValue_250"), 1);
    s.SetInt("HeroNo", 4);
    EXPECT_EQ(s.FailedWrites(), 0);
  }
  PrefsStore s;
  ASSERT_TRUE(s.Open(copy));
  EXPECT_EQ(s.GetInt("HeroNo"), 4);
  EXPECT_EQ(s.GetInt("MNCount"), 500);
  EXPECT_EQ(log.Errors(), 0) << log.All();
  EXPECT_TRUE(AsideFiles(dir_).empty());
  EXPECT_FALSE(fs::exists(copy + "-journal"));
}

// Played back into a file that is not SQLite's, a journal would overwrite the
// bytes that must go aside unchanged: both go aside as they are.
TEST_F(PrefsStoreTest, GarbageBesideAnUnfinishedJournalGoesAsideWithIt) {
  const std::string copy = dir_ + "/copy.db";
  ASSERT_NO_FATAL_FAILURE(CopyStoreWithUnfinishedJournal(path_, copy));
  const std::string garbage(6000, '\x5a');
  // Replaces the database but leaves the journal beside it, so the journal now belongs to a file
  // that no longer exists.
  WriteFile(copy, garbage);
  const std::string journal = ReadFile(copy + "-journal");
  LogCapture log;
  {
    PrefsStore s;
    ASSERT_TRUE(s.Open(copy)) << log.All();
    EXPECT_TRUE(s.All().empty());
    s.SetInt("HeroNo", 4);
  }
  std::map<std::string, std::string> aside = AsideFiles(dir_);
  // Two files but one error: database and journal are moved as one event. The shorter name sorts
  // first, so begin() is the database and rbegin() its journal.
  ASSERT_EQ(aside.size(), 2u) << log.All();
  EXPECT_EQ(aside.begin()->second, garbage);
  EXPECT_EQ(aside.rbegin()->first, aside.begin()->first + "-journal");
  EXPECT_EQ(aside.rbegin()->second, journal);
  EXPECT_EQ(log.Errors(), 1) << log.All();
  PrefsStore s;
  ASSERT_TRUE(s.Open(copy));
  EXPECT_EQ(s.GetInt("HeroNo"), 4);
}

TEST_F(PrefsStoreTest, EmptyFileIsANewStore) {
  WriteFile(path_, "");
  LogCapture log;
  {
    PrefsStore s;
    ASSERT_TRUE(s.Open(path_));
    s.SetInt("HeroNo", 3);
  }
  PrefsStore s;
  ASSERT_TRUE(s.Open(path_));
  EXPECT_EQ(s.GetInt("HeroNo"), 3);
  EXPECT_TRUE(AsideFiles(dir_).empty());
  EXPECT_EQ(log.Errors(), 0) << log.All();
  // Not a word would leave a player wondering where their profile went.
  EXPECT_NE(log.All().find("is empty (0 bytes"), std::string::npos) << log.All();
}

TEST_F(PrefsStoreTest, AsideNameNeverReplacesAnEarlierAside) {
  // Claim the plain names of this second and the next two, so a counter is needed.
  std::time_t now = std::time(nullptr);
  std::vector<std::string> taken;
  // Open may run a second or two after the clock was read above. With all three names taken, it
  // meets an existing file whichever of these seconds it falls in.
  for (int d = 0; d < 3; ++d) {
    std::time_t t = now + d;
    std::tm tm{};
    localtime_r(&t, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    taken.push_back(path_ + ".corrupt-" + stamp);
    WriteFile(taken.back(), "earlier aside " + std::to_string(d));
  }
  WriteFile(path_, "not a store");
  WriteFile(path_ + "-wal", "its log");
  LogCapture log;
  PrefsStore s;
  ASSERT_TRUE(s.Open(path_));
  for (int d = 0; d < 3; ++d) EXPECT_EQ(ReadFile(taken[d]), "earlier aside " + std::to_string(d));
  auto aside = AsideFiles(dir_);
  // Found by its content, because the three earlier files match the same name pattern.
  std::string movedName;
  for (auto& [name, bytes] : aside) {
    if (bytes == "not a store") movedName = name;
  }
  ASSERT_FALSE(movedName.empty()) << log.All();
  // The first number tried after the plain name is 2. The log's suffix comes after that number, so
  // the pair still matches by name.
  EXPECT_EQ(movedName.substr(movedName.size() - 2), "-2");
  EXPECT_EQ(ReadFile(dir_ + "/" + movedName + "-wal"), "its log") << "the side file goes with it";
}

TEST_F(PrefsStoreTest, BrokenEntryIsSkippedAndTheRestLoads) {
  { PrefsStore s; ASSERT_TRUE(s.Open(path_)); s.SetInt("MNCount", 500); s.SetInt("HeroNo", 2); }
  // Two kinds of damage inside a sound file: a kind the store does not know, and an int of
  // 99999999999, which is beyond INT32_MAX (2147483647) and must not be cut down to fit.
  Sql(path_, "UPDATE prefs SET kind = 7 WHERE key = 'HeroNo';"
             "INSERT INTO prefs VALUES('NinjaLevel', 0, 99999999999);");
  LogCapture log;
  PrefsStore s;
  ASSERT_TRUE(s.Open(path_));
  EXPECT_EQ(s.GetInt("MNCount"), 500);
  EXPECT_EQ(s.GetInt("HeroNo"), 0);
  EXPECT_EQ(s.GetInt("NinjaLevel"), 0);
  // One error for each bad entry, naming its key. The bad keys read as missing, and the file stays
  // in place because the rest of it is good.
  EXPECT_EQ(log.Errors(), 2) << log.All();
  EXPECT_NE(log.All().find("'HeroNo'"), std::string::npos) << log.All();
  EXPECT_NE(log.All().find("'NinjaLevel'"), std::string::npos) << log.All();
  EXPECT_TRUE(AsideFiles(dir_).empty());
}

TEST_F(PrefsStoreTest, NewerFormatIsLeftUntouched) {
  { PrefsStore s; ASSERT_TRUE(s.Open(path_)); s.SetInt("MNCount", 500); }
  Sql(path_, "PRAGMA user_version = 2;");
  // Taken after the version change, so the comparison at the end covers just what the store does
  // to the file.
  const std::string before = ReadFile(path_);
  LogCapture log;
  {
    PrefsStore s;
    // Unlike a damaged file, this one is not moved aside: a program that knows the format can
    // still use it. The store works from memory, and each write counts as failed because it is not
    // saved.
    EXPECT_FALSE(s.Open(path_));
    EXPECT_TRUE(s.InMemoryOnly());
    EXPECT_EQ(s.GetInt("MNCount"), 0) << "values of a format we don't know are not trusted";
    s.SetInt("MNCount", 1);
    EXPECT_EQ(s.GetInt("MNCount"), 1);
    EXPECT_EQ(s.FailedWrites(), 1);
  }
  EXPECT_EQ(ReadFile(path_), before);
  EXPECT_TRUE(AsideFiles(dir_).empty());
  EXPECT_GE(log.Errors(), 1);
}

TEST_F(PrefsStoreTest, UnusableDirectoryRunsInMemory) {
  // A plain file stands where a directory is needed. That fails for root too, which a permission
  // bit would not.
  WriteFile(dir_ + "/plainfile", "x");
  const std::string path = dir_ + "/plainfile/prefs.db";
  LogCapture log;
  PrefsStore s;
  EXPECT_FALSE(s.Open(path));
  EXPECT_TRUE(s.InMemoryOnly());
  EXPECT_EQ(s.Path(), path);
  EXPECT_EQ(log.Errors(), 1) << log.All();
  EXPECT_NE(log.All().find("memory only"), std::string::npos) << log.All();
  s.SetInt("StageNo", 4);
  s.SetFloat("GoldAdsBoxTime", 1.5f);
  EXPECT_EQ(s.GetInt("StageNo"), 4);
  EXPECT_EQ(s.GetFloat("GoldAdsBoxTime"), 1.5f);
  // Both writes took effect in memory, yet they count as failed, since the counter is about what
  // reached the disk.
  EXPECT_EQ(s.FailedWrites(), 2);
  EXPECT_EQ(log.Errors(), 1) << "writes in memory-only mode are not logged one by one";
}

// The file size limit makes every write that grows a file fail (EFBIG), which
// SQLite reports like a full disk; it works as root, where permissions don't.
class FileSizeLimit {
 public:
  // SIGXFSZ would end the process by default, so it is ignored before the limit is set; the write
  // then returns an error instead. Only the soft limit is lowered, which lets the destructor raise
  // it again without special rights. The limit holds for the whole process and for each file by
  // itself, so keep the scope small.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit lim = saved_;
    lim.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lim);
  }
  ~FileSizeLimit() {
    // Undone in reverse order: the limit goes first, so that no write meets it with the signal's
    // default action back in force.
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit saved_{};
  sighandler_t oldHandler_;
};

TEST_F(PrefsStoreTest, FullDiskKeepsValuesInMemoryLogsOncePerBurstAndCatchesUp) {
  LogCapture log;
  {
    PrefsStore s;
    ASSERT_TRUE(s.Open(path_));
    s.SetInt("MNCount", 10);
    {
      FileSizeLimit full(1);
      for (int i = 1; i <= 100; ++i) s.SetInt("MNCount", 10 + i);
      s.SetFloat("GoldAdsBoxTime", 3.5f);
    }
    // 100 ints and one float failed. The burst gives a single error, and memory holds the last
    // int, 10 + 100 = 110.
    EXPECT_EQ(s.FailedWrites(), 101);
    EXPECT_EQ(log.Errors(), 1) << log.All();
    EXPECT_EQ(s.GetInt("MNCount"), 110);
    EXPECT_EQ(s.GetFloat("GoldAdsBoxTime"), 3.5f);

    s.SetInt("HeroNo", 1);  // the disk has room again
    EXPECT_EQ(s.FailedWrites(), 101);
    {
      FileSizeLimit full(1);
      // The limit ends with this inner block, but the store closes one block later. Its closing
      // therefore has room to save the 2 that failed here.
      s.SetInt("HeroNo", 2);
    }
    EXPECT_EQ(log.Errors(), 2) << "a new burst is reported again\n" << log.All();
  }
  PrefsStore s;
  ASSERT_TRUE(s.Open(path_));
  EXPECT_EQ(s.GetInt("MNCount"), 110);
  EXPECT_EQ(s.GetFloat("GoldAdsBoxTime"), 3.5f);
  EXPECT_EQ(s.GetInt("HeroNo"), 2) << "retried when the store was closed";
}

// A batch's writes are in memory at once and reach the file together when
// the outermost batch ends: a reader of the file sees all of them or none,
// also when the disk refuses them for a while. Whatever must follow the
// save (the games service's record) runs after the commit.
TEST_F(PrefsStoreTest, ABatchReachesTheFileWholeAndThenRunsWhatFollowsIt) {
  auto onFile = [&](const char* key) {
    PrefsStore reader;
    reader.Open(path_);
    return reader.GetInt(key);
  };
  PrefsStore s;
  ASSERT_TRUE(s.Open(path_));
  int commits = 0;
  s.onCommitted = [&] { ++commits; };
  s.SetInt("MNCount", 30000);
  EXPECT_EQ(commits, 1);
  std::vector<int> seenAfter;
  {
    PrefsStore::Batch purchase(&s);
    s.SetInt("MNCount", 10000);
    {
      PrefsStore::Batch inner(&s);
      s.SetInt("HasNinjaNo3", 1);
      s.AfterCommit([&] { seenAfter = {onFile("MNCount"), onFile("HasNinjaNo3")}; });
    }
    EXPECT_EQ(s.GetInt("MNCount"), 10000) << "the game reads its own writes at once";
    EXPECT_EQ(onFile("MNCount"), 30000);
    EXPECT_EQ(onFile("HasNinjaNo3"), 0) << "an inner batch's end commits nothing";
    s.Checkpoint();  // a scene load inside the change holds it back too
    EXPECT_EQ(onFile("HasNinjaNo3"), 0);
    EXPECT_EQ(commits, 1);
    EXPECT_TRUE(seenAfter.empty());
  }
  EXPECT_EQ(commits, 2);
  EXPECT_EQ(seenAfter, (std::vector<int>{10000, 1}));
  PrefsStore::Batch nothing(nullptr);  // no store: nothing to do

  {
    FileSizeLimit full(1);
    PrefsStore::Batch change(&s);
    s.SetInt("MNCount", 5000);
    s.SetInt("BossClear_0", 1);
    s.AfterCommit([&] { seenAfter = {onFile("MNCount"), onFile("BossClear_0")}; });
  }
  EXPECT_EQ(seenAfter, (std::vector<int>{10000, 0})) << "refused whole";
  EXPECT_EQ(s.FailedWrites(), 2);
  EXPECT_EQ(commits, 2);
  s.SetInt("HeroNo", 3);  // room again: the retry goes with the next commit
  EXPECT_EQ(onFile("MNCount"), 5000);
  EXPECT_EQ(onFile("BossClear_0"), 1);
  EXPECT_EQ(commits, 3);
}

// A full disk at launch: the store cannot make its file, or cannot open the
// one it has for writing. It plays on in memory and saves what it kept once
// there is room, at the next checkpoint (a scene load), with nothing lost
// and nothing of the old file overwritten or moved aside.
TEST_F(PrefsStoreTest, AFullDiskAtLaunchSavesTheValuesKeptInMemoryOnceThereIsRoom) {
  for (const bool existing : {false, true}) {
    SCOPED_TRACE(existing ? "a save on the disk" : "a new save");
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    if (existing) {
      PrefsStore s;
      ASSERT_TRUE(s.Open(path_));
      s.SetInt("MNCount", 700);
      s.SetInt("HeroNo", 2);
    }
    LogCapture log;
    {
      PrefsStore s;
      {
        FileSizeLimit full(1);
        EXPECT_FALSE(s.Open(path_));
        EXPECT_TRUE(s.InMemoryOnly());
        s.SetInt("Theme0StarValue_2", 3);  // a stage cleared on the full disk
        s.SetInt("MNCount", 730);
        s.Checkpoint();
        EXPECT_TRUE(s.InMemoryOnly());
      }
      EXPECT_EQ(s.GetInt("HeroNo"), existing ? 2 : 0);
      s.Checkpoint();  // the next scene, with room again
      EXPECT_FALSE(s.InMemoryOnly()) << log.All();
      s.SetInt("TotalKill", 5);
    }
    EXPECT_TRUE(AsideFiles(dir_).empty());
    EXPECT_LE(log.Errors(), 2) << log.All();
    EXPECT_NE(log.All().find("saves them once the file can be written"), std::string::npos) << log.All();
    EXPECT_NE(log.All().find("can be written again"), std::string::npos) << log.All();
    PrefsStore s;
    ASSERT_TRUE(s.Open(path_));
    EXPECT_EQ(s.GetInt("Theme0StarValue_2"), 3);
    EXPECT_EQ(s.GetInt("MNCount"), 730);
    EXPECT_EQ(s.GetInt("HeroNo"), existing ? 2 : 0);
    EXPECT_EQ(s.GetInt("TotalKill"), 5);
  }
}

// A log damaged in its middle: SQLite reads the commits before the damage
// and would write over the rest at the next commit. The save opens with
// what can be read, a copy of the log as it was found is kept beside it, and
// the log says what is lost. A log whose last commit a kill cut short is no
// damage (that change is rolled back without a word).
TEST_F(PrefsStoreTest, ADamagedLogIsCopiedAsideAndReportedAndACutShortOneIsNot) {
  const std::string copy = dir_ + "/copy.db";
  {
    PrefsStore s;
    ASSERT_TRUE(s.Open(path_));
    for (int i = 1; i <= 6; ++i) s.SetInt("MNCount", i * 100);
    fs::copy_file(path_, copy);
    fs::copy_file(path_ + "-wal", copy + "-wal");
  }
  const std::string log = ReadFile(copy + "-wal");
  const size_t frame = 24 + 4096;
  ASSERT_GT(log.size(), 32 + 4 * frame);
  struct Case { const char* name; std::string bytes; bool damaged; };
  std::string flipped = log;
  flipped[32 + 2 * frame + 24 + 100] ^= 0x40;  // inside the third frame's page
  const Case cases[] = {{"damaged in the middle", flipped, true},
                        {"cut short at the end", log.substr(0, log.size() - frame / 2), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = dir_ + "/" + (c.damaged ? "damaged" : "cut");
    fs::create_directories(dir);
    fs::copy_file(copy, dir + "/prefs.db");
    WriteFile(dir + "/prefs.db-wal", c.bytes);
    LogCapture log;
    PrefsStore s;
    ASSERT_TRUE(s.Open(dir + "/prefs.db"));
    EXPECT_LT(s.GetInt("MNCount"), 600);
    std::string kept;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().find("-wal.corrupt-") != std::string::npos) kept = e.path().string();
    if (c.damaged) {
      EXPECT_EQ(log.Errors(), 1) << log.All();
      EXPECT_NE(log.All().find("is damaged at frame 3"), std::string::npos) << log.All();
      ASSERT_FALSE(kept.empty());
      EXPECT_EQ(ReadFile(kept), c.bytes);
    } else {
      EXPECT_EQ(log.Errors(), 0) << log.All();
      EXPECT_TRUE(kept.empty());
    }
    s.SetInt("HeroNo", 2);  // the store goes on
    EXPECT_EQ(s.FailedWrites(), 0);
  }
}

// A kill between moving a damaged save aside and moving its log leaves the
// log without its file: the next start keeps it aside instead of letting a
// new store delete it.
TEST_F(PrefsStoreTest, ALogWithoutItsFileIsMovedAsideNotDeleted) {
  WriteFile(path_ + "-wal", std::string(5000, 'L'));
  LogCapture log;
  PrefsStore s;
  ASSERT_TRUE(s.Open(path_));
  std::string kept;
  for (const auto& e : fs::directory_iterator(dir_))
    if (e.path().filename().string().find("-wal.corrupt-") != std::string::npos) kept = e.path().string();
  ASSERT_FALSE(kept.empty()) << log.All();
  EXPECT_EQ(ReadFile(kept), std::string(5000, 'L'));
  EXPECT_EQ(log.Errors(), 1) << log.All();
  s.SetInt("MNCount", 5);
  EXPECT_EQ(s.FailedWrites(), 0);
}

// Commits go to SQLite's log, which grows until a checkpoint. On a nearly
// full disk it runs out of room first: reported once, values kept in memory;
// the checkpoint at the next scene change empties the log, and the values
// that failed are saved then, with no room added to the disk.
TEST_F(PrefsStoreTest, LogOutgrowingANearlyFullDiskIsSavedAfterTheNextCheckpoint) {
  LogCapture log;
  {
    PrefsStore s;
    ASSERT_TRUE(s.Open(path_));
    for (int i = 0; i < 50; ++i) s.SetInt("Theme0StarValue_" + std::to_string(i), 1);
    s.Checkpoint();
    ASSERT_EQ(fs::file_size(path_ + "-wal"), 0u) << "a checkpoint empties the log";
    // The main file's size plus 16 pages, or 65536 bytes. The limit applies to each file, so the
    // main file can still be rewritten while the log runs out after a few commits.
    const auto room = static_cast<rlim_t>(fs::file_size(path_) + 16 * 4096);
    // Declared after the store, so it is destroyed first and the store closes without the limit.
    // The checkpoint below still runs under it.
    FileSizeLimit nearlyFull(room);
    int firstFailure = -1;
    for (int i = 1; i <= 100; ++i) {
      s.SetInt("MNCount", i);
      if (s.FailedWrites() > 0 && firstFailure < 0) firstFailure = i;
    }
    ASSERT_GT(firstFailure, 1) << "the log had room for a few commits\n" << log.All();
    // From the first failure on, each write fails, as nothing empties the log in between. If write
    // 20 is the first, 100 - 20 + 1 = 81 have failed.
    EXPECT_EQ(s.FailedWrites(), 100 - firstFailure + 1);
    EXPECT_EQ(log.Errors(), 1) << log.All();
    EXPECT_EQ(s.GetInt("MNCount"), 100);

    s.Checkpoint();  // the next scene
    EXPECT_EQ(log.Errors(), 1) << log.All();
    // The recovery is logged, but not as an error, so the error count above stays at 1.
    EXPECT_NE(log.All().find("saving works again"), std::string::npos) << log.All();
    s.SetInt("HeroNo", 2);
    EXPECT_EQ(s.FailedWrites(), 100 - firstFailure + 1) << "saving goes on after the checkpoint";
  }
  PrefsStore s;
  ASSERT_TRUE(s.Open(path_));
  EXPECT_EQ(s.GetInt("MNCount"), 100);
  EXPECT_EQ(s.GetInt("HeroNo"), 2);
  EXPECT_EQ(s.GetInt("Theme0StarValue_49"), 1);
}

// Commits are not synced; the engine has the log copied into the file at the
// moments a short wait is not seen: a scene load, and the app going to the
// background (where it may be stopped without another word).
TEST_F(PrefsStoreTest, SceneLoadsAndTheAppPausingCopyTheLogIntoTheFile) {
  PrefsStore s;
  ASSERT_TRUE(s.Open(path_));
  Engine engine;
  // The engine gets a plain pointer to the store. The store is declared first and so outlives the
  // engine.
  engine.prefs = &s;
  const std::string fileOnly = dir_ + "/file-only.db";
  struct Moment { const char* name; std::function<void()> happen; };
  const Moment moments[] = {
      {"scene load", [&] { ASSERT_TRUE(engine.LoadSceneWith("Next", [](Scene&, std::string&) { return true; })); }},
      {"app pause", [&] { engine.SetAppPaused(true); }},
  };
  int round = 0;
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.name);
    ++round;
    // Round 1 writes 1000 to 1099 and round 2 writes 2000 to 2099, so a value left in the file by
    // the first moment cannot pass for the second's.
    for (int i = 0; i < 100; ++i) s.SetInt("TotalKill", round * 1000 + i);
    ASSERT_GT(fs::file_size(path_ + "-wal"), 50 * 4096u) << "every commit adds to the log";
    m.happen();
    EXPECT_EQ(fs::file_size(path_ + "-wal"), 0u);
    // The file alone, without its log, holds the last value.
    fs::remove(fileOnly);
    // Copied while the store is still open, because closing it would empty the log as well and
    // hide a moment that did not. Under its new name the copy has no log beside it.
    fs::copy_file(path_, fileOnly);
    PrefsStore copy;
    ASSERT_TRUE(copy.Open(fileOnly));
    EXPECT_EQ(copy.GetInt("TotalKill"), round * 1000 + 99);
  }
}

// Read-only files and directories, checked in a child that drops root (root
// may write anywhere). The child answers with "" or what went wrong.
TEST_F(PrefsStoreTest, ReadOnlyFileOrDirectoryLoadsValuesAndKeepsWritesInMemory) {
  struct Case {
    const char* name;
    mode_t dirMode, fileMode;
  };
  const Case cases[] = {{"read-only file", 0777, 0444}, {"read-only directory", 0555, 0666}, {"both", 0555, 0444}};
  // mkdtemp makes the directory for its owner alone. The child, running as another user, has to
  // pass through it to reach the case's own directory.
  fs::permissions(dir_, fs::perms::all);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string sub = dir_ + "/" + std::to_string(c.dirMode) + "_" + std::to_string(c.fileMode);
    const std::string path = sub + "/prefs.db";
    fs::create_directory(sub);
    {
      PrefsStore s;
      ASSERT_TRUE(s.Open(path));
      s.SetInt("MNCount", 700);
      s.SetFloat("GoldAdsBoxTime", 0.1f);
    }
    // With no log left, the values are all in the main file before write access is taken away, and
    // the child can load them from that file alone.
    ASSERT_FALSE(fs::exists(path + "-wal"));
    chmod(path.c_str(), c.fileMode);
    chmod(sub.c_str(), c.dirMode);
    const std::string before = ReadFile(path);

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      std::string problem;
      // The group has to change first, since a process that has given up root may no longer change
      // it. When the tests do not run as root, the mode bits already apply and nothing is dropped.
      if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) problem = "cannot drop root";
      if (problem.empty()) {
        LogCapture log;
        PrefsStore s;
        s.Open(path);
        s.SetInt("MNCount", 800);
        s.SetInt("HeroNo", 5);
        // Problems are gathered as text because a failed check in the child would be recorded in
        // the child's copy of the test state and not reach the parent.
        if (s.GetInt("MNCount") != 800 || s.GetInt("HeroNo") != 5) problem += "written values not kept in memory; ";
        if (s.GetFloat("GoldAdsBoxTime") != 0.1f) problem += "saved values not loaded; ";
        if (s.FailedWrites() != 2) problem += "FailedWrites is " + std::to_string(s.FailedWrites()) + "; ";
        if (log.Errors() < 1 || log.Errors() > 2) problem += "expected one or two errors: " + log.All();
      }
      if (write(fds[1], problem.data(), problem.size()) < 0) _exit(3);
      _exit(0);
    }
    close(fds[1]);
    std::string answer;
    char buf[512];
    ssize_t got;
    while ((got = read(fds[0], buf, sizeof buf)) > 0) answer.append(buf, static_cast<size_t>(got));
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child crashed, status " << status;
    EXPECT_EQ(answer, "");
    // TearDown gives rights back on the top directory only, so this one has to be made writable
    // here or its contents could not be removed.
    chmod(sub.c_str(), 0777);
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_TRUE(AsideFiles(sub).empty());
  }
}

TEST(PrefsStoreDataDirTest, FollowsXdgThenHomeAndCreatesTheDirectory) {
  const test::ScratchDir scratch;
  const std::string root = scratch.str();
  auto saved = [](const char* n) { const char* v = std::getenv(n); return v ? std::optional<std::string>(v) : std::nullopt; };
  auto oldXdg = saved("XDG_DATA_HOME"), oldHome = saved("HOME");

  setenv("XDG_DATA_HOME", (root + "/xdg").c_str(), 1);
  EXPECT_EQ(PrefsStore::DefaultDataDir(), root + "/xdg/vorazavivo");
  EXPECT_TRUE(fs::is_directory(root + "/xdg/vorazavivo"));

  setenv("XDG_DATA_HOME", "relative/ignored", 1);  // only absolute paths count
  setenv("HOME", (root + "/home").c_str(), 1);
  EXPECT_EQ(PrefsStore::DefaultDataDir(), root + "/home/.local/share/vorazavivo");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(PrefsStore::DefaultDataDir(), root + "/home/.local/share/vorazavivo");
  EXPECT_TRUE(fs::is_directory(root + "/home/.local/share/vorazavivo"));

  if (oldXdg) setenv("XDG_DATA_HOME", oldXdg->c_str(), 1); else unsetenv("XDG_DATA_HOME");
  if (oldHome) setenv("HOME", oldHome->c_str(), 1); else unsetenv("HOME");
}

}  // namespace
}  // namespace vz
