// The end screens of the shipped play scene.
#include <gtest/gtest.h>

#include "platform/scene.h"
#include "profile/varko_data_check.h"
#include "stage/gm2.h"
#include "shipped_play_scene.h"

namespace vz {
namespace {

// Kills of the last run through the enemies are counted at once but saved
// with the gold counter's next redraw; a stage that ends first must not
// lose them when its end screen opens.
TEST(EndScreens, TheEndScreenSavesWhatTheStageCounted) {
  for (const char* screen : {"GameOverGUI", "ResultGUI", "MissionClearGUI"}) {
    SCOPED_TRACE(screen);
    ShippedPlayScene play(2);
    play.store.SetInt("TotalKill", 40);
    PrefsStore& store = play.store;
    Engine& engine = play.engine;
    ASSERT_TRUE(play.Load());
    engine.Step(1.0 / 30);
    auto* profile = engine.scene()->Single<VarkoDataCheck>();
    GM2* gm = engine.scene()->Single<GM2>();
    ASSERT_TRUE(profile && gm);
    GameObject* panel = engine.scene()->Find(std::string("Canvas/") + screen);
    ASSERT_TRUE(panel);
    profile->TotalKill += 5;  // as five kills count it
    EXPECT_EQ(store.GetInt("TotalKill"), 40) << "not saved yet";
    panel->SetActive(true);
    engine.Step(1.0 / 30);
    EXPECT_EQ(store.GetInt("TotalKill"), 45);
  }
}

}  // namespace
}  // namespace vz
