#include "stage/stage_again.h"

#include <gtest/gtest.h>

#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/prefs_store.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"
#include "profile/design_tables.h"
#include "profile/varko_data_check.h"
#include "stage/gm2.h"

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
  SetContentRoot(VZ_CONTENT_DIR);
  AssetCatalog::Get().Reset();
  ResetDesignTableCache();
  PrefsStore store;
  store.OpenInMemory();
  store.SetInt("StageNo", 2);
  store.SetInt("TotalKill", 40);
  Engine engine;
  engine.prefs = &store;
  UseSceneFiles(engine);
  std::string error;
  ASSERT_TRUE(engine.LoadSceneNow("Play2", &error)) << error;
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
