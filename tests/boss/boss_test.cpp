#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../kit/scratch_dir.h"
#include "../kit/world.h"
#include "boss/boss_battle.h"
#include "boss/boss_gui.h"
#include "boss/boss_result_gui.h"
#include "platform/animator.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/prefs_store.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"
#include "platform/scene_sprites.h"
#include "platform/sdl/atlas.h"
#include "platform/ui.h"
#include "profile/varko_data_check.h"
#include "services/local_games_service.h"

namespace vz {
namespace {

constexpr double kFrame = 1.0 / 30;

// The shipped boss scene on a save in memory and our own games service,
// online or offline, in a folder of its own.
struct BossScene : test::World {
  test::ScratchDir dir;
  std::unique_ptr<LocalGamesService> games;

  BossScene(int theme, bool online, uint64_t seed = 1) : test::World({{"CurrentThemeNo", theme}, {"StageNo", 1}}) {
    engine.random.Seed(seed);
    games = std::make_unique<LocalGamesService>((dir / "games-service.sqlite3").string(),
                                                online ? LocalGamesService::Mode::Online : LocalGamesService::Mode::Offline);
    engine.services.games = games.get();
    UseSceneFiles();
  }
  ~BossScene() { engine.services.UseStandIns(); }
  bool Load() { return World::Load("Boss"); }
  Scene& scene() { return *engine.scene(); }
  BossGUI& gui() { return *scene().Single<BossGUI>(); }
  BossBattle& battle() { return *scene().Find("BossArea")->GetComponent<BossBattle>(); }
  Animator& battleAnim() { return *scene().Find("BossArea")->GetComponent<Animator>(); }
  VarkoDataCheck& profile() { return *scene().Single<VarkoDataCheck>(); }
  // Steps frames until `done` holds; false after `seconds` of frames.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      engine.Step(kFrame);
    }
    return done();
  }
  void Run(double seconds) { RunUntil([] { return false; }, seconds); }
  bool SlashShown() { return gui().SlashButton->activeInHierarchy(); }
  // Waits for the next slash window and taps the button in it.
  bool TapNextWindow() {
    if (!RunUntil([&] { return SlashShown(); }, 10)) return false;
    engine.Step(kFrame);
    gui().SlashButton->GetComponent<Button>()->Click();
    return !SlashShown();
  }
  int LivesShown() {
    int n = 0;
    for (GameObject* icon : gui().BossLife) n += icon->activeInHierarchy() ? 1 : 0;
    return n;
  }
};

std::string StateOf(Animator& a) { return a.CurrentState(); }

