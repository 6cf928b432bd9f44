// Every change the game makes of several keys reaches the save whole: the
// game is killed at each disk write, sync, truncate and unlink that follows
// the moment the change is made (strace's fault injection, on the game
// binary itself), and the save must then hold the keys of the change either
// as they were before it or as they are after it, never a mix.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "../kit/scratch_dir.h"
#include "platform/prefs_store.h"

namespace fs = std::filesystem;

namespace {

struct Change {
  const char* name;
  const char* options;  // the game's options, but for --data-dir and --script
  const char* script;   // "" for none
  const char* marker;   // the trace line (a part of it) that comes just before the change
  std::vector<std::string> keys;
  // The games service's record (an achievement) that must never be ahead
  // of the save; "" for none.
  const char* achievement;
};

// Kill points are counted per system call, on the game's main thread, which
// does all of the save's writing.
const char* const kKillCalls[] = {"pwrite64", "fdatasync", "fsync", "ftruncate", "unlink"};

struct KillPoint {
  std::string call;
  int nth;
};

// strace installed, and allowed to trace (a container may forbid ptrace).
bool HaveStrace() { return std::system("strace -f -qq -o /dev/null true >/dev/null 2>&1") == 0; }

int Shell(const std::string& cmd) { return std::system(cmd.c_str()); }

std::string Quote(const std::string& s) { return "'" + s + "'"; }

std::string GameCommand(const Change& c, const fs::path& dir, const fs::path& script) {
  // Under strace a sanitized build's leak check cannot run (it needs
  // ptrace itself) and would fail every run: it is left to the other tests.
  std::string cmd = "env ASAN_OPTIONS=detect_leaks=0 " + std::string(VZ_GAME_EXE) + " --headless --trace " + c.options +
                    " --data-dir " + Quote(dir.string());
  if (*c.script) cmd += " --script " + Quote(script.string());
  return cmd + " >/dev/null 2>&1";
}

// The main thread's kill points after the marker, from a traced run.
std::vector<KillPoint> KillPointsAfter(const fs::path& log, const std::string& marker) {
  std::ifstream in(log);
  std::string line;
  std::string mainPid;
  std::map<std::string, int> seen;
  bool armed = false;
  std::vector<KillPoint> out;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string pid;
    words >> pid;
    if (mainPid.empty()) mainPid = pid;
    if (pid != mainPid) continue;
    const size_t start = line.find_first_not_of(' ', pid.size());
    if (start == std::string::npos || line.compare(start, 4, "<...") == 0) continue;
    const size_t paren = line.find('(', start);
    if (paren == std::string::npos) continue;
    const std::string call = line.substr(start, paren - start);
    const int nth = ++seen[call];
    if (call == "write") {
      if (!armed && line.find(marker) != std::string::npos) armed = true;
      continue;
    }
    if (armed) out.push_back({call, nth});
  }
  return out;
}

std::map<std::string, int> ReadKeys(const fs::path& dir, const std::vector<std::string>& keys) {
  vz::PrefsStore store;
  store.Open((dir / "prefs.sqlite3").string());
  std::map<std::string, int> out;
  for (const auto& k : keys) out[k] = store.GetInt(k);
  return out;
}

