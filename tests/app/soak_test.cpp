// The perfect bot plays the shipped game in-process, the way the runner
// runs it headless (virtual clock, 30 frames a second), and the save is
// held to what happened on screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/autoplay.h"
#include "platform/headless/headless_backend.h"
#include "platform/engine.h"
#include "platform/prefs_store.h"
#include "platform/scene_loader.h"
#include "profile/design_tables.h"
#include "profile/varko_data_check.h"
#include "stage/gm2.h"
#include "stage/hero2.h"

namespace vz {
namespace {

constexpr double kFrame = 1.0 / 30.0;

// Stars for a clear after `elapsed` seconds of the round clock: each limit
// with its second of grace.
int StarsFor(const MissionRow& row, float elapsed) {
  if (elapsed < row.Star3 + 1) return 3;
  if (elapsed <= row.Star2 + 1) return 2;
  return 1;
}

// One save, played in scene after scene like a player coming back to it.
class Player {
 public:
  Player() {
    store.OpenInMemory();
    std::vector<TableError> errors;
    missions = LoadMissionTable(errors);
    ninjas = LoadNinjaTable(errors);
  }

  struct Judged {
    int judge;  // the hero's JudgeNo
    int round;
  };

  // Loads the play scene on a stage and plays until it has ended and
  // `settle` more seconds have passed, or until `areas` areas are done
  // (0: no limit), or `limit` seconds.
  void Play(int theme, int stage, double limit, int areas = 0, double settle = 5) {
    store.SetInt("CurrentThemeNo", theme);
    store.SetInt("StageNo", stage);
    engine = std::make_unique<Engine>();
    engine->prefs = &store;
    engine->backend = &backend;
    UseSceneFiles(*engine);
    std::string error;
    ASSERT_TRUE(engine->LoadSceneNow("Play2", &error)) << error;
    Autoplay bot(Autoplay::Mode::Perfect, 7);
    judged.clear();
    ended = false;
    double endedAt = 0;
    int lastRound = 1;
    while (engine->time.unscaledTime < limit) {
      engine->input.BeginFrame();
      bot.Frame(*engine);
      engine->Step(kFrame);
      Scene& s = *engine->scene();
      const auto* p = s.Single<VarkoDataCheck>();
      const auto* hero = s.Single<Hero2>();
      const auto* gm = s.Single<GM2>();
      ASSERT_TRUE(p && hero && gm);
      // A check was judged this frame.
      if (p->CurrentGameRoundNo != lastRound) {
        judged.push_back({hero->JudgeNo, p->CurrentGameRoundNo});
        lastRound = p->CurrentGameRoundNo;
      }
      if (!ended && !gm->IsGameStart && !judged.empty()) {
        ended = true;
        endedAt = engine->time.unscaledTime;
        endNo = gm->EndNo;
        stars = p->CurrentStarGet;
        clearTime = p->ClearTime;
        areaNo = hero->AreaNo;
      }
      if (ended && engine->time.unscaledTime >= endedAt + settle) break;
      if (areas > 0 && static_cast<int>(judged.size()) >= areas && gm->Available) break;
    }
    profile = engine->scene()->Single<VarkoDataCheck>();
    gm = engine->scene()->Single<GM2>();
    swipes = bot.counts().swipes;
    linedUp = bot.counts().linedUp;
    superTaps = bot.counts().superTaps;
  }

  int Count(int judge) const {
    int n = 0;
    for (const Judged& j : judged) n += j.judge == judge;
    return n;
  }
  int Coins() const { return 3 * Count(kJudgeVarko) + 5 * Count(kJudgeSuperVarko); }

