/*
 * Runs the advert and games bridges in engine scenes against the local services, then tests the
 * games service's file handling by itself. An advert request goes from the bridge to the advert
 * service and comes back in a later step as a result, which raises the profile's view count and
 * pays the probe for the requested reward. An achievement goes from the bridge to the service's
 * SQLite file and leaves a mark in the prefs store, from which a later catch-up can send it again.
 * Both scene fixtures put their service into engine.services before they load the scene.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sqlite3.h>
#include <sys/resource.h>
#include <csignal>
#include <fstream>
#include <algorithm>
#include <iterator>
#include <filesystem>
#include <string>
#include <vector>

#include "../kit/scratch_dir.h"
#include "../kit/world.h"
#include "../support/probe_type.h"
#include "../support/stage_flow_probe.h"
#include "links/service_links.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs_store.h"
#include "platform/trace.h"
#include "profile/varko_data_check.h"
#include "services/gpgs_manager.h"
#include "services/local_adverts.h"
#include "services/local_games_service.h"
#include "services/video_ads_check.h"

namespace vz {
namespace {

// Tiny providers of the three rewards: count what they were paid.
class RewardProbe : public Component, public ContinueRewardLink {
 public:
  int continues = 0;
  int refused = 0;
  void ContinueResult() override { ++continues; }
  void ContinueRefused() override { ++refused; }
  // Nothing hands the probe to the bridge, which does not know this class; the type names the link
  // interface so that the probe can be found in the scene by it.
  const TypeInfo& Type() const override { return ProbeType<RewardProbe, ContinueRewardLink>("RewardProbe"); }
};

// Paid by request code 1. Both gold links call their payment AdsGold, so the shop and the box need
// separate probes to show which of them was paid.
class ShopProbe : public Component, public ShopGoldLink {
 public:
  int paid = 0;
  int refused = 0;
  void AdsGold() override { ++paid; }
  void AdsGoldRefused() override { ++refused; }
  const TypeInfo& Type() const override { return ProbeType<ShopProbe, ShopGoldLink>("ShopProbe"); }
};

class BoxProbe : public Component, public GoldBoxLink {
 public:
  int paid = 0;
  void AdsGold() override { ++paid; }
  const TypeInfo& Type() const override { return ProbeType<BoxProbe, GoldBoxLink>("BoxProbe"); }
};

// A scene with the profile, the advert bridge, the stage flow and the
// three rewards, on our own advert service in the mode given.
struct AdScene : test::World {
  std::unique_ptr<LocalAdverts> ads;
  // Must be set before an advert is shown in Ready mode, since calling an empty std::function
  // throws.
  LocalAdverts::Player player;  // Ready mode: what plays the advert
  VideoAdsCheck* bridge = nullptr;
  VarkoDataCheck* profile = nullptr;
  RewardProbe* continueOffer = nullptr;
  ShopProbe* shop = nullptr;
  BoxProbe* box = nullptr;

  explicit AdScene(LocalAdverts::Mode mode) : test::World(test::Content::AsIs) {
    // The service runs on unscaled time, so its loading delay passes even when the game's time
    // scale is 0. The second callback looks up player only when an advert is shown, so a test can
    // set it after construction.
    ads = std::make_unique<LocalAdverts>(engine.services, mode, [this] { return engine.time.unscaledTime; },
                                         [this](std::function<void(AdResult)> closed) { player(std::move(closed)); });
    engine.services.adverts = ads.get();
    EXPECT_TRUE(engine.LoadSceneWith("ads", [&](Scene& s, std::string&) {
      s.CreateObject("Profile")->AddComponent<VarkoDataCheck>();
      s.CreateObject("GM")->AddComponent<StageFlowProbe>();
      bridge = s.CreateObject("Ads")->AddComponent<VideoAdsCheck>();
      continueOffer = s.CreateObject("Continue")->AddComponent<RewardProbe>();
      shop = s.CreateObject("Shop")->AddComponent<ShopProbe>();
      box = s.CreateObject("Box")->AddComponent<BoxProbe>();
      return true;
    }));
    profile = engine.scene()->Single<VarkoDataCheck>();
  }
  ~AdScene() { engine.services.UseStandIns(); }
  void Run(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 30) engine.Step(1.0 / 30);
  }
};

TEST(VideoAdsCheck, AWatchedAdvertCountsOneViewAndPaysItsRequest) {
  // Codes 0, 1 and 2 ask for the continue, the shop's gold and the gold box. Only a finished
  // advert counts a view or pays; after a skip or a failure the continue is told of the refusal,
  // while the shop and the box are paid nothing.
  struct Case {
    LocalAdverts::Mode mode;
    int code;
    int views, continues, shop, box;
    int refused = 0;  // the continue told that no reward comes
  } cases[] = {
      {LocalAdverts::Mode::Finish, 0, 1, 1, 0, 0},  // the continue's own request counts the second view
      {LocalAdverts::Mode::Finish, 1, 1, 0, 1, 0},
      {LocalAdverts::Mode::Finish, 2, 1, 0, 0, 1},
      {LocalAdverts::Mode::Finish, 7, 1, 0, 0, 0},  // no such reward
      {LocalAdverts::Mode::Skip, 1, 0, 0, 0, 0},
      {LocalAdverts::Mode::Fail, 0, 0, 0, 0, 0, 1},
      {LocalAdverts::Mode::Skip, 0, 0, 0, 0, 0, 1},
      {LocalAdverts::Mode::Fail, 2, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    AdScene s(c.mode);
    // An advert has to load before it can be shown; the extra 0.1 keeps the check clear of the
    // frame on which loading ends.
    s.Run(LocalAdverts::kLoadSeconds + 0.1);
    ASSERT_TRUE(s.bridge->VideoADSReady());
    s.bridge->ShowRewardedAd(c.code);
    EXPECT_EQ(s.profile->AdsViewCount, 0) << "the outcome arrives after the advert has closed";
    s.Run(0.1);
    // Read from the store and not from the profile, to show that the new count was also saved.
    EXPECT_EQ(s.store.GetInt("AdsViewCount"), c.views) << c.code;
    EXPECT_EQ(s.continueOffer->continues, c.continues) << c.code;
    EXPECT_EQ(s.continueOffer->refused, c.refused) << c.code;
    EXPECT_EQ(s.shop->paid, c.shop) << c.code;
    EXPECT_EQ(s.box->paid, c.box) << c.code;
  }
}

TEST(VideoAdsCheck, TheResultPaysTheLastRequestAndReadinessIsNeverTakenBack) {
  AdScene s(LocalAdverts::Mode::Ready);
  std::function<void(AdResult)> close;
  // Keeps the closing callback instead of playing anything, so the test decides when the advert
  // ends and can make a second request before that.
  s.player = [&](std::function<void(AdResult)> closed) { close = std::move(closed); };
  EXPECT_FALSE(s.bridge->VideoADSReady());
  s.Run(LocalAdverts::kLoadSeconds + 0.1);
  ASSERT_TRUE(s.bridge->VideoADSReady());

  s.bridge->ShowRewardedAd(1);  // the shop's advert plays...
  ASSERT_TRUE(close);
  s.bridge->ShowRewardedAd(2);  // ...and the gold box asks meanwhile: nothing else shows
  s.Run(0.5);
  EXPECT_TRUE(s.bridge->VideoADSReady()) << "no advert ready now, but the scene was promised one";
  // The bridge remembers one request code, and the 2 has replaced the 1 by now, so a single
  // finished advert pays the box, not the shop, and counts one view.
  close(AdResult::Finished);
  s.Run(0.1);
  EXPECT_EQ(s.box->paid, 1);
  EXPECT_EQ(s.shop->paid, 0);
  EXPECT_EQ(s.profile->AdsViewCount, 1);
}

TEST(VideoAdsCheck, NoAdvertNeverBecomesReadyAndAShowRequestDoesNothing) {
  AdScene s(LocalAdverts::Mode::None);
  s.Run(5);
  EXPECT_FALSE(s.bridge->VideoADSReady());
  s.bridge->ShowRewardedAd(1);
  s.Run(1);
  EXPECT_EQ(s.continueOffer->refused, 0) << "the shop's request leaves the continue alone";
  s.bridge->ShowRewardedAd(0);
  // Checked without a step in between: the refusal has to come from inside ShowRewardedAd, as no
  // advert will ever close to bring it later.
  EXPECT_EQ(s.continueOffer->refused, 1) << "the continue offer must hear at once that nothing will come";
  s.Run(1);
  EXPECT_EQ(s.continueOffer->continues, 0);
  EXPECT_EQ(s.profile->AdsViewCount, 0);
}

// The games bridge on our own games service, in a data folder of its own.
struct GamesScene : test::World {
  // Declared before games, so the service is destroyed, and its file closed, while the folder
  // object still exists.
  test::ScratchDir dir;
  std::unique_ptr<LocalGamesService> games;
  GPGSManager* bridge = nullptr;
  VarkoDataCheck* profile = nullptr;

  GamesScene(LocalGamesService::Mode mode, const std::string& name) : test::World(test::Content::AsIs), dir(name) {
    Open(mode);
  }
  // Acts as a restart of the game: the prefs store and the service's file stay, while the service,
  // the scene and the profile are new. It can be called again with another mode to go online or
  // offline.
  void Open(LocalGamesService::Mode mode) {
    // The assignment below destroys the previous service, so the engine has to let go of it first.
    engine.services.UseStandIns();
    // The new service is built before the assignment destroys the old one, so both exist for a
    // moment on the same path. A test that needs the file closed resets games itself beforehand.
    games = std::make_unique<LocalGamesService>((dir / "games-service.sqlite3").string(), mode);
    engine.services.games = games.get();
    EXPECT_TRUE(engine.LoadSceneWith("games", [&](Scene& s, std::string&) {
      s.CreateObject("Profile")->AddComponent<VarkoDataCheck>();
      bridge = s.CreateObject("GPGS")->AddComponent<GPGSManager>();
      return true;
    }));
    profile = engine.scene()->Single<VarkoDataCheck>();
  }
};

TEST(GPGSManager, AnAchievementReachedOfflineIsNotRecordedAndAskedAgain) {
  GamesScene g(LocalGamesService::Mode::Offline, "offline");
  g.bridge->Achieve(4);
  // With no mark the achievement stays open, so the same call can succeed once the service is
  // online.
  EXPECT_EQ(g.store.GetInt("AchieveDone_4"), 0);
  EXPECT_TRUE(g.games->Unlocked().empty());

  g.Open(LocalGamesService::Mode::Online);
  g.bridge->Achieve(4);
  EXPECT_EQ(g.store.GetInt("AchieveDone_4"), 1);
  EXPECT_EQ(g.profile->AchieveDone[4], 1);
  ASSERT_EQ(g.games->Unlocked().size(), 1u);
  EXPECT_EQ(g.games->Unlocked()[0].id, "ninja-4");
}

TEST(GPGSManager, AnOwedAchievementIsSentByTheNextOnlineCatchUp) {
  GamesScene g(LocalGamesService::Mode::Offline, "owed");
  // Set before Open, so that the newly loaded profile reads the mark. Achievement 11 is the boss
  // of theme 0, as the id below shows.
  g.store.SetInt("AchieveDone_11", 1);  // a boss beaten offline records its achievement anyway
  g.Open(LocalGamesService::Mode::Offline);
  g.bridge->AllAchieveCheck();
  // The offline catch-up must also leave the mark alone; had it cleared it, the online one below
  // would find nothing to send.
  EXPECT_TRUE(g.games->Unlocked().empty());
  g.Open(LocalGamesService::Mode::Online);
  g.bridge->AllAchieveCheck();
  ASSERT_EQ(g.games->Unlocked().size(), 1u);
  EXPECT_EQ(g.games->Unlocked()[0].id, "boss-theme-0");
}

// A record the games service cannot make (its file refuses the write) is
// traced as failed, not as done; the profile's mark stays, so the next
// lobby's catch-up reports it again, and then it is recorded.
TEST(GPGSManager, AnUnlockTheServiceCouldNotRecordIsTracedAsFailed) {
  GamesScene g(LocalGamesService::Mode::Online, "refusing");
  const auto file = g.dir / "games-service.sqlite3";
  // Changes the file over a connection of its own. The ASSERT macros need a function returning
  // void, and a failure in here leaves only the lambda, not the test.
  auto exec = [&](const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
  };
  // Closes the service's connection before the file is changed from outside. The engine still
  // points at the destroyed service until the next line, so nothing may step in between.
  g.games.reset();
  g.engine.services.UseStandIns();
  // The trigger makes each insert fail while the file and its tables stay valid, so the service
  // opens it normally and fails only on recording. The table must already exist, which the first
  // online Open has seen to.
  exec("CREATE TRIGGER refuse BEFORE INSERT ON vz_achievements BEGIN SELECT RAISE(ABORT, 'refused'); END");
  g.Open(LocalGamesService::Mode::Online);
  EnableTrace(true);
  testing::internal::CaptureStdout();
  g.bridge->Achieve(4);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find(" achieve 4 failed\n"), std::string::npos) << out;
  // The line break in the pattern matters: without it the text would also match the start of the
  // failed line.
  EXPECT_EQ(out.find(" achieve 4\n"), std::string::npos) << out;
  EXPECT_TRUE(g.games->Unlocked().empty());
  EXPECT_EQ(g.store.GetInt("AchieveDone_4"), 1) << "owed, and sent again by the catch-up";

  g.games.reset();
  g.engine.services.UseStandIns();
  exec("DROP TRIGGER refuse");
  g.Open(LocalGamesService::Mode::Online);
  testing::internal::CaptureStdout();
  g.bridge->AllAchieveCheck();
  out = testing::internal::GetCapturedStdout();
  // Tracing is global, so it is switched off before the checks below, where an ASSERT could leave
  // the test early.
  EnableTrace(false);
  EXPECT_NE(out.find(" achieve 4\n"), std::string::npos) << out;
  ASSERT_EQ(g.games->Unlocked().size(), 1u);
  EXPECT_EQ(g.games->Unlocked()[0].id, "ninja-4");
}

TEST(GPGSManager, InfiniteRecordsGoToTheLeaderboardsOfThemesZeroAndTwo) {
  GamesScene g(LocalGamesService::Mode::Online, "boards");
  g.bridge->SetLeaderBoardScore(0, 12);
  g.bridge->SetLeaderBoardScore(2, 30);
  g.bridge->SetLeaderBoardScore(0, 40);
  g.bridge->SetLeaderBoardScore(1, 99);  // theme 1 has no infinite mode, so no leaderboard
  // Both scores of theme 0 are kept and come back highest first, although 40 was sent last. The 99
  // of theme 1 shows up on neither board.
  const auto t0 = g.games->Best("infinite-theme-0", 10);
  ASSERT_EQ(t0.size(), 2u);
  EXPECT_EQ(t0[0].score, 40);
  EXPECT_EQ(t0[1].score, 12);
  ASSERT_EQ(g.games->Best("infinite-theme-2", 10).size(), 1u);
  EXPECT_EQ(g.games->Best("infinite-theme-2", 10)[0].score, 30);
}

TEST(LocalGamesService, ADamagedFileIsMovedAsideAndWhatItHeldIsNotLost) {
  const test::ScratchDir scratch;
  const auto& dir = scratch.path();
  const auto file = dir / "games-service.sqlite3";
  {
    // Plain text has no SQLite header, so the file cannot be read as a database.
    std::FILE* f = std::fopen(file.c_str(), "wb");
    std::fputs("this is not a database, but somebody's bytes", f);
    std::fclose(f);
  }
  LocalGamesService games(file.string(), LocalGamesService::Mode::Online);
  games.UnlockAchievement("ninja-1");
  EXPECT_EQ(games.Unlocked().size(), 1u);
  int aside = 0;
  for (auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().find(".corrupt-") != std::string::npos) ++aside;
  EXPECT_EQ(aside, 1);
}

// Our tables' names with other columns (so every record would be refused)
// go aside as well, and the new file records.
TEST(LocalGamesService, TablesOfOurNamesButOtherColumnsGoAside) {
  const test::ScratchDir scratch;
  const auto& dir = scratch.path();
  const auto file = (dir / "games-service.sqlite3").string();
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // A valid database with the right table names, so a check of names alone would accept it; only
    // the columns tell it apart.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE vz_achievements(id TEXT PRIMARY KEY, unlocked_at TEXT NOT NULL);"
                           "CREATE TABLE vz_scores(board TEXT, score INTEGER, at TEXT);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  LocalGamesService games(file, LocalGamesService::Mode::Online);
  games.SubmitScore("infinite-theme-0", 7);
  EXPECT_EQ(games.Best("infinite-theme-0", 5).size(), 1u);
  int aside = 0;
  for (auto& e : std::filesystem::directory_iterator(dir))
    aside += e.path().filename().string().find(".corrupt-") != std::string::npos;
  // At least one, because SQLite's -wal and -shm files can go aside along with the database and
  // carry the same mark in their names.
  EXPECT_GE(aside, 1);
}

// Collects log messages for as long as it lives. The sink is global and holds this object's
// address, so use one at a time and do not copy or move it; the destructor removes the sink.
struct GamesLog {
  std::string all;
  GamesLog() {
    SetLogSink([](LogLevel, std::string_view m, void* self) { static_cast<GamesLog*>(self)->all += std::string(m) + "\n"; },
               this);
  }
  ~GamesLog() { SetLogSink(nullptr, nullptr); }
  std::string All() const { return all; }
};

// A full disk at launch (here a file size limit, which SQLite meets as a
// disk I/O error): the file is left where it is, what the run records is
// kept in memory, and once there is room the file is opened again and takes
// it; the achievements and scores it held are never lost.
TEST(LocalGamesService, AFileThatCannotBeOpenedForLackOfRoomIsKeptAndOpenedAgainLater) {
  const test::ScratchDir scratch;
  const auto& dir = scratch.path();
  const auto file = (dir / "games-service.sqlite3").string();
  {
    LocalGamesService games(file, LocalGamesService::Mode::Online);
    games.UnlockAchievement("ninja-3");
    games.SubmitScore("infinite-theme-0", 11);
  }
  {
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error that
    // SQLite can report.
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit full = saved;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again without special rights.
    full.rlim_cur = 1;
    setrlimit(RLIMIT_FSIZE, &full);
    // Declared before the service, to catch what its constructor logs and to outlive what it logs
    // on closing.
    GamesLog log;
    LocalGamesService games(file, LocalGamesService::Mode::Online);
    games.UnlockAchievement("boss-theme-0");
    // The limit holds for the whole process, so it is lifted before the service closes and tries
    // the file again, and before the test's own output could run into it.
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_NE(log.All().find("it is left as it is"), std::string::npos) << log.All();
    signal(SIGXFSZ, oldHandler);
    // Lack of room is not damage: moving the file aside here would hide the earlier achievement
    // and score from the player.
    for (auto& e : std::filesystem::directory_iterator(dir))
      EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();
  }  // closing opens the file again, now that there is room
  LocalGamesService games(file, LocalGamesService::Mode::Online);
  std::vector<std::string> ids;
  for (const auto& u : games.Unlocked()) ids.push_back(u.id);
  // Sorted so that the test does not depend on the order in which Unlocked lists them. One id
  // comes from the first run and one from the run without room.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<std::string>{"boss-theme-0", "ninja-3"}));
  ASSERT_EQ(games.Best("infinite-theme-0", 5).size(), 1u);
}

// An SQLite file of another program at our name is not written into (no
// tables added, no journal mode switched): it goes aside unchanged, is
// reported, and a new file is started.
TEST(LocalGamesService, AnotherProgramsDatabaseIsMovedAsideUnchanged) {
  const test::ScratchDir scratch;
  const auto& dir = scratch.path();
  const auto file = (dir / "games-service.sqlite3").string();
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE photos(name TEXT); INSERT INTO photos VALUES('cat');", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  const auto bytes = [](const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  // Taken after the connection is closed, when all that SQLite had to write is in the file.
  const std::string before = bytes(file);
  GamesLog log;
  LocalGamesService games(file, LocalGamesService::Mode::Online);
  games.UnlockAchievement("ninja-1");
  EXPECT_EQ(games.Unlocked().size(), 1u);
  std::string aside;
  for (auto& e : std::filesystem::directory_iterator(dir))
    if (const std::string name = e.path().filename().string();
        name.find(".corrupt-") != std::string::npos && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos)
      aside = e.path().string();
  ASSERT_FALSE(aside.empty());
  // Compares the whole file, as a switch to write-ahead logging changes only a few bytes of the
  // header and would not show in the tables.
  EXPECT_EQ(bytes(aside), before);
  EXPECT_NE(log.All().find("another program"), std::string::npos) << log.All();
}

}  // namespace
}  // namespace vz
