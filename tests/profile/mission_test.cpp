/*
 * Checks how a play scene turns the current stage's mission row into label texts, a round time and
 * a cleared flag. Play writes the stage keys and one row, Load() builds the scene and hands that
 * row to the MissionDataCheck, and Run() steps the engine past the delayed label set-up. After
 * that the tests move the counters on the profile by hand and call MissionClearCheck(), reading
 * the outcome from the labels and the stage flow probe. The order matters: keys and rows have to
 * be in place before Load(), and the labels hold their placeholder until Run().
 */
#include "profile/mission_data_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../kit/world.h"
#include "../support/stage_flow_probe.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs_store.h"
#include "platform/ui.h"
#include "profile/varko_data_check.h"

namespace vz {
namespace {


// A play scene with the profile, the mission holder and its two labels,
// holding one mission row for theme `theme`, stage `stage`.
struct Play : test::World {
  // Handed to the holder by address, so a test may still change the row between construction and
  // Load().
  MissionTable missions;
  // These pointers are null until Load() and then refer to objects of the scene it built.
  VarkoDataCheck* profile = nullptr;
  MissionDataCheck* mission = nullptr;
  StageFlowProbe* gm = nullptr;
  Label* text = nullptr;
  Label* info = nullptr;

  Play(int theme, int stage, std::string type, int value) : test::World(test::Content::AsIs) {
    store.SetInt("CurrentThemeNo", theme);
    store.SetInt("StageNo", stage);
    MissionRow row;
    // Row ids number the stages across themes, 21 to a theme: theme 0 stage 7 is row 7, theme 2
    // stage 21 is row 63.
    row.id = stage + 21 * theme;
    row.MissionType = std::move(type);
    row.MissionValue = value;
    row.RoundTime = 67;
    row.Star1 = 40;
    row.Star2 = 26;
    row.Star3 = 15;
    missions.rows.push_back(row);
  }
  void Load() {
    ASSERT_TRUE(engine.LoadSceneWith("Play2", [&](Scene& s, std::string&) {
      s.CreateObject("Profile")->AddComponent<VarkoDataCheck>();
      s.CreateObject("GM")->AddComponent<StageFlowProbe>();
      auto* m = s.CreateObject("Missions")->AddComponent<MissionDataCheck>();
      m->MissionText = s.CreateObject("MissionText")->AddComponent<Label>();
      m->MissionInfoText = s.CreateObject("MissionInfoText")->AddComponent<Label>();
      // A placeholder that no mission produces, so a label nobody wrote can be told from one that
      // was set.
      m->MissionText->Text = m->MissionInfoText->Text = "scene text";
      return true;
    }));
    Scene& s = *engine.scene();
    profile = s.Single<VarkoDataCheck>();
    mission = s.Single<MissionDataCheck>();
    // Swapped in before the first engine step, so the delayed label set-up already reads the
    // test's row.
    mission->MissionData = &missions;
    gm = s.Find("GM")->GetComponent<StageFlowProbe>();
    text = mission->MissionText;
    info = mission->MissionInfoText;
  }
  void Run(double seconds) {
    // Run(0.2) makes at least six steps of 1/30 s, enough to pass the 0.1 s delay before the
    // labels are set.
    for (double t = 0; t < seconds; t += 1.0 / 30) engine.Step(1.0 / 30);
  }
};

TEST(Mission, LabelsAndClearingForEachType) {
  using P = VarkoDataCheck;
  struct Case {
    const char* type;
    std::function<void(P&, int)> progress;
    const char* start;  // progress label at stage start
    const char* statement;
    const char* met;    // progress label once met
  };
  // Texts are compared to the letter, spacing included: SuperVarko's progress label has "X3" where
  // its statement has "X 3".
  const std::vector<Case> cases = {
      {"Varko", [](P& p, int n) { p.CurrentPerfectCount = n; },
       "MISSION: VARKO X 3(0/3)", "MISSION: VARKO X 3", "MISSION: VARKO X 3(3/3)"},
      {"SuperVarko", [](P& p, int n) { p.CurrentSuperVarkoCount = n; },
       "MISSION: SUPER VARKO X3(0/3)", "MISSION: SUPER VARKO X 3", "MISSION: SUPER VARKO X3(3/3)"},
      {"Kill", [](P& p, int n) { p.CurrentKill = n; },
       "MISSION: 3 KILLS UP(0/3)", "MISSION: 3 KILLS UP", "MISSION: 3 KILLS UP(3/3)"},
      // The round counter starts at 1: three areas cleared make it 4.
      {"Round", [](P& p, int n) { p.CurrentGameRoundNo = n + 1; },
       "MISSION: 3 ROUND CLEAR(0/3)", "MISSION: 3 ROUND CLEAR", "MISSION: 3 ROUND CLEAR(3/3)"},
  };
  for (const Case& c : cases) {
    Play play(0, 7, c.type, 3);
    play.Load();
    EXPECT_EQ(play.text->Text, "scene text") << c.type << ": set 0.1 s after the start";
    play.Run(0.2);
    EXPECT_EQ(play.mission->RoundTime, 67.0f) << c.type;
    EXPECT_EQ(play.text->Text, c.start) << c.type;
    EXPECT_EQ(play.info->Text, c.statement) << c.type;

    // Two of the three needed, so the check has to leave the stage open.
    c.progress(*play.profile, 2);
    play.mission->MissionClearCheck();  // an area change
    EXPECT_FALSE(play.gm->IsCleared) << c.type;

    // Met in the middle of an area: noticed only at the next area change.
    c.progress(*play.profile, 3);
    // A full second of frames with the goal met shows that neither the flag nor the label is
    // updated by stepping alone.
    play.Run(1.0);
    EXPECT_FALSE(play.gm->IsCleared) << c.type;
    EXPECT_NE(play.text->Text, c.met) << c.type;
    play.mission->MissionClearCheck();
    EXPECT_TRUE(play.gm->IsCleared) << c.type;
    EXPECT_EQ(play.text->Text, c.met) << c.type;
    EXPECT_EQ(play.info->Text, c.statement) << c.type;
    EXPECT_FALSE(play.gm->IsMuhan) << c.type;
  }
}

TEST(Mission, InfiniteModeShowsTheThemeRecordAndIsNeverCleared) {
  Play play(2, 21, "Muhan", 0);
  // Two themes get different records, so reading the wrong theme's key would show 99 instead of 7.
  play.store.SetInt("BestStageClear_2", 7);
  play.store.SetInt("BestStageClear_0", 99);
  play.Load();
  play.Run(0.2);
  EXPECT_EQ(play.text->Text, "BEST RECORD: 7");
  EXPECT_EQ(play.info->Text, "CHALLANGE YOUR BEST!");
  EXPECT_TRUE(play.gm->IsMuhan);
  // The row's MissionValue is 0, so any counter compared with it would count as met; the type
  // alone has to keep the stage open.
  play.profile->CurrentPerfectCount = play.profile->CurrentKill = 500;
  play.profile->CurrentGameRoundNo = 500;
  play.mission->MissionClearCheck();
  EXPECT_FALSE(play.gm->IsCleared);
}

TEST(Mission, UnknownTypeKeepsTheSceneTextAndNeverClears) {
  Play play(0, 7, "Boss", 1);
  play.Load();
  play.Run(0.2);
  play.profile->CurrentPerfectCount = play.profile->CurrentKill = 50;
  play.mission->MissionClearCheck();
  EXPECT_EQ(play.text->Text, "scene text");
  EXPECT_EQ(play.info->Text, "scene text");
  EXPECT_FALSE(play.gm->IsCleared);
  EXPECT_FALSE(play.gm->IsMuhan);
}

TEST(Mission, StageWithoutARowIsReportedOnceAndChangesNothing) {
  Play play(0, 7, "Varko", 3);
  // The store still names stage 7, but the only row is now 8, so the lookup by stage finds
  // nothing.
  play.missions.rows[0].id = 8;
  std::vector<std::string> errors;
  SetLogSink([](LogLevel l, std::string_view m, void* out) {
    if (l == LogLevel::Error) static_cast<std::vector<std::string>*>(out)->emplace_back(m);
  }, &errors);
  play.Load();
  play.Run(0.2);
  play.mission->MissionClearCheck();
  play.mission->MissionClearCheck();
  // The sink writes into the local vector, so it is removed before that goes out of scope.
  SetLogSink(nullptr, nullptr);
  EXPECT_EQ(play.text->Text, "scene text");
  EXPECT_EQ(play.mission->RoundTime, 0.0f);
  // One error in total, although the label set-up and two clear checks all ran without a row.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("stage 7"), std::string::npos) << errors[0];
}

TEST(Mission, ShippedTableLoadsIntoTheHolder) {
  Play play(0, 1, "Varko", 3);
  play.Load();
  // Load() replaced it with the test table; a fresh holder has the shipped one.
  std::vector<TableError> errors;
  // The holder is compared with this by address below, which holds only if both get the same
  // loaded table and not a copy.
  const MissionTable* shipped = LoadMissionTable(errors);
  ASSERT_NE(shipped, nullptr) << FormatErrors(errors);
  ASSERT_TRUE(play.engine.LoadSceneWith("x", [](Scene& s, std::string&) {
    s.CreateObject("Missions")->AddComponent<MissionDataCheck>();
    return true;
  }));
  EXPECT_EQ(play.engine.scene()->Single<MissionDataCheck>()->MissionData, shipped);
  // An id without a row gives null, so callers have to check the result.
  EXPECT_EQ(play.engine.scene()->Single<MissionDataCheck>()->GetData(9999), nullptr);
}

}  // namespace
}  // namespace vz
