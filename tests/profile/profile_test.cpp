/*
 * Checks the player's profile from stored keys to memory and back: loading, stars, gold, records,
 * counters and achievements, plus the stage caption. A test writes keys to the store, calls
 * World::Load() to build a scene around a VarkoDataCheck, sets the fields a game would have
 * changed, calls one profile method and compares both the fields and the store. The store outlives
 * a scene, so a second Load() acts as the next scene and shows what was really saved.
 * StageFlowProbe counts gold redraws and saves the profile on each, while FakeGames records the
 * scores and achievements sent out.
 */
#include "profile/total_exp_gui.h"
#include "profile/varko_data_check.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../kit/world.h"
#include "../support/probe_type.h"
#include "../support/stage_flow_probe.h"
#include "links/service_links.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs_store.h"
#include "platform/ui.h"
#include "profile/mission_data_check.h"
#include "profile/ninja_data_check.h"
#include "profile/stage_no_check.h"

namespace vz {
namespace {


// A tiny provider of the games link: records what reaches it.
class FakeGames : public Component, public GamesServiceLink {
 public:
  // Board number and value of each submission in the order they arrive, so a repeated or missing
  // one shows up.
  std::vector<std::pair<int, long>> scores;
  std::vector<int> achieved;
  void Achieve(int no) override { achieved.push_back(no); }
  void SetLeaderBoardScore(int no, long value) override { scores.emplace_back(no, value); }
  bool IsConnected() const override { return true; }
  void OpenLeaderBoard() override {}
  const TypeInfo& Type() const override { return ProbeType<FakeGames, GamesServiceLink>("FakeGames"); }
};

// Collects error messages for as long as it lives. The sink holds this object's address, so it
// must stay where it was created, and its destructor clears the sink instead of putting an earlier
// one back, so two must not overlap.
struct LogCapture {
  std::vector<std::string> errors;
  LogCapture() {
    SetLogSink([](LogLevel l, std::string_view m, void* self) {
      if (l == LogLevel::Error) static_cast<LogCapture*>(self)->errors.emplace_back(m);
    }, this);
  }
  ~LogCapture() { SetLogSink(nullptr, nullptr); }
};

// The star limits are seconds of elapsed time, loosest first: s1 is the limit for one star and s3,
// the shortest, the limit for three.
MissionRow Mission(int id, std::string type, int value, float round, float s1, float s2, float s3) {
  MissionRow m;
  m.id = id;
  m.MissionType = std::move(type);
  m.MissionValue = value;
  m.RoundTime = round;
  m.Star1 = s1;
  m.Star2 = s2;
  m.Star3 = s3;
  return m;
}

NinjaRow Ninja(int id, int coinBonus) {
  NinjaRow n;
  n.id = id;
  n.coinBonus = coinBonus;
  return n;
}

// A scene with a profile, the two table holders (given the tables below
// instead of the shipped ones) and, optionally, the stage flow and the
// games bridge. Keys are written to `store` before Load().
struct World : test::World {
  MissionTable missions;
  NinjaTable ninjas;
  VarkoDataCheck* profile = nullptr;
  StageFlowProbe* gm = nullptr;
  FakeGames* games = nullptr;
  NinjaDataCheck* ninjaHolder = nullptr;

