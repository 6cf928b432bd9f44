// Saved values the game did not write (an old version, a hand edit, a
// damaged disk) played through the shipped play scene: every number that
// picks a row, an array entry or a key, or goes into arithmetic, is checked
// where it is read, and the fallback is logged.
#include <gtest/gtest.h>

#include <climits>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "app/autoplay.h"
#include "platform/headless/headless_backend.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "profile/saved_stage.h"
#include "profile/varko_data_check.h"
#include "stage/gm2.h"
#include "stage/hero2.h"
#include "profile/mission_clear_gui.h"
#include "shipped_play_scene.h"

namespace vz {
namespace {

struct Warnings {
  std::string text;
  Warnings() {
    SetLogSink([](LogLevel l, std::string_view m, void* self) {
      if (l >= LogLevel::Warn) static_cast<Warnings*>(self)->text += std::string(m) + "\n";
    }, this);
  }
  ~Warnings() { SetLogSink(nullptr, nullptr); }
};

TEST(SavedStage, OnlyPlayableStagesAreTakenAndTheRestPlaysTheFirst) {
  struct Case { int theme, stage; SavedStage out; };
  const SavedStage first{0, 1, true};
  const Case cases[] = {
      {0, 1, {0, 1, false}},   {2, 21, {2, 21, false}}, {1, 20, {1, 20, false}},
      {0, 0, first},           {0, 22, first},          {3, 1, first},
      {-1, 5, first},          {1, INT_MAX, first},     {INT_MAX, 1, first},
      {INT_MIN, INT_MIN, first}, {1, -20, first},
  };
  for (const Case& c : cases) {
    const SavedStage got = CheckSavedStage(c.theme, c.stage);
    EXPECT_EQ(got.theme, c.out.theme) << c.theme << "/" << c.stage;
    EXPECT_EQ(got.stage, c.out.stage) << c.theme << "/" << c.stage;
    EXPECT_EQ(got.fellBack, c.out.fellBack) << c.theme << "/" << c.stage;
  }
}

// Each save is played by the perfect bot for a while (one to its end), and
// the cleared stage's keys are written; the game plays the checked stage and
// ninja, writes no stage key outside 0..98, and says what it refused.
TEST(SavedStage, HostileSavesPlayTheFirstStageAndSaySo) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, int>> saved;
    int theme, stage, hero;
    const char* says;  // in the log; "" when nothing is refused
    double seconds;
  };
  std::vector<std::pair<std::string, int>> topCounters = {
      {"StageNo", 7}, {"TotalKill", INT_MAX}, {"TotalPlayCount", INT_MAX}, {"AdsViewCount", INT_MAX},
      {"MNCount", INT_MAX}, {"NinjaLevel", INT_MAX}, {"LastEXP", INT_MAX}};
  for (int t = 0; t < kProfileThemes; ++t)
    for (int n = 0; n < kProfileSlots; ++n)
      topCounters.push_back({"Theme" + std::to_string(t) + "StarValue_" + std::to_string(n), INT_MAX});
  const std::vector<Case> cases = {
      {"stage at the top of 32 bits, theme 1", {{"StageNo", INT_MAX}, {"CurrentThemeNo", 1}}, 0, 1, 0,
       "stage 2147483647 of theme 1", 400},
      {"the lowest numbers", {{"StageNo", INT_MIN}, {"CurrentThemeNo", INT_MIN}}, 0, 1, 0,
       "stage -2147483648 of theme -2147483648", 5},
      {"a theme past the last", {{"StageNo", 21}, {"CurrentThemeNo", 3}}, 0, 1, 0, "stage 21 of theme 3", 5},
      {"stage 22", {{"StageNo", 22}}, 0, 1, 0, "stage 22 of theme 0", 5},
      // A new profile reads stage 0: it plays the first stage and says nothing.
      {"a save that never chose a stage", {{"StageNo", 0}}, 0, 1, 0, "", 5},
      {"stage 0 of a theme past the last", {{"StageNo", 0}, {"CurrentThemeNo", 9}}, 0, 1, 0, "stage 0 of theme 9", 5},
      {"a ninja past the table", {{"StageNo", 3}, {"HeroNo", INT_MAX}}, 0, 3, 0, "ninja 2147483647 (HeroNo)", 5},
      {"a negative ninja", {{"StageNo", 3}, {"HeroNo", -1}}, 0, 3, 0, "ninja -1 (HeroNo)", 5},
      {"a ninja the player does not own", {{"StageNo", 3}, {"HeroNo", 7}}, 0, 3, 0,
       "ninja 7 (HeroNo), whom the player does not own", 5},
      {"every counter and star at the top", topCounters, 0, 7, 0, "", 30},
      {"the infinite mode of theme 2", {{"StageNo", 21}, {"CurrentThemeNo", 2}, {"HeroNo", 5}, {"HasNinjaNo5", 1}}, 2, 21, 5, "", 5},
  };
  const std::regex stageKey("Theme[0-9]+StageClear_([0-9-]+)");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShippedPlayScene play(1);
    for (const auto& [key, value] : c.saved) play.store.SetInt(key, value);
    Warnings log;
    ASSERT_TRUE(play.Load());
    HeadlessBackend backend;
    play.engine.AttachBackend(&backend);
    Autoplay bot(Autoplay::Mode::Perfect, 3);
    double endedAt = -1;
    bool started = false;
    while (play.engine.time.unscaledTime < c.seconds) {
      play.engine.input.BeginFrame();
      bot.Frame(play.engine);
      play.engine.Step(1.0 / 30);
      const GM2* gm = play.engine.scene()->Single<GM2>();
      ASSERT_NE(gm, nullptr);
      started = started || gm->IsGameStart;
      if (started && !gm->IsGameStart && endedAt < 0) endedAt = play.engine.time.unscaledTime;
      if (endedAt >= 0 && play.engine.time.unscaledTime > endedAt + 2) break;
    }
    Scene& s = *play.engine.scene();
    auto* p = s.Single<VarkoDataCheck>();
    ASSERT_NE(p, nullptr);
    p->MissionSaveData();  // as the cleared stage's end screen does
    EXPECT_EQ(play.store.GetInt("Theme" + std::to_string(c.theme) + "StageClear_" + std::to_string(c.stage + 1)), 1)
        << "the stage after the one played is open";
    EXPECT_EQ(p->CurrentThemeNo, c.theme);
    EXPECT_EQ(p->StageNo, c.stage);
    EXPECT_EQ(p->TotalStageNo, c.stage + 21 * c.theme);
    EXPECT_EQ(p->HeroNo, c.hero);
    EXPECT_EQ(s.Single<Hero2>()->HeroNo, c.hero);
    if (c.seconds > 100) {
      EXPECT_GE(endedAt, 0) << "the stage was played to its end";
    }
    if (*c.says) {
      EXPECT_NE(log.text.find(c.says), std::string::npos) << log.text;
    } else {
      EXPECT_EQ(log.text.find("the save names"), std::string::npos) << log.text;
    }
    for (const PrefEntry& e : play.store.All()) {
      std::smatch m;
      if (!std::regex_match(e.key, m, stageKey)) continue;
      const long n = std::stol(m[1]);
      EXPECT_TRUE(n >= 0 && n <= 98) << e.key;
    }
    // What was refused is left in the save as it was.
    for (const auto& [key, value] : c.saved) {
      if (key == "StageNo" || key == "CurrentThemeNo" || key == "HeroNo") {
        EXPECT_EQ(play.store.GetInt(key), value) << key;
      }
    }
  }
}

// "NEXT STAGE" after a save that named no stage: the stage played was stage 1
// of theme 0, and the next is its stage 2.
TEST(SavedStage, NextStageAfterARefusedSaveIsStageTwoOfThemeZero) {
  ShippedPlayScene play(INT_MAX);
  play.store.SetInt("CurrentThemeNo", 1);
  ASSERT_TRUE(play.Load());
  MissionClearGUI* clear = nullptr;
  play.engine.scene()->ForEachObject([&](GameObject* o) {
    if (!clear) clear = o->GetComponent<MissionClearGUI>();
  });
  ASSERT_NE(clear, nullptr);
  clear->gameObject->SetActive(true);
  clear->NextStage();
  EXPECT_EQ(play.store.GetInt("CurrentThemeNo"), 0);
  EXPECT_EQ(play.store.GetInt("StageNo"), 2);
}

}  // namespace
}  // namespace vz