  PrefsStore store;
  HeadlessBackend backend;
  std::unique_ptr<Engine> engine;
  const MissionTable* missions = nullptr;
  const NinjaTable* ninjas = nullptr;
  std::vector<Judged> judged;
  VarkoDataCheck* profile = nullptr;
  GM2* gm = nullptr;
  bool ended = false;
  int endNo = -1, stars = 0, areaNo = 0;
  float clearTime = 0;
  int swipes = 0, linedUp = 0, superTaps = 0;
};

TEST(Soak, PerfectBotClearsAStageOfEachThemeWithThreeStarsAndTheSaveAddsUp) {
  Player pl;
  ASSERT_TRUE(pl.missions && pl.ninjas);
  const int coinBonus = pl.ninjas->GetData(0)->coinBonus;
  // One stage of each theme, each mission kind but the infinite one.
  struct Case { int theme, stage; };
  int kills = 0, gold = 0, plays = 0;
  for (const Case& c : {Case{0, 7}, Case{1, 3}, Case{2, 10}, Case{0, 20}}) {
    SCOPED_TRACE("theme " + std::to_string(c.theme) + " stage " + std::to_string(c.stage));
    const MissionRow* row = pl.missions->GetData(c.stage + 21 * c.theme);
    ASSERT_TRUE(row);
    pl.Play(c.theme, c.stage, row->RoundTime + 30);
    ASSERT_TRUE(pl.ended) << "the stage never ended";
    EXPECT_EQ(pl.endNo, kEndMissionClear) << "not cleared";

    // Every swipe let go on a lined-up pose and was judged a success.
    EXPECT_EQ(pl.swipes, pl.linedUp);
    EXPECT_EQ(pl.Count(kJudgeMiss), 0);
    EXPECT_EQ(pl.Count(kJudgeVarko), pl.swipes);
    EXPECT_EQ(pl.Count(kJudgeSuperVarko), pl.superTaps);
    const int good = pl.Count(kJudgeVarko) + pl.Count(kJudgeSuperVarko);
    EXPECT_EQ(static_cast<int>(pl.judged.size()), good);

    // The mission was met, and by no more than the last area.
    const VarkoDataCheck& p = *pl.profile;
    if (row->MissionType == "Varko") {
      EXPECT_EQ(p.CurrentPerfectCount, row->MissionValue);
    }
    if (row->MissionType == "SuperVarko") {
      EXPECT_EQ(p.CurrentSuperVarkoCount, row->MissionValue);
    }
    if (row->MissionType == "Kill") {
      EXPECT_GE(p.CurrentKill, row->MissionValue);
      EXPECT_LT(p.CurrentKill - 5, row->MissionValue);
    }
    if (row->MissionType == "Round") {
      EXPECT_EQ(pl.areaNo, row->MissionValue);
    }

    // Stars by the round clock's reading when the mission was met.
    EXPECT_EQ(pl.stars, StarsFor(*row, row->RoundTime - pl.clearTime));
    EXPECT_EQ(pl.stars, 3);

    // The save: five kills per good area, one more game played, the coins
    // of each judgement at the ninja's coin bonus and the stage's gold (saved
    // whole when the clear screen appears), the stage's best combo.
    kills += 5 * good;
    gold += pl.Coins() * coinBonus + pl.stars * coinBonus * ((c.stage + c.theme) / 3 + 1) * 10;
    ++plays;
    EXPECT_EQ(p.CurrentKill, 5 * good);
    EXPECT_EQ(pl.store.GetInt("TotalKill"), kills);
    EXPECT_EQ(pl.store.GetInt("TotalPlayCount"), plays);
    EXPECT_EQ(pl.store.GetInt("MNCount"), gold);
    EXPECT_GE(pl.store.GetInt("BestMorunCombo_" + std::to_string(c.theme)), good - 1);
  }
}

TEST(Soak, PerfectBotPlaysAHundredAreasOfTheInfiniteModeWithoutAFault) {
  Player pl;
  const int coinBonus = pl.ninjas->GetData(0)->coinBonus;
  // Theme 0's infinite mode: stage 21, the mission row "Muhan".
  pl.Play(0, 21, 100 * 20.0, 100);
  ASSERT_FALSE(pl.ended) << "the infinite mode ended with " << pl.endNo << " after " << pl.judged.size() << " areas";
  ASSERT_EQ(pl.judged.size(), 100u);
  EXPECT_TRUE(pl.gm->IsMuhan);
  EXPECT_EQ(pl.Count(kJudgeMiss), 0) << "a failed slash";
  EXPECT_EQ(pl.swipes, pl.linedUp);
  EXPECT_GE(pl.Count(kJudgeSuperVarko), 20) << "the super slash is armed every fourth area";
  const VarkoDataCheck& p = *pl.profile;
  EXPECT_EQ(p.CurrentGameRoundNo, 101);
  EXPECT_EQ(p.CurrentMorunCombo, 100);
  // The last area's kills and coins may still be on their way.
  EXPECT_GE(p.CurrentKill, 495);
  EXPECT_GE(pl.store.GetInt("TotalKill"), 490);
  EXPECT_LE(pl.store.GetInt("TotalKill"), p.CurrentKill);
  EXPECT_GE(pl.store.GetInt("MNCount"), (pl.Coins() - 5) * coinBonus);
  EXPECT_LE(pl.store.GetInt("MNCount"), pl.Coins() * coinBonus);
  EXPECT_GE(pl.store.GetInt("BestMorunCombo_0"), 98);
  EXPECT_LE(pl.store.GetInt("BestMorunCombo_0"), 99);
  EXPECT_EQ(pl.store.GetInt("TotalPlayCount"), 0) << "the run has not ended";
}

}  // namespace
}  // namespace vz
