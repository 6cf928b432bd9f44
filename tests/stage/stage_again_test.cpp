#include "stage/stage_again.h"

#include <gtest/gtest.h>

#include "platform/scene.h"
#include "profile/varko_data_check.h"
#include "stage/gm2.h"
#include "shipped_play_scene.h"

namespace vz {
namespace {

// "NEXT STAGE" stays inside the theme's twenty stages: past the last one
// there is no stage 21 to play (that number is the infinite mode).
TEST(StageAgain, NextStageStaysInsideTheTheme) {
  const struct { int from, to; } cases[] = {{1, 2}, {7, 8}, {19, 20}, {20, 20}, {21, 21}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(NextStageNo(c.from), c.to) << "from stage " << c.from;
}

// Kills of the last run through the enemies are counted at once but saved
// with the gold counter's next redraw; a stage that ends first must not
// lose them when its end panel opens.
TEST(StageAgain, TheEndPanelSavesWhatTheStageCounted) {
  ShippedPlayScene play(2);
  play.store.SetInt("TotalKill", 40);
  PrefsStore& store = play.store;
  Engine& engine = play.engine;
  ASSERT_TRUE(play.Load());
  engine.Step(1.0 / 30);
  auto* profile = engine.scene()->Single<VarkoDataCheck>();
  GM2* gm = engine.scene()->Single<GM2>();
  ASSERT_TRUE(profile && gm && gm->GameOverGUI);
  profile->TotalKill += 5;  // as five kills count it
  EXPECT_EQ(store.GetInt("TotalKill"), 40) << "not saved yet";
  gm->GameOverGUI->SetActive(true);
  engine.Step(1.0 / 30);
  EXPECT_EQ(store.GetInt("TotalKill"), 45);
}

}  // namespace
}  // namespace vz
