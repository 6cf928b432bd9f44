// The games service's two shipped screens over a scene: they show what the
// service holds (unlocked achievements with their dates by achievement
// number, the best scores of themes 0 and 2, best first), hold the scene
// still, and the close button or the back key leaves them.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "../kit/scratch_dir.h"
#include "platform/ui.h"
#include "profile/design_tables.h"
#include "services/build_settings.h"
#include "services/games_screens.h"
#include "../support/shipped_overlays.h"

namespace vz {
namespace {

namespace fs = std::filesystem;

// Each test builds its own run, so unlocks and scores from one never reach another. The engine
// `e`, Frame and Tap come from the base; the service keeps its data in a file under `dir`, which
// is why `dir` is declared before `games` and outlives it.
struct ServiceRun : ShippedOverlays {
  test::ScratchDir dir;
  std::unique_ptr<LocalGamesService> games;

  ServiceRun() {
    games = std::make_unique<LocalGamesService>((dir / "games-service.sqlite3").string(), LocalGamesService::Mode::Online);
  }
  ~ServiceRun() { games.reset(); }
  // Reads a label of the open overlay by its path. A missing overlay, object or label gives a
  // marker holding the path instead of a null dereference, so the failed comparison names what was
  // not found.
  std::string Text(const std::string& path) {
    GameObject* o = e.overlay() ? e.overlay()->Find(path) : nullptr;
    const Label* l = o ? o->GetComponent<Label>() : nullptr;
    return l ? l->Text : "<no label at " + path + ">";
  }
};

TEST(GamesScreens, AchievementListShowsWhatTheServiceHoldsByNumber) {
  ServiceRun run;
  run.games->UnlockAchievement(build::kAchievementIds[3]);
  run.games->UnlockAchievement(build::kAchievementIds[13]);
  // An id outside the content's list must not count: three unlocks are made here, yet the tally
  // below stays at 2 of 13.
  run.games->UnlockAchievement("not-one-of-ours");
  ShowAchievementsScreen(run.e, *run.games);
  ASSERT_NE(run.e.overlay(), nullptr);
  EXPECT_TRUE(run.e.overlayModal());
  // The expected date is read back from the service, not from the clock, so the rows are compared
  // with what was stored.
  const std::string at = run.games->Unlocked().front().at;
  EXPECT_EQ(run.Text("Canvas/List/Row3/State"), "UNLOCKED " + at);
  EXPECT_EQ(run.Text("Canvas/List/Row13/State"), "UNLOCKED " + at);
  EXPECT_EQ(run.Text("Canvas/List/Row1/State"), "LOCKED");
  EXPECT_EQ(run.Text("Canvas/List/Row12/State"), "LOCKED");
  EXPECT_EQ(run.Text("Canvas/Tally"), "2 / 13");
  // The names are the content's: ninja 3 of the ninja table, the last boss.
  EXPECT_EQ(run.Text("Canvas/List/Row3/Name"), "KITSUNE JOINS");
  EXPECT_EQ(run.Text("Canvas/List/Row13/Name"), "THE STORM SHRINE'S BOSS FALLS");
  EXPECT_EQ(run.e.overlay()->Find("Canvas/List/Row3/Seal")->GetComponent<Image>()->Sprite.name, "overlay/seal_done");
  EXPECT_EQ(run.e.overlay()->Find("Canvas/List/Row4/Seal")->GetComponent<Image>()->Sprite.name, "ui/icon_lock");
}

TEST(GamesScreens, NinjaAchievementsAreNamedAfterTheNinjaTable) {
  // Achievement n means ninja n has joined; a renamed ninja must not leave
  // the list behind.
  ServiceRun run;
  ShowAchievementsScreen(run.e, *run.games);
  std::vector<TableError> errors;
  const NinjaTable* table = LoadNinjaTable(errors);
  ASSERT_NE(table, nullptr) << FormatErrors(errors);
  // Only rows 1 to 10 stand for ninjas; row 13, for one, is named after a boss.
  for (int n = 1; n <= 10; ++n) {
    const NinjaRow* row = table->GetData(n);
    ASSERT_NE(row, nullptr) << n;
    std::string name = row->ninjaName;
    // toupper is undefined for negative values other than EOF, and a plain char may be negative,
    // hence the cast to unsigned char first.
    for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(run.Text("Canvas/List/Row" + std::to_string(n) + "/Name"), name + " JOINS") << n;
  }
}

TEST(GamesScreens, LeaderboardsShowTheBestOfThemesZeroAndTwo) {
  ServiceRun run;
  // Submitted out of order on purpose: 40, 75, 12 must come out as 75, 40, 12, and the fourth row,
  // with no score, shows a dash and an empty date.
  for (int s : {40, 75, 12}) run.games->SubmitScore(build::kLeaderboardTheme0, s);
  run.games->SubmitScore(build::kLeaderboardTheme2, 9);
  // 999 beats every other score, so it would show in the first row if boards were mixed up.
  run.games->SubmitScore("some-other-board", 999);
  ShowLeaderboardsScreen(run.e, *run.games);
  ASSERT_NE(run.e.overlay(), nullptr);
  const std::string at = run.games->Best(build::kLeaderboardTheme0, 1).front().at;
  EXPECT_EQ(run.Text("Canvas/Theme0/Row1/Score"), "75");
  EXPECT_EQ(run.Text("Canvas/Theme0/Row1/Date"), at);
  EXPECT_EQ(run.Text("Canvas/Theme0/Row2/Score"), "40");
  EXPECT_EQ(run.Text("Canvas/Theme0/Row3/Score"), "12");
  EXPECT_EQ(run.Text("Canvas/Theme0/Row4/Score"), "-");
  EXPECT_EQ(run.Text("Canvas/Theme0/Row4/Date"), "");
  EXPECT_EQ(run.Text("Canvas/Theme2/Row1/Score"), "9");
  EXPECT_EQ(run.Text("Canvas/Theme2/Row2/Score"), "-");
}

TEST(GamesScreens, CloseButtonAndBackKeyLeaveEitherScreen) {
  struct Case {
    bool achievements;
    bool backKey;
  };
  // Both screens are tried with both ways out, each in a fresh run, so no overlay or key state
  // carries over.
  for (const Case& c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
    ServiceRun run;
    if (c.achievements) ShowAchievementsScreen(run.e, *run.games);
    else ShowLeaderboardsScreen(run.e, *run.games);
    ASSERT_NE(run.e.overlay(), nullptr);
    run.Frame();
    if (c.backKey) {
      run.e.input.backKey = true;
      run.Frame();
    } else {
      run.Tap(-840, 455);  // where the close button sits
    }
    EXPECT_EQ(run.e.overlay(), nullptr) << (c.achievements ? "achievements" : "leaderboards") << (c.backKey ? " back key" : " button");
  }
}

}  // namespace
}  // namespace vz