TEST(BossBattleRules, TheOpeningZoomReachesTheBattleSizeAtStep33AndHolds) {
  const struct { int step; float size; } cases[] = {{0, 100}, {1, 97}, {32, 4}, {33, 1.9f}, {34, 1.9f}, {60, 1.9f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(OpeningZoomSize(c.step), c.size) << "step " << c.step;

  // In the scene: one step a frame after the black cover, 33 sizes down to 1.9.
  BossScene b(0, true);
  ASSERT_TRUE(b.Load());
  Camera* cam = b.battle().MainCamera;
  std::vector<float> sizes;
  b.RunUntil([&] {
    if (sizes.empty() || sizes.back() != cam->OrthographicSize) sizes.push_back(cam->OrthographicSize);
    return b.gui().BattleStartGUI->activeSelf();
  }, 5);
  ASSERT_GE(sizes.size(), 2u);
  EXPECT_FLOAT_EQ(sizes.front(), 100);
  EXPECT_EQ(sizes.size(), 34u) << "the start and 33 steps";
  EXPECT_FLOAT_EQ(sizes.back(), 1.9f);
  EXPECT_EQ(b.profile().SceneNo, 3);
}

TEST(BossBattleRules, ExchangesAlternateSidesAndASideNeverRepeatsItsLastPattern) {
  Random r;
  for (int previous : {0, 1, 2, 3})
    for (int i = 0; i < 50; ++i) {
      const int no = DrawOtherPattern(r, kLeftPatterns, previous);
      EXPECT_NE(no, previous);
      EXPECT_TRUE(no >= 0 && no < kLeftPatterns);
    }
  const struct { int battle; bool left; } sides[] = {{1, true}, {2, false}, {3, true}, {4, false}, {5, true}};
  for (const auto& s : sides) EXPECT_EQ(IsLeftExchange(s.battle), s.left) << "exchange " << s.battle;
}

// Five taps: every exchange plays the pattern the rules chose, the first
// one differs from the drawn starting value, and the boss dies at the fifth.
TEST(BossBattle, FiveTapsWinWithMorunCountFive) {
  for (uint64_t seed : {1u, 7u, 42u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    BossScene b(0, true, seed);
    ASSERT_TRUE(b.Load());
    const int startLeft = b.battle()._preLeftNo, startRight = b.battle()._preRightNo;
    std::vector<std::string> played;
    std::vector<int> numbers;
    for (int exchange = 1; exchange <= 5; ++exchange) {
      ASSERT_TRUE(b.RunUntil([&] { return b.SlashShown(); }, 10)) << "exchange " << exchange;
      played.push_back(StateOf(b.battleAnim()));
      numbers.push_back(exchange % 2 ? b.battle().LeftNo : b.battle().RightNo);
      EXPECT_EQ(b.battle().BattleCount, exchange);
      ASSERT_TRUE(b.TapNextWindow());
    }
    EXPECT_NE(numbers[0], startLeft);
    EXPECT_NE(numbers[1], startRight);
    EXPECT_NE(numbers[2], numbers[0]);
    EXPECT_NE(numbers[3], numbers[1]);
    // Left, right, left, right, left: the left side's four patterns are
    // "BossBattle_0".."3", the right side's three "Right_0".."2".
    const struct { const char* prefix; int count; } sides[] = {
        {"BossBattle_", 4}, {"Right_", 3}, {"BossBattle_", 4}, {"Right_", 3}, {"BossBattle_", 4}};
    for (size_t i = 0; i < played.size(); ++i) {
      SCOPED_TRACE("exchange " + std::to_string(i + 1));
      EXPECT_TRUE(numbers[i] >= 0 && numbers[i] < sides[i].count) << numbers[i];
      EXPECT_EQ(played[i], sides[i].prefix + std::to_string(numbers[i]));
    }
    EXPECT_EQ(b.battle().MorunCount, 5);
    EXPECT_EQ(b.gui().BossLifeCount, 0);
    ASSERT_TRUE(b.RunUntil([&] { return b.battle().Epilogue->activeSelf(); }, 10)) << "the victory leads to the ending";
    EXPECT_EQ(b.LivesShown(), 0);
    EXPECT_FALSE(b.gui().GameOverGUI->activeSelf());
    // The ending hands over to the result screen, which pays and unlocks.
    ASSERT_TRUE(b.RunUntil([&] { return b.scene().Find("Canvas/BossResultGUI/MainMenuButton")->activeInHierarchy(); }, 30));
    EXPECT_EQ(b.store.GetInt("MNCount"), 5000) << "a first victory over the theme-0 boss";
    EXPECT_EQ(b.store.GetInt("OpenTheme_1"), 1);
    EXPECT_FALSE(b.battle().Epilogue->activeSelf());
  }
}

TEST(BossBattle, AMissedFirstWindowLosesWithFiveLivesShown) {
  BossScene b(1, true);
  ASSERT_TRUE(b.Load());
  ASSERT_TRUE(b.RunUntil([&] { return b.SlashShown(); }, 10));
  ASSERT_TRUE(b.RunUntil([&] { return !b.SlashShown(); }, 5));
  // The judgement comes; the icons stay until the defeat screen.
  ASSERT_TRUE(b.RunUntil([&] { return b.engine.time.timeScale < 0.5f; }, 5)) << "the defeat's slow motion";
  EXPECT_EQ(b.gui().BossLifeCount, 5);
  EXPECT_EQ(b.battle().MorunCount, 0);
  EXPECT_EQ(b.LivesShown(), 5);
  ASSERT_TRUE(b.RunUntil([&] { return b.gui().GameOverGUI->activeSelf(); }, 10));
  EXPECT_FALSE(b.gui().BossLifes->activeSelf());
  EXPECT_FLOAT_EQ(b.engine.time.timeScale, 1);
  b.Run(3);
  EXPECT_FALSE(b.battle().Epilogue->activeSelf());
  EXPECT_EQ(b.store.GetInt("BossClear_1"), 0);
}

TEST(BossBattle, AHitInExchangeTwoHidesIconThreeHalfASecondOfGameTimeLater) {
  BossScene b(0, true);
  ASSERT_TRUE(b.Load());
  ASSERT_TRUE(b.TapNextWindow());
  ASSERT_TRUE(b.TapNextWindow());
  EXPECT_EQ(b.gui().BossLifeCount, 3);
  ASSERT_TRUE(b.RunUntil([&] { return b.battle().BattleCount == 3; }, 5)) << "the judgement of exchange 2";
  EXPECT_TRUE(b.gui().BossLife[3]->activeSelf());
  const double judged = b.engine.time.time;
  ASSERT_TRUE(b.RunUntil([&] { return !b.gui().BossLife[3]->activeSelf(); }, 3));
  EXPECT_NEAR(b.engine.time.time - judged, 0.5, 0.05);
  EXPECT_TRUE(b.gui().BossLife[2]->activeSelf());
}

// The result screen of every theme, first and repeated victories, with the
// games service online and offline.
TEST(BossResultGUI, RewardsAndUnlocksOfEachTheme) {
  const struct {
    int theme;
    bool first, online;
    int gold;                           // paid
    std::vector<std::string> keys;      // saved as 1
    std::vector<int> achievements;      // recorded in the profile
    std::string message;
  } cases[] = {
      {0, true, true, 5000, {"OpenTheme_1", "Theme1StageClear_1", "BossClear_0"}, {11}, "YOU CAN GO TO THE NEXT AREA."},
      {0, false, false, 0, {"OpenTheme_1", "Theme1StageClear_1", "BossClear_0"}, {11}, "YOU CAN GO TO THE NEXT AREA."},
      {0, true, false, 5000, {"OpenTheme_1", "Theme1StageClear_1", "BossClear_0"}, {11}, "YOU CAN GO TO THE NEXT AREA."},
      {1, true, false, 5000, {"OpenTheme_2", "Theme2StageClear_1", "BossClear_1"}, {12}, "YOU CAN GO TO THE NEXT AREA."},
      {1, false, true, 0, {"OpenTheme_2", "Theme2StageClear_1", "BossClear_1"}, {12}, "YOU CAN GO TO THE NEXT AREA."},
      {2, true, true, 0, {"InfinityOpen_2", "BossClear_2"}, {1, 13}, "TO BE CONTINUED...\nINFINITY CHALLENGE UNLOCKED."},
      {2, false, false, 0, {"InfinityOpen_2", "BossClear_2"}, {1, 13}, "TO BE CONTINUED...\nINFINITY CHALLENGE UNLOCKED."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("theme " + std::to_string(c.theme) + (c.first ? " first" : " again") + (c.online ? " online" : " offline"));
    BossScene b(c.theme, c.online);
    b.store.SetInt("MNCount", 100);
    b.store.SetInt("OpenMissionListGUI", 1);
    if (!c.first) b.store.SetInt("BossClear_" + std::to_string(c.theme), 1);
    ASSERT_TRUE(b.Load());
    b.engine.Step(kFrame);
    GameObject* result = b.gui().BossResultGUI;
    auto* r = result->GetComponent<BossResultGUI>();
    result->SetActive(true);
    EXPECT_EQ(r->MnCountText->Text, "X 100") << "the total before";
    std::vector<float> panel;
    b.RunUntil([&] {
      if (r->HeroGet->activeSelf()) panel.push_back(r->HeroGet->localScale.x);
      return r->MainMenuButton->activeSelf();
    }, 12);
    ASSERT_TRUE(r->MainMenuButton->activeSelf());
    EXPECT_EQ(b.store.GetInt("MNCount"), 100 + c.gold);
    EXPECT_EQ(r->MnCountText->Text, "X " + std::to_string(100 + c.gold)) << "the total after";
    EXPECT_EQ(r->Treasure->activeSelf(), c.gold > 0);
    EXPECT_EQ(r->GoldGetGUI->activeSelf(), c.gold > 0);
    for (const auto& k : c.keys) EXPECT_EQ(b.store.GetInt(k), 1) << k;
    EXPECT_EQ(b.store.GetInt("OpenMissionListGUI"), 0);
    std::set<std::string> unlocked;
    for (const auto& u : b.games->Unlocked()) unlocked.insert(u.id);
    for (int n : c.achievements) {
      EXPECT_EQ(b.store.GetInt("AchieveDone_" + std::to_string(n)), 1) << n;
      EXPECT_EQ(b.profile().AchieveDone[static_cast<size_t>(n)], 1) << n;
    }
    EXPECT_EQ(unlocked.size(), c.online ? c.achievements.size() : 0u);
    EXPECT_EQ(r->OpenIC->GetComponent<Label>()->Text, c.message);
    EXPECT_TRUE(r->FallingLeafs->activeSelf());
    if (c.theme == 2) {
      ASSERT_GE(panel.size(), 21u);
      EXPECT_FLOAT_EQ(panel[0], 0);
      EXPECT_NEAR(panel[19], 0.95f, 1e-5f) << "grown in 20 frames";
      EXPECT_FLOAT_EQ(panel.back(), 0.8f);
      EXPECT_EQ(r->HeroNameText->Text, r->HeroName[0] + " UNLOCKED!");
    } else {
      EXPECT_FALSE(r->HeroGet->activeSelf());
      EXPECT_EQ(r->OpenIC->localPosition.y, c.first ? -167 : 0);
    }
    // The profile learns of the boss only at its next load.
    EXPECT_EQ(b.profile().BossClear[static_cast<size_t>(c.theme)], c.first ? 0 : 1);
  }
}

// The lobby saves only the theme before the boss; a save whose stage is not
// playable (the profile then falls back to theme 0) still fights, ends and
// pays for the theme saved.
TEST(BossResultGUI, TheThemeFoughtIsTheSavedThemeWhateverStageTheSaveNames) {
  BossScene b(1, true);
  b.store.SetInt("StageNo", 0);
  ASSERT_TRUE(b.Load());
  b.engine.Step(kFrame);
  EXPECT_EQ(b.scene().Find("BossArea/Boss/Art")->GetComponent<SpriteRenderer>()->Sprite.name, "boss/boss_1");
  b.battle().Epilogue->SetActive(true);
  b.engine.Step(kFrame);
  EXPECT_EQ(b.battle().Epilogue->GetComponent<Animator>()->CurrentState(), "Epilogue1");
  // The ending opens the result screen at its end.
  ASSERT_TRUE(b.RunUntil([&] { return b.gui().BossResultGUI->activeSelf(); }, 15));
  b.Run(8);
  EXPECT_EQ(b.store.GetInt("OpenTheme_2"), 1);
  EXPECT_EQ(b.store.GetInt("BossClear_1"), 1);
  EXPECT_EQ(b.store.GetInt("OpenTheme_1"), 0);
  EXPECT_EQ(b.store.GetInt("BossClear_0"), 0);
}

// The sprites the frame puts on screen (the boss scene draws no bars).
std::set<std::string> ShownNow(Scene& scene) {
  std::set<std::string> out;
  std::vector<Component*> items;
  CollectWorldRenderers(scene, items);
  for (Component* c : items)
    if (auto* s = dynamic_cast<SpriteRenderer*>(c); s && s->Sprite && s->Color.a > 0) out.insert(s->Sprite.name);
  CollectUiElements(scene, items);
  for (Component* c : items)
    if (auto* i = dynamic_cast<Image*>(c); i && i->Sprite && i->Color.a > 0) out.insert(i->Sprite.name);
  return out;
}

// A duel holds the art of the theme fought only: the scene loads no page of
// another theme's boss, ground, sky or far strip, even when the saved stage
// is of another theme (the play scene's backdrop then picks that one, and
// the boss's looks dress over it). What a won duel shows, from the opening
// to the result screen, is all in the reach, and the first frame and the
// duel's start need only the pages loaded with the scene.
TEST(BossSceneArt, ADuelLoadsNoPageOfAnotherThemesBoss) {
  const struct {
    int theme, stage;
  } cases[] = {{0, 1}, {1, 0}, {2, 0}, {1, 12}, {2, 5}};
  AtlasIndex atlas;
  std::string error;
  ASSERT_TRUE(LoadAtlasIndex(DefaultArtDir() + "/atlas.json", atlas, error)) << error;
  const auto groupOf = [&](const std::string& sprite) -> std::string {
    auto it = atlas.sprites.find(sprite);
    return it == atlas.sprites.end() ? "" : atlas.pages[static_cast<size_t>(it->second.page)].group;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("theme " + std::to_string(c.theme) + ", stage " + std::to_string(c.stage));
    BossScene b(c.theme, false);
    b.store.SetInt("StageNo", c.stage);
    if (!b.Load()) continue;
    const std::vector<std::string> names = SceneSprites(b.scene()), now = ActiveSceneSprites(b.scene());
    const std::set<std::string> reach(names.begin(), names.end()), loaded(now.begin(), now.end());
    for (const std::string& n : names) {
      const std::string group = groupOf(n);
      EXPECT_FALSE(group.empty()) << n << " is not in the atlas";
      for (int t = 0; t < 3; ++t)
        if (t != c.theme) {
          EXPECT_NE(group, "boss_" + std::to_string(t)) << n << " is another theme's boss art";
          EXPECT_NE(group, "theme_" + std::to_string(t)) << n << " is another theme's sky";
          EXPECT_NE(group, "far_" + std::to_string(t)) << n << " is another theme's far strip";
        }
    }
    const std::string own = std::to_string(c.theme);
    for (const std::string& n : {"boss/boss_" + own, "boss/sky_" + own, "boss/tile_" + own + "_0",
                                 "stage/bg_far_" + own, std::string("boss/slash_button"), std::string("boss/life_icon")})
      EXPECT_TRUE(loaded.count(n)) << n << " does not load with the scene";

    // Play the duel to the result screen, tapping every window.
    std::map<std::string, double> missed, waited;  // sprite -> when first shown
    std::set<std::string> shown;
    bool duelBegun = false;
    for (int frame = 0; frame < static_cast<int>(40 / kFrame); ++frame) {
      if (b.SlashShown()) b.gui().SlashButton->GetComponent<Button>()->Click();
      b.engine.Step(kFrame);
      const std::set<std::string> frameShown = ShownNow(b.scene());
      for (const std::string& n : frameShown) {
        if (!reach.count(n)) missed.emplace(n, b.engine.time.unscaledTime);
        // Until the first window closes every sprite is on a page that
        // came with the scene.
        if (!duelBegun && !loaded.count(n)) waited.emplace(n, b.engine.time.unscaledTime);
      }
      duelBegun = duelBegun || b.battle().MorunCount > 0;
      shown.insert(frameShown.begin(), frameShown.end());
    }
    for (const auto& [name, at] : missed) ADD_FAILURE() << name << " shown at " << at << " s is not in the reach";
    for (const auto& [name, at] : waited) ADD_FAILURE() << name << " shown at " << at << " s waits for its page";
    EXPECT_TRUE(b.scene().Find("Canvas/BossResultGUI/MainMenuButton")->activeInHierarchy()) << "the duel was not won";
    for (const std::string& n : {"boss/boss_" + own, "boss/sky_" + own, "boss/tile_" + own + "_3"})
      EXPECT_TRUE(shown.count(n)) << n << " never shown";
  }
}

}  // namespace
}  // namespace vz
