// The lobby's unlock pop-up and its hero figure, from their templates, on a
// small scene with a stand-in lobby.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "../kit/world.h"
#include "../support/lobby_probe.h"
#include "lobby/hero_sprite_main_lobby2.h"
#include "lobby/unlock_gui_in_lobby.h"
#include "platform/engine.h"
#include "platform/prefs_store.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"
#include "platform/ui.h"
#include "profile/varko_data_check.h"

namespace vz {
namespace {

constexpr double kFrame = 1.0 / 30;

// A canvas holding the lobby's templates, hidden as the lobby holds them
// (the pop-up's second button leads to the roster window).
struct LobbyCorner : test::World {
  VarkoDataCheck* profile = nullptr;
  LobbyProbe* lobby = nullptr;

  explicit LobbyCorner(int heroNo) {
    store.SetInt("StageNo", 1);
    store.SetInt("HeroNo", heroNo);
    store.SetInt("HasNinjaNo" + std::to_string(heroNo), 1);  // a chosen ninja is the player's
    const json doc = {{"objects", json::array({
        {{"name", "Profile"}, {"components", json::array({{{"type", "VarkoDataCheck"}}, {{"type", "NinjaDataCheck"}}})}},
        {{"name", "PopUpCanvas"},
         {"components", json::array({{{"type", "Canvas"}}})},
         {"children", json::array({{{"template", "NinjaGUI"}}, {{"template", "UnlockGUIInLobby"}}, {{"template", "LobbyHero"}}})}},
    })}};
    std::string error;
    EXPECT_TRUE(engine.LoadSceneWith("t", [&](Scene& s, std::string& err) {
      std::vector<ContentError> errors;
      if (!BuildSceneFromJson(s, doc, "lobby corner", errors)) {
        for (auto& e : errors) err += e.Format() + "\n";
        return false;
      }
      lobby = s.CreateObject("Lobby")->AddComponent<LobbyProbe>();
      return true;
    }, &error)) << error;
    profile = engine.scene()->Single<VarkoDataCheck>();
  }
  GameObject* Find(const char* path) { return engine.scene()->Find(path); }
  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kFrame) engine.Step(kFrame);
  }
};

// Both buttons close the lobby's unlock pop-up 0.2 s later; only Close,
// with the theme map as the lobby's view, restores the map.
TEST(UnlockGUIInLobby, CloseRestoresTheMapChangeCloseLeavesIt) {
  const struct { bool change; int missionList; bool themeCheck; } cases[] = {
      {false, 0, true}, {false, 1, false}, {true, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.change ? "ChangeClose" : "Close") + " list " + std::to_string(c.missionList));
    LobbyCorner w(0);
    GameObject* root = w.Find("PopUpCanvas/UnlockGUIInLobby");
    ASSERT_NE(root, nullptr);
    auto* popup = root->GetComponent<UnlockGUIInLobby>();
    EXPECT_FALSE(root->activeSelf()) << "the template starts hidden";
    w.lobby->openMissionList = c.missionList;
    w.profile->UnlockedNo = 6;
    root->SetActive(true);
    EXPECT_EQ(w.lobby->calls, std::vector<std::string>{"OffBlackHoleEffect"});
    EXPECT_EQ(popup->HeroIcon->Sprite.name, "hero/portrait_6");
    w.lobby->calls.clear();
    if (c.change) popup->ChangeClose();
    else popup->Close();
    w.Run(0.15);
    EXPECT_TRUE(root->activeSelf());
    EXPECT_TRUE(w.lobby->calls.empty());
    w.Run(0.1);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(w.lobby->calls, (c.themeCheck ? std::vector<std::string>{"ThemeCheck"} : std::vector<std::string>{}));
    EXPECT_FALSE(popup->chagngClose);
  }
}

// The hero figure wears the profile's ninja each time it is shown, and
// jumps: its figure leaves the ground and comes back to it.
TEST(HeroSpriteMainLobby2, WearsTheChosenNinjaAndJumpsWhenShown) {
  LobbyCorner w(9);
  GameObject* hero = w.Find("PopUpCanvas/Hero");
  ASSERT_NE(hero, nullptr);
  hero->SetActive(true);
  const char* parts[] = {"Figure/Back", "Figure/Body", "Figure/Front"};
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(hero->Find(parts[k])->GetComponent<Image>()->Sprite.name, "hero/ninja_9/jump_" + std::to_string(k));
  GameObject* figure = hero->Find("Figure");
  float highest = 0;
  for (int f = 0; f < 15; ++f) {
    w.Run(kFrame);
    highest = std::max(highest, figure->localPosition.y);
  }
  EXPECT_GT(highest, 60.0f) << "a jump the eye sees";
  w.Run(0.5);
  EXPECT_NEAR(figure->localPosition.y, 0.0f, 1.0f);
  hero->SetActive(false);
  w.profile->HeroNo = 2;
  hero->SetActive(true);
  EXPECT_EQ(hero->Find("Figure/Body")->GetComponent<Image>()->Sprite.name, "hero/ninja_2/jump_1");
}


// A lobby without the ninja table's holder cannot keep ownership: the
// roster window refuses to load and says what to add.
TEST(NinjaManagerGUI, RefusesASceneWithoutTheNinjaHolder) {
  UseContent(VZ_CONTENT_DIR);
  Engine engine;
  Scene scene(engine, "t");
  const json doc = {{"objects", json::array({
      {{"name", "Profile"}, {"components", json::array({{{"type", "VarkoDataCheck"}}})}},
      {{"name", "PopUpCanvas"},
       {"components", json::array({{{"type", "Canvas"}}})},
       {"children", json::array({{{"template", "NinjaGUI"}}})}},
  })}};
  std::vector<ContentError> errors;
  EXPECT_FALSE(BuildSceneFromJson(scene, doc, "lobby without holder", errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].object, "PopUpCanvas/NinjaGUI");
  EXPECT_NE(errors[0].Format().find("NinjaDataCheck"), std::string::npos) << errors[0].Format();
}

}  // namespace
}  // namespace vz
