// The lobby's paths a player could lose, played on the game binary headless:
// the settings after a shop advert that paid nothing, and a saved ninja
// choice the player has no right to.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "../support/game_run.h"

namespace vz::test {
namespace {

constexpr const char* kLobby = "--headless --scene MainLobby2 --set _openEvent=1 --trace ";

// A shop advert that is skipped, fails, or was not there after all gives
// the settings back as soon as it is over.
TEST(LobbyPaths, TheSettingsOpenAfterAShopAdvertThatPaidNothing) {
  for (const char* ads : {"skip", "fail"}) {
    SCOPED_TRACE(ads);
    RunDir d("shop_settings");
    const GameRun r = RunGame(std::string(kLobby) + "--seconds 6 --ads " + ads + " " +
                              d.Script("at 2 press @ShopManager.OpenShopGUI\nat 3 press @ShopManager.ADSGoldASK\n"
                                       "at 4 press @ShopManager.CloseShopGUI\nat 5 press @MainLobby2.OpenSettingGUI\n"));
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(r.Has(" ads show 1\n")) << r.out;
    EXPECT_TRUE(r.Has(" popup SettingGUI\n")) << r.out;
    EXPECT_FALSE(r.Has("press-refused")) << r.out;
  }
  // No advert at all: WATCH is not offered, and the settings stay.
  RunDir d("shop_none");
  const GameRun r = RunGame(std::string(kLobby) + "--seconds 5 --ads none " +
                            d.Script("at 2 press @ShopManager.OpenShopGUI\nat 3 press @ShopManager.ADSGoldASK\n"
                                     "at 4 press @ShopManager.CloseShopGUI\nat 4.5 press @MainLobby2.OpenSettingGUI\n"));
  EXPECT_TRUE(r.Has(" press-refused @ShopManager.ADSGoldASK: hidden\n")) << r.out;
  EXPECT_TRUE(r.Has(" popup SettingGUI\n")) << r.out;
}

// A saved HeroNo of a ninja not owned, or not in the table, plays ninja 0
// everywhere: the roster opens on ninja 0's page, the locked card offers no
// SELECT, nothing becomes owned, and no picture is missing.
TEST(LobbyPaths, ASavedNinjaThePlayerHasNoRightToPlaysNinjaZero) {
  struct Case {
    int hero;
    const char* says;
  };
  for (const Case& c : {Case{7, "ninja 7 (HeroNo), whom the player does not own; playing ninja 0"},
                        Case{50, "ninja 50 (HeroNo), which the ninja table does not hold; playing ninja 0"}}) {
    SCOPED_TRACE(c.hero);
    RunDir d("locked_hero");
    const GameRun r = RunGame(std::string(kLobby) + "--seconds 5 --dump-prefs --set HeroNo=" + std::to_string(c.hero) +
                              " " +
                              d.Script("at 2 press @NinjaManagerGUI.OpenNinjaGUI\nat 3 press @NinjaManagerGUI.Right\n"
                                       "at 4 press @NinjaItems.PushSelectButton NinjaNo=7\n"));
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(r.Has(c.says)) << r.out;
    EXPECT_TRUE(r.Has(" button Canvas/Menu/Roster\nt=2.067 ninja-page 0\n")) << r.out;
    EXPECT_TRUE(r.Has(" press-refused @NinjaItems.PushSelectButton NinjaNo=7: hidden\n")) << r.out;
    EXPECT_FALSE(r.Has("HasNinjaNo7 ")) << "nothing became owned\n" << r.out;
    EXPECT_FALSE(r.Has("[error]")) << r.out;
    EXPECT_TRUE(r.Has("HeroNo int " + std::to_string(c.hero) + "\n")) << "the save is left as it was\n" << r.out;
  }
}

// The TV effect acts in the lobby, from the save and from the settings: its
// map is drawn through the camera's effect.
TEST(LobbyPaths, TheTvEffectShowsInTheLobby) {
  auto shot = [](const std::string& what, const std::string& switchTo) {
    RunDir d("lobby_crt");
    const std::string png = (d.path / "shot.png").string();
    const GameRun r = RunGame(std::string(kLobby) + "--windowed 640x360 --screenshot " + png + " --at 3 " +
                              d.Script("at 1.5 press @MainLobby2.OpenSettingGUI\nat 2 press @SettingGUI." + switchTo +
                                       "\nat 2.5 press @MainLobby2.CloseSettingGUI\n"));
    EXPECT_EQ(r.status, 0) << what << "\n" << r.out;
    EXPECT_TRUE(r.Has(" setting CrtOnCheckOn " + std::string(switchTo == "CrtOn" ? "1" : "0") + "\n")) << r.out;
    std::ifstream in(png, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string off = shot("switched off", "CrtOff");
  const std::string on = shot("switched on", "CrtOn");
  ASSERT_FALSE(off.empty());
  ASSERT_FALSE(on.empty());
  EXPECT_NE(off, on) << "the lobby's frame is the same with the effect on";
  EXPECT_EQ(off, shot("off again", "CrtOff")) << "the same run draws the same frame";
}

}  // namespace
}  // namespace vz::test
