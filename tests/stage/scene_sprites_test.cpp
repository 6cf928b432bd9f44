// The art the play scene loads: every sprite it puts on screen while a bot
// plays it is among the sprites the scene says it can show, and those are
// the saved theme's (its sky, strip and oni) and the chosen ninja's, on
// pages of their groups only.
#include "platform/scene_sprites.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "../kit/world.h"
#include "app/autoplay.h"
#include "platform/headless/headless_backend.h"
#include "platform/render.h"
#include "platform/sdl/atlas.h"
#include "platform/ui.h"
#include "shipped_play_scene.h"

namespace vz {
namespace {

struct Case {
  int theme, hero, stage;
  Autoplay::Mode mode;
  double seconds;
};

std::string CaseName(const Case& c) {
  return "theme " + std::to_string(c.theme) + ", ninja " + std::to_string(c.hero) + ", stage " +
         std::to_string(c.stage) + (c.mode == Autoplay::Mode::Human ? ", human bot" : ", perfect bot");
}

// Whether `name` is art of another theme or another ninja than the case's.
bool OthersArt(const std::string& name, const Case& c) {
  for (int t = 0; t < 3; ++t)
    if (t != c.theme && (name == "stage/bg_" + std::to_string(t) || name == "stage/bg_far_" + std::to_string(t) ||
                         name.rfind("enemy/oni_" + std::to_string(t) + "/", 0) == 0))
      return true;
  for (int n = 0; n <= 10; ++n) {
    if (n == c.hero) continue;
    for (const char* set : {"hero/ninja_", "hero/varko_"})
      if (name.rfind(set + std::to_string(n) + "/", 0) == 0) return true;
  }
  return false;
}

// What the frame puts on screen: sprites of shown renderers, pictures and
// bars.
void Shown(Scene& scene, std::vector<Component*>& items, std::set<std::string>& out) {
  CollectWorldRenderers(scene, items);
  for (Component* c : items)
    if (auto* s = dynamic_cast<SpriteRenderer*>(c); s && s->Sprite && s->Color.a > 0) out.insert(s->Sprite.name);
  CollectUiElements(scene, items);
  for (Component* c : items) {
    if (auto* i = dynamic_cast<Image*>(c); i && i->Sprite && i->Color.a > 0) out.insert(i->Sprite.name);
    if (auto* b = dynamic_cast<Bar*>(c)) {
      if (b->Back) out.insert(b->Back.name);
      if (b->Fill && b->Fraction() > 0) out.insert(b->Fill.name);
    }
  }
}

TEST(PlaySceneArt, EverySpriteShownIsInTheReachAndTheReachIsTheSavedThemesAndNinjas) {
  const Case cases[] = {
      {0, 0, 1, Autoplay::Mode::Perfect, 70},  // the tutorial's first stage
      {1, 7, 5, Autoplay::Mode::Perfect, 70},
      {2, 10, 12, Autoplay::Mode::Human, 70},
      {0, 3, 20, Autoplay::Mode::Human, 70},
  };
  AtlasIndex atlas;
  std::string error;
  ASSERT_TRUE(LoadAtlasIndex(DefaultArtDir() + "/atlas.json", atlas, error)) << error;
  int superSlashes = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(CaseName(c));
    ShippedPlayScene play(c.stage);
    play.store.SetInt("CurrentThemeNo", c.theme);
    play.store.SetInt("HeroNo", c.hero);
    play.store.SetInt("HasNinjaNo" + std::to_string(c.hero), 1);  // a chosen ninja is the player's
    HeadlessBackend backend;
    play.engine.AttachBackend(&backend);
    if (!play.Load()) continue;

    std::set<std::string> reach, active;
    uint64_t reachOf = 0;
    bool firstFrame = false;
    std::map<std::string, double> missed;  // sprite -> when first shown
    std::set<std::string> shown;
    std::vector<Component*> items;
    Autoplay bot(c.mode, 11);
    while (play.engine.time.unscaledTime < c.seconds) {
      if (reachOf != play.engine.scenesLoaded()) {
        const std::vector<std::string> names = SceneSprites(*play.engine.scene());
        reach.insert(names.begin(), names.end());
        reachOf = play.engine.scenesLoaded();
        for (const std::string& n : names) EXPECT_FALSE(OthersArt(n, c)) << n << " is not this save's art";
        // The pages loaded with the scene are those of its objects shown
        // now; the super slash's, the pop-up's portraits and the washes
        // wait until they are shown.
        const std::vector<std::string> now = ActiveSceneSprites(*play.engine.scene());
        active = std::set<std::string>(now.begin(), now.end());
        for (const std::string& n : now) {
          EXPECT_TRUE(reach.count(n)) << n << " is shown now but not in the reach";
          auto it = atlas.sprites.find(n);
          if (it == atlas.sprites.end()) continue;
          const std::string& group = atlas.pages[static_cast<size_t>(it->second.page)].group;
          EXPECT_TRUE(group == "play" || group == "play_area" || group == "play_ui" ||
                      group == "theme_" + std::to_string(c.theme) || group == "far_" + std::to_string(c.theme) ||
                      group == "enemy_" + std::to_string(c.theme) || group == "ninja_" + std::to_string(c.hero))
              << n << " of group " << group << " is loaded with the scene";
        }
        firstFrame = true;
      }
      play.engine.input.BeginFrame();
      bot.Frame(play.engine);
      play.engine.Step(1.0 / 30.0);
      std::set<std::string> now;
      Shown(*play.engine.scene(), items, now);
      for (const std::string& n : now)
        if (!reach.count(n)) missed.emplace(n, play.engine.time.unscaledTime);
      // The first frame waits for its pages; it should need only those
      // loaded with the scene.
      if (firstFrame) {
        for (const std::string& n : now) EXPECT_TRUE(active.count(n)) << n << " is in the first frame but waits to be shown";
      }
      firstFrame = false;
      shown.insert(now.begin(), now.end());
    }
    for (const auto& [name, at] : missed) ADD_FAILURE() << name << " shown at " << at << " s is not in the reach";
    superSlashes += bot.counts().superTaps;

    const std::string hero = "hero/ninja_" + std::to_string(c.hero) + "/idle_0";
    const std::string sky = "stage/bg_" + std::to_string(c.theme);
    EXPECT_TRUE(shown.count(hero) && shown.count(sky)) << "the bot's run never showed the hero or the sky";
    EXPECT_TRUE(reach.count("hero/varko_" + std::to_string(c.hero) + "/part_0")) << "the super slash's figure";

    // The pages those sprites lie on are of the play scene's groups, this
    // theme's (sky, strip, oni) and this ninja's, and no others; the portraits are the unlock
    // pop-up's (any ninja may be announced).
    const std::set<std::string> groups = {"play",      "play_area",          "play_ui",
                                          "wash_fog",  "wash_caution_flash", "super_slash",
                                          "portraits", "theme_" + std::to_string(c.theme), "far_" + std::to_string(c.theme),
                                          "enemy_" + std::to_string(c.theme), "ninja_" + std::to_string(c.hero)};
    std::set<std::string> loaded;
    for (const std::string& n : reach) {
      auto it = atlas.sprites.find(n);
      ASSERT_NE(it, atlas.sprites.end()) << n << " is not in the atlas";
      loaded.insert(atlas.pages[static_cast<size_t>(it->second.page)].group);
    }
    EXPECT_EQ(loaded, groups);
  }
  EXPECT_GT(superSlashes, 0) << "no run reached a super slash, so its art went unchecked";
}

// By default a component can show what its sprite fields name, on hidden
// objects too; a list's empty entries name nothing.
TEST(SceneSprites, EverySpriteFieldOfEveryObjectShownOrHidden) {
  test::World w(test::Content::AsIs);
  std::string error;
  ASSERT_TRUE(w.engine.LoadSceneWith(
      "Reach",
      [](Scene& s, std::string&) {
        GameObject* a = s.CreateObject("A");
        a->AddComponent<SpriteRenderer>()->Sprite.name = "kept";
        GameObject* b = s.CreateObject("B");
        b->SetActive(false);  // hidden objects can still be shown later
        b->AddComponent<SpriteRenderer>()->Sprite.name = "hidden";
        b->AddComponent<Image>()->Sprite.name = "picture";
        return true;
      },
      &error))
      << error;
  const std::vector<std::string> all = SceneSprites(*w.engine.scene());
  EXPECT_EQ(all, (std::vector<std::string>{"hidden", "kept", "picture"}));

  SpriteReach reach;
  w.engine.scene()->Find("A")->GetComponent<SpriteRenderer>()->ShownSprites(reach);
  reach.Add(std::vector<SpriteRef>{{"one"}, {""}, {"two"}});
  EXPECT_EQ(reach.Names(), (std::vector<std::string>{"kept", "one", "two"}));
}

}  // namespace
}  // namespace vz