bool ServiceHas(const fs::path& dir, const std::string& id) {
  sqlite3* db = nullptr;
  bool has = false;
  const std::string file = (dir / "games-service.sqlite3").string();
  if (fs::exists(file) && sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM vz_achievements WHERE id = ?", -1, &st, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(st, 1, id.c_str(), -1, SQLITE_TRANSIENT);
      has = sqlite3_step(st) == SQLITE_ROW;
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return has;
}

std::string Describe(const std::map<std::string, int>& v) {
  std::string s;
  for (const auto& [k, x] : v) s += k + "=" + std::to_string(x) + " ";
  return s;
}

void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class WholeChange : public ::testing::TestWithParam<Change> {};

TEST_P(WholeChange, KilledAtAnyWriteTheSaveHoldsTheStateBeforeOrAfter) {
  if (!HaveStrace()) GTEST_SKIP() << "strace is not installed or may not trace here";
  const Change& c = GetParam();
  const vz::test::ScratchDir scratch(c.name);
  const fs::path& root = scratch.path();
  const fs::path script = root / "script.txt";
  std::ofstream(script) << c.script;

  // The whole run, traced: where the kill points are, and the state after.
  const fs::path dry = root / "dry";
  const fs::path log = root / "dry.log";
  const std::string traceCalls = "pwrite64,fdatasync,fsync,ftruncate,unlink,write";
  ASSERT_EQ(Shell("strace -f -qq -s 512 -o " + Quote(log.string()) + " -e trace=" + traceCalls + " -e signal=none " +
                GameCommand(c, dry, script)),
            0);
  const std::vector<KillPoint> points = KillPointsAfter(log, c.marker);
  ASSERT_FALSE(points.empty()) << "no write after \"" << c.marker << "\"";
  const auto after = ReadKeys(dry, c.keys);

  auto killedRun = [&](size_t i) {
    const fs::path dir = root / ("kill" + std::to_string(i));
    fs::remove_all(dir);
    const KillPoint& k = points[i];
    Shell("strace -f -qq -o /dev/null -e trace=" + k.call + " -e inject=" + k.call + ":signal=KILL:when=" +
        std::to_string(k.nth) + " " + GameCommand(c, dir, script));
    return dir;
  };
  // Killed at the first write after the marker, nothing of the change is in.
  const fs::path first = killedRun(0);
  const auto before = ReadKeys(first, c.keys);
  ASSERT_NE(before, after) << "the change changes nothing: " << Describe(after);

  int whole = 0;
  std::vector<std::string> partial;
  // Four runs at a time: each is a second or so under strace.
  for (size_t i = 0; i < points.size(); i += 4) {
    std::vector<std::future<fs::path>> runs;
    for (size_t j = i; j < std::min(points.size(), i + 4); ++j)
      runs.push_back(std::async(std::launch::async, killedRun, j));
    for (size_t j = 0; j < runs.size(); ++j) {
      const fs::path dir = runs[j].get();
      const auto now = ReadKeys(dir, c.keys);
      const KillPoint& k = points[i + j];
      const std::string at = k.call + " #" + std::to_string(k.nth);
      if (now != before && now != after) partial.push_back(at + ": " + Describe(now));
      else ++whole;
      if (*c.achievement && ServiceHas(dir, c.achievement) && now != after)
        partial.push_back(at + ": the games service holds the achievement, the save does not");
      fs::remove_all(dir);
    }
  }
  std::printf("[ kill points ] %s: %zu, every one whole: %s\n", c.name, points.size(), partial.empty() ? "yes" : "no");
  RecordProperty("kill_points", static_cast<int>(points.size()));
  EXPECT_EQ(whole, static_cast<int>(points.size()));
  for (const auto& p : partial) ADD_FAILURE() << "partial: " << p << "\nbefore: " << Describe(before)
                                              << "\nafter: " << Describe(after);
}

const Change kChanges[] = {
    {"purchase", "--scene MainLobby2 --set MNCount=30000 --set _openEvent=1 --seconds 3.5",
     "at 2 press @NinjaManagerGUI.OpenNinjaGUI\nat 3 press @NinjaItems.PushBuyButton NinjaNo=3\n", "Card3/Buy",
     {"MNCount", "HasNinjaNo3", "UnlockedDone_3", "AchieveDone_3"}, "ninja-3"},
    {"gift", "--scene MainLobby2 --seconds 2", "", "lobby greeting gift", {"MNCount", "_openEvent"}, ""},
    {"boss", "--scene Boss --set CurrentThemeNo=0 --autoplay --seed 1 --seconds 19", "", "boss-end victory",
     {"MNCount", "BossClear_0", "OpenTheme_1", "Theme1StageClear_1", "AchieveDone_11", "OpenMissionListGUI"}, ""},
    {"infinite", "--scene Play2 --set CurrentThemeNo=0 --set StageNo=21 --set BestStageClear_0=2 --ads none "
     "--autoplay=human --seed 3 --seconds 91",
     "", "stage-end", {"BestStageClear_0", "MNCount", "LastEXP", "NinjaLevel", "TotalKill", "BestMorunCombo_0"}, ""},
    {"shop", "--scene MainLobby2 --set _openEvent=1 --ads finish --seconds 4",
     "at 2 press @ShopManager.OpenShopGUI\nat 3 press @ShopManager.ADSGoldASK\n", "ads result",
     {"MNCount", "BuyedAdsGoldGetCount", "AdsViewCount"}, ""},
    {"stage_clear", "--scene Play2 --set CurrentThemeNo=0 --set StageNo=2 --ads none --autoplay --seed 1 --seconds 38",
     "", "stage-end",
     {"Theme0StarValue_2", "Theme0StageClear_3", "MNCount", "LastEXP", "NinjaLevel", "TotalKill"}, ""},
};

INSTANTIATE_TEST_SUITE_P(Save, WholeChange, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& i) { return std::string(i.param.name); });

}  // namespace