  World() : test::World(test::Content::AsIs) {
    // Ids are stage + 21 x theme: 7 and 21 belong to theme 0, 28 is theme 1 stage 7, 63 is theme 2
    // stage 21 and 104 is theme 4 stage 20. Stage 21 is the infinite mode of its theme.
    missions.rows = {Mission(7, "Varko", 3, 60, 30, 20, 10),
                     Mission(21, "Muhan", 0, 0, 0, 0, 0),
                     Mission(28, "Kill", 10, 60, 30, 20, 10),
                     Mission(63, "Muhan", 0, 0, 0, 0, 0),
                     Mission(104, "Round", 5, 60, 30, 20, 10)};
    // Ninjas 0, 1 and 3 have coin bonuses 1, 2 and 3. The gap matters: ninja 9 can be owned and
    // chosen without having a row here.
    ninjas.rows = {Ninja(0, 1), Ninja(1, 2), Ninja(3, 3)};
  }
  // May be called again in one test: the keys stay in the store, a new scene is built from them
  // and the pointers below move to its objects. Without the GM nothing saves on redraw, so a
  // method has to write its own result.
  void Load(bool withGM = true, bool withGames = true) {
    ASSERT_TRUE(engine.LoadSceneWith("t", [&](Scene& s, std::string&) {
      s.CreateObject("Profile")->AddComponent<VarkoDataCheck>();
      s.CreateObject("Missions")->AddComponent<MissionDataCheck>();
      s.CreateObject("Ninjas")->AddComponent<NinjaDataCheck>();
      if (withGM) {
        // The gold counter saves the profile on every redraw.
        s.CreateObject("GM")->AddComponent<StageFlowProbe>()->onRedraw = [](StageFlowProbe& gm) {
          if (auto* p = gm.scene().Single<VarkoDataCheck>()) p->SaveData();
        };
      }
      if (withGames) s.CreateObject("GPGS")->AddComponent<FakeGames>();
      return true;
    }));
    Scene& s = *engine.scene();
    profile = s.Single<VarkoDataCheck>();
    // The tables are replaced once the scene exists and before a test calls anything that looks up
    // a row.
    s.Single<MissionDataCheck>()->MissionData = &missions;
    ninjaHolder = s.Single<NinjaDataCheck>();
    ninjaHolder->NinjaData = &ninjas;
    gm = withGM ? s.Find("GM")->GetComponent<StageFlowProbe>() : nullptr;
    games = withGames ? s.Find("GPGS")->GetComponent<FakeGames>() : nullptr;
  }
  // Reads the store and not the profile, so a value changed only in memory does not pass as saved.
  int Saved(const std::string& key) const { return store.GetInt(key); }
};

// Every key the profile loads, spelled out here independently of the
// profile's code: each gets its own value, and the field must show it. The
// stage and the ninja get values the game can play (others are refused).
TEST(Profile, LoadsEveryKeyLetterForLetter) {
  World w;
  using P = VarkoDataCheck;
  struct Case { std::string key; std::function<int(P&)> field; };
  const std::vector<std::pair<Case, int>> playable = {
      {{"CurrentThemeNo", [](P& p) { return p.CurrentThemeNo; }}, 2},
      {{"StageNo", [](P& p) { return p.StageNo; }}, 13},
      {{"HeroNo", [](P& p) { return p.HeroNo; }}, 7},
  };
  std::vector<Case> cases = {
      {"MNCount", [](P& p) { return p.MNCount; }},
      {"AdsViewCount", [](P& p) { return p.AdsViewCount; }},
      {"BuyedAdsGoldGetCount", [](P& p) { return p.BuyedAdsGoldGetCount; }},
      {"LastEXP", [](P& p) { return p.LastEXP; }},
      {"NinjaLevel", [](P& p) { return p.NinjaLevel; }},
      {"TotalPlayCount", [](P& p) { return p.TotalPlayCount; }},
      {"TotalKill", [](P& p) { return p.TotalKill; }},
      {"RateCount", [](P& p) { return p.RateCount; }},
      {"TotalMorun", [](P& p) { return p.TotalMorun; }},
      {"GradeLevel", [](P& p) { return p.GradeLevel; }},
      {"BestKill", [](P& p) { return p.BestKill; }},
  };
  // Covers the start, the middle and the end of the arrays; 98 is the last index, as OpenTheme has
  // 99 entries.
  for (int i : {0, 7, 98}) {
    const std::string n = std::to_string(i);
    // Theme 0 and its infinite mode are open whatever is stored.
    if (i != 0) cases.push_back({"OpenTheme_" + n, [i](P& p) { return p.OpenTheme[i]; }});
    cases.push_back({"BestMorunCombo_" + n, [i](P& p) { return p.BestMorunCombo[i]; }});
    cases.push_back({"BestStageClear_" + n, [i](P& p) { return p.BestStageClear[i]; }});
    if (i != 0) cases.push_back({"InfinityOpen_" + n, [i](P& p) { return p.InfinityOpen[i]; }});
    cases.push_back({"BossClear_" + n, [i](P& p) { return p.BossClear[i]; }});
    cases.push_back({"AchieveDone_" + n, [i](P& p) { return p.AchieveDone[i]; }});
    for (int t = 0; t < 5; ++t) {
      const std::string th = "Theme" + std::to_string(t);
      // The lambdas run after these loops have ended, so they capture i and t by value.
      cases.push_back({th + "StageClear_" + n, [i, t](P& p) { return p.ThemeStageClear(t)[i]; }});
      cases.push_back({th + "StarValue_" + n, [i, t](P& p) { return p.ThemeStarValue(t)[i]; }});
    }
  }
  // Each key gets a number of its own, MNCount 100, AdsViewCount 101 and so on, so a field filled
  // from a neighbour's key fails.
  for (size_t c = 0; c < cases.size(); ++c) w.store.SetInt(cases[c].key, 100 + static_cast<int>(c));
  for (const auto& [c, value] : playable) w.store.SetInt(c.key, value);
  w.store.SetInt("HasNinjaNo7", 1);  // the chosen ninja is the player's
  w.store.SetFloat("GoldAdsBoxTime", 12.5f);
  w.Load();
  for (size_t c = 0; c < cases.size(); ++c)
    EXPECT_EQ(cases[c].field(*w.profile), 100 + static_cast<int>(c)) << cases[c].key;
  for (const auto& [c, value] : playable) EXPECT_EQ(c.field(*w.profile), value) << c.key;
  EXPECT_EQ(w.profile->GoldAdsBoxTime, 12.5f);
  // With the values above this is 13 + 21 x 2 = 55, the id used to find the mission row.
  EXPECT_EQ(w.profile->TotalStageNo, w.profile->StageNo + 21 * w.profile->CurrentThemeNo);
}

TEST(Profile, FreshInstall) {
  World w;
  w.Load();
  VarkoDataCheck& p = *w.profile;
  EXPECT_EQ(p.MNCount, 0);
  EXPECT_EQ(p.NinjaLevel, 0);
  EXPECT_EQ(p.HeroNo, 0);
  EXPECT_EQ(p.CurrentThemeNo, 0);
  EXPECT_EQ(p.CurrentGameRoundNo, 1);
  EXPECT_EQ(p.OpenTheme[0], 1);
  EXPECT_EQ(p.InfinityOpen[0], 1);
  // Stage 1 has to be open from the start, since a later stage's entry is set by clearing the one
  // before it.
  EXPECT_EQ(p.Theme0StageClear[1], 1);
  EXPECT_EQ(p.OpenTheme[1], 0);
  EXPECT_EQ(p.InfinityOpen[1], 0);
  EXPECT_EQ(p.Theme0StageClear[2], 0);
  for (int t = 0; t < kProfileSlots; ++t) EXPECT_EQ(p.ThemeStarCount[t], 0) << t;
  std::vector<int> owned;
  for (int n = 0; n < 100; ++n)
    if (w.ninjaHolder->HasNinjaNo[n]) owned.push_back(n);
  EXPECT_EQ(owned, (std::vector<int>{0, 4, 8}));
  // Forcing the opened entries is in memory only: loading writes nothing.
  EXPECT_TRUE(w.store.All().empty());
}

TEST(Profile, OwnedNinjasComeFromTheStoreExceptTheStartingOnes) {
  World w;
  // A stored 0 does not take a starting ninja away: 0, 4 and 8 are owned whatever the save says.
  w.store.SetInt("HasNinjaNo0", 0);
  w.store.SetInt("HasNinjaNo12", 1);
  w.store.SetInt("HasNinjaNo99", 1);
  w.store.SetInt("HasNinjaNo_3", 1);  // not a key of the game
  w.Load();
  std::vector<int> owned;
  for (int n = 0; n < 100; ++n)
    if (w.ninjaHolder->HasNinjaNo[n]) owned.push_back(n);
  EXPECT_EQ(owned, (std::vector<int>{0, 4, 8, 12, 99}));
}

TEST(Profile, StarSumsPerThemeAndNoDoublingOnReload) {
  World w;
  w.store.SetInt("Theme0StarValue_1", 3);
  w.store.SetInt("Theme0StarValue_20", 2);
  w.store.SetInt("Theme2StarValue_5", 1);
  w.store.SetInt("Theme4StarValue_98", 3);
  w.Load();
  EXPECT_EQ(w.profile->ThemeStarCount[0], 5);
  EXPECT_EQ(w.profile->ThemeStarCount[1], 0);
  EXPECT_EQ(w.profile->ThemeStarCount[2], 1);
  EXPECT_EQ(w.profile->ThemeStarCount[4], 3);
  // Loading again must start the sums from zero; adding to the old ones would give 10 here.
  w.profile->DataLoading();
  EXPECT_EQ(w.profile->ThemeStarCount[0], 5);
}

// Row 7: RoundTime 60, Star3 10, Star2 20, Star1 30; each limit + 1 s grace.
TEST(Profile, StarsAtTheLimits) {
  // `before` is the star count already held. It matters because at exactly 11 s, and beyond 31 s,
  // StarGet() leaves the count as it is. Below 11 s it sets 3, above 11 and up to 21 s it sets 2,
  // and above 21 and up to 31 s it sets 1.
  struct Case { int before; float elapsed; int stars; };
  const Case cases[] = {
      {0, 0.0f, 3},  {0, 10.5f, 3}, {3, 11.0f, 3},  {0, 11.0f, 0},  // exactly Star3 + 1 keeps
      {3, 11.5f, 2}, {3, 21.0f, 2}, {2, 21.5f, 1},  {2, 31.0f, 1},
      {1, 31.5f, 1}, {1, 60.0f, 1}, {2, 45.0f, 2},  // past Star1 + 1 keeps whatever it was
  };
  for (const Case& c : cases) {
    World w;
    w.store.SetInt("StageNo", 7);
    w.Load();
    w.profile->CurrentStarGet = c.before;
    // ClearTime is the time left on the round clock, so StarGet() has to subtract it from
    // RoundTime: 60 - 48.5 gives 11.5 s elapsed.
    w.profile->ClearTime = 60.0f - c.elapsed;
    w.profile->StarGet();
    EXPECT_EQ(w.profile->CurrentStarGet, c.stars) << "elapsed " << c.elapsed << " before " << c.before;
    // Exact comparison works because the times are multiples of half a second, which a float holds
    // without rounding.
    EXPECT_EQ(w.profile->MissionClearTime, c.elapsed);
  }
}

TEST(Profile, GoldForThemedAndInfiniteGames) {
  // The themed formula divides whole numbers: theme 1 stage 7 gives (7 + 1) / 3 = 2, plus 1 is 3,
  // so two stars with bonus 1 pay 2 x 1 x 3 x 10 = 60. Infinite games ignore the stars and use the
  // round, the theme + 1 and the coin bonus.
  struct Case { int theme, stage, hero, stars, round, gold; };
  const Case cases[] = {
      {1, 7, 0, 2, 1, 60},    // 2 x 1 x ((7 + 1) / 3 + 1) x 10
      {0, 7, 3, 3, 1, 270},   // 3 x 3 x (7 / 3 + 1) x 10
      {0, 7, 0, 0, 1, 0},
      {0, 21, 1, 0, 9, 350},  // infinite: (9 - 2) x 1 x 2 x 25
      {2, 21, 0, 0, 5, 225},  // (5 - 2) x 3 x 1 x 25
      {0, 21, 1, 0, 2, 0},    // no area cleared
      {0, 21, 1, 0, 1, 0},    // never below zero
  };
  for (const Case& c : cases) {
    World w;
    w.store.SetInt("CurrentThemeNo", c.theme);
    w.store.SetInt("StageNo", c.stage);
    w.store.SetInt("HeroNo", c.hero);
    w.store.SetInt("HasNinjaNo" + std::to_string(c.hero), 1);  // a chosen ninja is the player's
    w.store.SetInt("MNCount", 1000);
    w.store.SetFloat("GoldAdsBoxTime", 4.0f);
    w.Load();
    w.profile->CurrentStarGet = c.stars;
    w.profile->CurrentGameRoundNo = c.round;
    // Added to the 4 seconds loaded from the store, so GoldCheck() has to save 34 and not just
    // this stage's 30.
    w.profile->GoldAdsBoxTime += 30.0f;  // played time of this stage
    w.profile->GoldCheck();
    const std::string what = "theme " + std::to_string(c.theme) + " stage " + std::to_string(c.stage);
    EXPECT_EQ(w.profile->GetGold, c.gold) << what;
    EXPECT_EQ(w.profile->MNCount, 1000 + c.gold) << what;
    EXPECT_EQ(w.Saved("MNCount"), 1000 + c.gold) << what;
    EXPECT_EQ(w.store.GetFloat("GoldAdsBoxTime"), 34.0f) << what;
    // One payout redraws the counter once.
    EXPECT_EQ(w.gm->redraws, 1) << what;
  }
}

// Saved counts near the 32-bit limit, which the game cannot have written,
// would overflow where the game adds to them: they are played as the
// nearest value the game can hold, with a warning, and left in the save.
TEST(Profile, CountsNearTheIntLimitArePlayedWithinRangeAndLeftInTheSave) {
  World w;
  w.store.SetInt("StageNo", 7);
  w.store.SetInt("LastEXP", INT32_MAX);
  w.store.SetInt("NinjaLevel", INT32_MAX);
  w.store.SetInt("BuyedAdsGoldGetCount", INT32_MAX);
  std::vector<std::string> warnings;
  SetLogSink([](LogLevel l, std::string_view m, void* self) {
    if (l == LogLevel::Warn) static_cast<std::vector<std::string>*>(self)->emplace_back(m);
  }, &warnings);
  w.Load();
  SetLogSink(nullptr, nullptr);
  EXPECT_EQ(w.profile->LastEXP, kMostExperience);
  EXPECT_EQ(w.profile->NinjaLevel, kMostLevel);
  EXPECT_EQ(w.profile->BuyedAdsGoldGetCount, kMostCount);
  // One warning for each value brought into range; the ordinary StageNo adds none.
  EXPECT_EQ(warnings.size(), 3u);
  EXPECT_EQ(w.Saved("LastEXP"), INT32_MAX);
  // Adding experience at the top stays inside an int.
  const ExpCredit c = CreditExperience(w.profile->NinjaLevel, w.profile->LastEXP, 1000,
                                       [](int level) { return std::optional<int>(level); });
  // Checking the signs is enough to notice a wrapped sum, which would be expected to come out
  // negative.
  EXPECT_GT(c.level, 0);
  EXPECT_GE(c.lastExp, 0);
}

TEST(Profile, GoldWithoutANinjaRowPaysNothingAndSaysSo) {
  World w;
  w.store.SetInt("StageNo", 7);
  w.store.SetInt("HeroNo", 9);
  w.store.SetInt("HasNinjaNo" + std::to_string(9), 1);  // a chosen ninja is the player's
  w.store.SetInt("MNCount", 500);
  w.Load();
  w.profile->CurrentStarGet = 3;
  // Created after Load(), so only errors logged by GoldCheck() are counted.
  LogCapture log;
  w.profile->GoldCheck();
  EXPECT_EQ(w.profile->GetGold, 0);
  EXPECT_EQ(w.Saved("MNCount"), 500);
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("ninja 9"), std::string::npos) << log.errors[0];
}

TEST(Profile, GoldCountSpendsAndEarnsExactly) {
  World w;
  w.store.SetInt("MNCount", 1000);
  w.Load();
  w.profile->GoldCount(-300);
  EXPECT_EQ(w.Saved("MNCount"), 700);
  w.profile->GoldCount(50000);
  EXPECT_EQ(w.Saved("MNCount"), 50700);
  // 2147483000 + 5000 is 2147488000, above the largest int, so the result has to stop at
  // 2147483647.
  w.profile->MNCount = 2147483000;
  w.profile->GoldCount(5000);  // a sum past 32 bits stays at the top, not negative
  EXPECT_EQ(w.Saved("MNCount"), 2147483647);
}

// Advert gold paid in the lobby (no stage flow to redraw and save) must
// still be in the store after the scene changes.
TEST(Profile, AdvertGoldSurvivesASceneWithoutGoldCounter) {
  World w;
  w.store.SetInt("MNCount", 100);
  w.Load(/*withGM=*/false);
  w.profile->AdsGold(1200);
  EXPECT_EQ(w.Saved("MNCount"), 1300);
  // The new scene starts from the 1300 saved above, so the second payment gives 2500. This time a
  // gold counter is there and must be redrawn exactly once.
  w.Load();
  w.profile->AdsGold(1200);
  EXPECT_EQ(w.Saved("MNCount"), 2500);
  EXPECT_EQ(w.gm->redraws, 1);
}

TEST(Profile, ClearedStageSavesBestStarsAndOpensTheNext) {
  // `saved` is the star count in the store before the stage and `savedAfter` the better of that
  // and the new result. At 15 s the result is two stars, at 35 s one, at 5 s three and at 25 s
  // one.
  struct Case { int theme, stage, saved; float elapsed; int savedAfter; };
  const Case cases[] = {
      {0, 7, 0, 15.0f, 2},
      {0, 7, 3, 35.0f, 3},   // one star never lowers a saved three
      {0, 7, 1, 5.0f, 3},
      {1, 20, 0, 25.0f, 1},  // stage 20 opens 21, the boss entry
  };
  for (const Case& c : cases) {
    World w;
    // The shared table has no row for stage 20 of themes 0 and 1, so one is added: id 41 for theme
    // 1.
    w.missions.rows.push_back(Mission(20 + 21 * c.theme, "Round", 3, 60, 30, 20, 10));
    const std::string th = "Theme" + std::to_string(c.theme);
    w.store.SetInt("CurrentThemeNo", c.theme);
    w.store.SetInt("StageNo", c.stage);
    w.store.SetInt(th + "StarValue_" + std::to_string(c.stage), c.saved);
    w.Load();
    // The round clock walks the stars down frame by frame.
    for (float t = 0; t <= c.elapsed; t += 0.25f) {
      w.profile->ClearTime = 60.0f - t;
      w.profile->StarGet();
    }
    w.profile->MissionSaveData();
    const std::string what = th + " stage " + std::to_string(c.stage);
    EXPECT_EQ(w.Saved(th + "StarValue_" + std::to_string(c.stage)), c.savedAfter) << what;
    EXPECT_EQ(w.Saved(th + "StageClear_" + std::to_string(c.stage)), 1) << what;
    // Clearing a stage also marks the following one, which is how it becomes playable: stage 7
    // writes the keys for 7 and 8.
    EXPECT_EQ(w.Saved(th + "StageClear_" + std::to_string(c.stage + 1)), 1) << what;
    EXPECT_EQ(w.profile->ThemeStageClear(c.theme)[c.stage + 1], 1) << what;
    EXPECT_EQ(w.profile->ThemeStarValue(c.theme)[c.stage], c.savedAfter) << what;
    // The theme's sum takes the new star count in place of the old one: with 1 saved and 3 earned
    // it is 3, not 4.
    EXPECT_EQ(w.profile->ThemeStarCount[c.theme], c.savedAfter) << what;
  }
}

TEST(Profile, ClearedStageOfAThemeWithoutStageKeysWritesNothing) {
  World w;
  // Row 110 exists, so a missing mission cannot be the reason that nothing is written; only themes
  // 0 to 4 have stage keys.
  w.missions.rows.push_back(Mission(5 + 21 * 5, "Varko", 3, 60, 30, 20, 10));
  w.Load();
  // A scene's own fields, not the save: a save naming theme 5 plays theme 0.
  w.profile->CurrentThemeNo = 5;
  w.profile->StageNo = 5;
  // TotalStageNo is worked out while loading, so after changing theme and stage by hand it has to
  // be set to match.
  w.profile->TotalStageNo = 5 + 21 * 5;
  const size_t before = w.store.All().size();
  w.profile->MissionSaveData();
  EXPECT_EQ(w.store.All().size(), before);
}

TEST(Profile, InfiniteRecordCountsEqualAsBestAndIsAlwaysSubmitted) {
  // The record is the round number less 2, so round 9 gives 7. Reaching the saved value again
  // counts as best, but a result below it, such as round 1 giving -1, leaves the saved record
  // alone.
  struct Case { int theme, saved, round, best; bool isBest; };
  const Case cases[] = {
      {0, 0, 2, 0, true},   // no area cleared, record 0 equals the saved 0
      {0, 0, 1, 0, false},
      {0, 3, 5, 3, true},   // equal
      {0, 4, 5, 4, false},
      {2, 2, 9, 7, true},
      {0, 5, 0, 5, false},
  };
  for (const Case& c : cases) {
    World w;
    w.store.SetInt("CurrentThemeNo", c.theme);
    w.store.SetInt("StageNo", 21);
    w.store.SetInt("BestStageClear_" + std::to_string(c.theme), c.saved);
    w.Load();
    w.profile->CurrentGameRoundNo = c.round;
    w.profile->BestCheck();
    const std::string what = "saved " + std::to_string(c.saved) + " round " + std::to_string(c.round);
    EXPECT_EQ(w.Saved("BestStageClear_" + std::to_string(c.theme)), c.best) << what;
    EXPECT_EQ(w.profile->BestStageClear[c.theme], c.best) << what;
    EXPECT_EQ(w.profile->IsBest, c.isBest) << what;
    // The board number is the theme, and the value sent is the record after the check: saved 4
    // with round 5 still submits 4, once.
    EXPECT_EQ(w.games->scores, (std::vector<std::pair<int, long>>{{c.theme, c.best}})) << what;
  }
}

TEST(Profile, BestComboRecord) {
  // The record is the combo less one and, unlike the stage record, has to beat the saved value:
  // with 4 saved, combo 5 gives 4 and is no best, while combo 6 gives 5 and is.
  struct Case { int saved, combo, best; bool isBest; };
  const Case cases[] = {
      {0, 0, 0, false}, {0, 1, 0, false}, {0, 2, 1, true},
      {4, 5, 4, false}, {4, 6, 5, true},  {9, 3, 9, false},
  };
  for (const Case& c : cases) {
    World w;
    w.store.SetInt("CurrentThemeNo", 1);
    w.store.SetInt("StageNo", 21);
    w.store.SetInt("BestMorunCombo_1", c.saved);
    w.Load();
    w.profile->CurrentMorunCombo = c.combo;
    w.profile->BestVarkoComboCheck();
    EXPECT_EQ(w.Saved("BestMorunCombo_1"), c.best) << "combo " << c.combo;
    EXPECT_EQ(w.profile->IsBest, c.isBest) << "combo " << c.combo;
  }
}

// Kills raise the total in memory; the many saves of a stage (every coin
// redraws the gold counter) must write it, never add it again.
TEST(Profile, KillTotalSavedOncePerKillHoweverOftenGoldRedraws) {
  World w;
  w.store.SetInt("TotalKill", 10);
  w.store.SetInt("StageNo", 7);
  w.Load();
  for (int kill = 0; kill < 3; ++kill) {
    ++w.profile->CurrentKill;
    // The test raises both counters itself, as a kill would; the 21 redraws that follow save the
    // profile but must not add to the total.
    ++w.profile->TotalKill;
    for (int coin = 0; coin < 7; ++coin) w.gm->MnCounting();
  }
  w.profile->CurrentStarGet = 1;
  w.profile->GoldCheck();
  w.profile->SaveData();
  EXPECT_EQ(w.Saved("TotalKill"), 13);
  w.Load();  // the next scene
  EXPECT_EQ(w.profile->TotalKill, 13);
  // The count for the stage starts again with the scene while the total carries on, so saving once
  // more must leave 13.
  EXPECT_EQ(w.profile->CurrentKill, 0);
  w.profile->SaveData();
  EXPECT_EQ(w.Saved("TotalKill"), 13);
}

TEST(Profile, SaveDataWritesGoldAndExperience) {
  World w;
  w.Load();
  // Set directly on the fields, so only SaveData() can bring these values into the store.
  w.profile->MNCount = 321;
  w.profile->LastEXP = 45;
  w.profile->NinjaLevel = 6;
  w.profile->SaveData();
  EXPECT_EQ(w.Saved("MNCount"), 321);
  EXPECT_EQ(w.Saved("LastEXP"), 45);
  EXPECT_EQ(w.Saved("NinjaLevel"), 6);
}

TEST(Profile, CountersAreSavedAtOnce) {
  World w;
  w.store.SetInt("TotalPlayCount", 4);
  w.store.SetInt("AdsViewCount", 2);
  w.Load();
  w.profile->TotalPlayCounting();
  w.profile->ADSViewCounting();
  // Both calls raise the same count, from 2 to 4.
  w.profile->Adview();
  // Writes the key but leaves the array in memory alone, so the theme shows as open only after the
  // profile is loaded again.
  w.profile->SaveOpenThemeData(2);
  EXPECT_EQ(w.Saved("TotalPlayCount"), 5);
  EXPECT_EQ(w.Saved("AdsViewCount"), 4);
  EXPECT_EQ(w.Saved("OpenTheme_2"), 1);
  EXPECT_EQ(w.profile->OpenTheme[2], 0);  // the key only
}

TEST(Profile, LevelAchievements) {
  // Achievement 2 is reported at levels 3 and 8 but not at 2 or 9, and achievement 6 at level 10.
  // A done flag in the store stops its achievement from being reported again.
  struct Case { int level; int done2, done6; std::vector<int> reported; };
  const std::vector<Case> cases = {
      {2, 0, 0, {}}, {3, 0, 0, {2}}, {8, 0, 0, {2}}, {8, 1, 0, {}},
      {9, 0, 0, {}}, {10, 0, 0, {6}}, {10, 0, 1, {}},
  };
  for (const Case& c : cases) {
    World w;
    w.store.SetInt("NinjaLevel", c.level);
    w.store.SetInt("AchieveDone_2", c.done2);
    w.store.SetInt("AchieveDone_6", c.done6);
    w.Load();
    w.profile->AchieveCheck();
    EXPECT_EQ(w.games->achieved, c.reported) << "level " << c.level;
  }
}

TEST(Profile, ArraysKeepTheirLengthAgainstSceneFields) {
  const TypeInfo& type = VarkoDataCheck::StaticType();
  const FieldInfo* f = type.FindField("OpenTheme");
  ASSERT_NE(f, nullptr);
  World w;
  w.Load();
  // Setting a field from JSON needs a context for object references; an array of numbers has none,
  // so this one resolves nothing.
  struct NoObjects : FieldContext {
    GameObject* ResolveObject(std::string_view) override { return nullptr; }
  } ctx;
  std::string err;
  EXPECT_FALSE(f->set(*w.profile, json::array({1, 1, 1}), ctx, err));
  // The message has to name the expected length, so a scene author can see what the array needs.
  EXPECT_NE(err.find("99"), std::string::npos) << err;
  json full = json::array();
  // Odd entries are 1, so index 97 shows that values near the end were copied too.
  for (int i = 0; i < 99; ++i) full.push_back(i % 2);
  EXPECT_TRUE(f->set(*w.profile, full, ctx, err)) << err;
  EXPECT_EQ(w.profile->OpenTheme[97], 1);
}

TEST(StageNoCheck, Captions) {
  struct Case { int theme, stage; const char* caption; };
  const Case cases[] = {
      {0, 7, "Stage1 - 7"},
      {2, 20, "Stage3 - 20"},
      {2, 21, "CHALLENGE!"},
      {0, 21, "CHALLENGE!"},
      {1, 1, "Stage2 - 1"},
  };
  for (const Case& c : cases) {
    // Only the store and engine of World are used. The scene has no profile, so StageNoCheck has
    // to get theme and stage from the stored keys.
    World w;
    w.store.SetInt("CurrentThemeNo", c.theme);
    w.store.SetInt("StageNo", c.stage);
    ASSERT_TRUE(w.engine.LoadSceneWith("t", [](Scene& s, std::string&) {
      GameObject* o = s.CreateObject("Stage");
      o->AddComponent<Label>()->Text = "scene text";
      o->AddComponent<StageNoCheck>();
      return true;
    }));
    GameObject* o = w.engine.scene()->Find("Stage");
    // Read straight after loading, without an engine step, so the caption has to be set as the
    // scene starts.
    EXPECT_EQ(o->GetComponent<Label>()->Text, c.caption);
    // Themes are stored from 0 but shown from 1, so stored theme 2 reads "Stage3".
    EXPECT_EQ(o->GetComponent<StageNoCheck>()->_themeNo, c.theme + 1);
    EXPECT_EQ(o->GetComponent<StageNoCheck>()->_stageNo, c.stage);
  }
}

}  // namespace
}  // namespace vz
