// The title screen and the opening story, played in their shipped scenes.
// Scenes this branch may not have (the lobby) and the play scene are built
// empty: what matters is which scene was asked for, and when.
#include "lobby/title.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../kit/world.h"
#include "lobby/opening.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/json_doc.h"
#include "platform/prefs_store.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "services/build_settings.h"

namespace vz {
namespace {

constexpr double kFrame = 1.0 / 30;

class CountingGames : public GamesService {
 public:
  bool connected = false;
  int connects = 0;
  bool IsConnected() override { return connected; }
  void Connect() override { ++connects; }
  void Disconnect() override {}
  void UnlockAchievement(const std::string&) override {}
  void SubmitScore(const std::string&, std::int64_t) override {}
  void ShowAchievements() override {}
  void ShowLeaderboards() override {}
};

struct Menus : test::World {
  CountingGames games;
  std::vector<std::pair<std::string, double>> loads;  // scene, unscaled time of the load
  // Whether the camera's effect was on in the first frame drawn of each scene.
  std::vector<bool> effectAtFirstDraw;
  uint64_t drawnScene = 0;

  explicit Menus(const std::map<std::string, int>& saved = {}) {
    for (const auto& [k, v] : saved) store.SetInt(k, v);
    engine.services.games = &games;
    engine.SetSceneBuilder([this](Scene& s, const std::string& name, std::string& error) {
      loads.emplace_back(name, engine.time.unscaledTime);
      if (name != "Title" && name != "Tutorial") return true;
      std::vector<ContentError> errors;
      if (BuildSceneFromFile(s, name, errors)) return true;
      error = errors.empty() ? "?" : errors.front().Format();
      return false;
    });
    engine.onRender = [this] {
      if (engine.scenesLoaded() == drawnScene) return;
      drawnScene = engine.scenesLoaded();
      GameObject* cam = engine.scene()->Find("MainCamera");
      effectAtFirstDraw.push_back(cam && cam->GetComponent<Camera>()->ScreenEffect);
    };
  }
  ~Menus() { engine.services.UseStandIns(); }

  void Load(const std::string& name) {
    std::string error;
    ASSERT_TRUE(engine.LoadSceneNow(name, &error)) << error;
  }
  double now() const { return engine.time.unscaledTime; }
  void For(double seconds) {
    const double end = now() + seconds;
    while (now() + 1e-9 < end) engine.Step(kFrame);
  }
  GameObject* Find(const std::string& path) const { return engine.scene()->Find(path); }
  bool Shown(const std::string& path) const {
    GameObject* o = Find(path);
    return o && o->activeInHierarchy();
  }
  void Click(const std::string& path) {
    GameObject* o = Find(path);
    ASSERT_TRUE(o) << path;
    ASSERT_TRUE(o->activeInHierarchy()) << path << " is hidden";
    o->GetComponent<Button>()->Click();
  }
  // When `name` was loaded after `since`; -1 if it was not.
  double LoadedAt(const std::string& name, double since = 0) const {
    for (const auto& [n, t] : loads)
      if (n == name && t >= since) return t;
    return -1;
  }
  bool Effect() const { return Find("MainCamera")->GetComponent<Camera>()->ScreenEffect; }
};

// Every start, first or not, opens stage 1 of theme 0, sets the advert-gold
// timer to 10 s and clears "_firstPlay", whatever the save held; the games
// service is asked to connect only when it is not connected.
TEST(Title, EveryStartPreparesTheSaveAndAsksForTheGamesService) {
  for (bool connected : {false, true}) {
    SCOPED_TRACE(connected ? "connected" : "not connected");
    Menus run({{"FirstGame", 1}, {"_firstPlay", 1}, {"Theme0StageClear_1", 0}});
    run.store.SetFloat("GoldAdsBoxTime", 3.5f);
    run.games.connected = connected;
    run.Load("Title");
    run.For(kFrame);
    EXPECT_EQ(run.store.GetInt("Theme0StageClear_1"), 1);
    EXPECT_EQ(run.store.GetFloat("GoldAdsBoxTime"), 10.0f);
    EXPECT_EQ(run.store.GetInt("_firstPlay"), 0);
    EXPECT_EQ(run.store.GetInt("FirstGame"), 1);
    EXPECT_EQ(run.games.connects, connected ? 0 : 1);
    EXPECT_EQ(run.Find("Title/Canvas/VerText")->GetComponent<Label>()->Text, "Ver " + std::string(build::kVersionName));
  }
}

// The first game ever asks for the screen effect, and the choice leads to
// the opening; every later start goes straight to the lobby. Either way the
// next scene is asked for 1.4 s after the deciding press, the loading cover
// is up before it, and only the first game ever sets "FirstGame".
TEST(Title, TheFirstGameAsksForTheEffectAndOpensTheStoryLaterOnesGoToTheLobby) {
  const struct Case {
    const char* name;
    int firstGame;
    const char* choice;  // pressed after the start button; null: none shows
    const char* scene;
    int effect;          // "CrtOnCheckOn" afterwards
  } cases[] = {
      {"first game, effect kept off", 0, "Title/Canvas/CrtSelectGUI/Window/KeepOff", "Tutorial", 0},
      {"first game, effect on", 0, "Title/Canvas/CrtSelectGUI/Window/TvOn", "Tutorial", 1},
      {"later game", 1, nullptr, "MainLobby2", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Menus run({{"FirstGame", c.firstGame}});
    run.Load("Title");
    run.For(0.5);
    EXPECT_FALSE(run.Shown("Title/Canvas/CrtSelectGUI"));
    run.Click("Title/Canvas/StartButton");
    EXPECT_EQ(run.Shown("Title/Canvas/CrtSelectGUI"), c.choice != nullptr);
    if (c.choice) {
      run.For(3.0);
      EXPECT_TRUE(run.loads.size() == 1) << "the choice waits for the player";
      run.Click(c.choice);
      EXPECT_FALSE(run.Shown("Title/Canvas/CrtSelectGUI"));
      EXPECT_EQ(run.Effect(), c.effect == 1);
    }
    const double pressed = run.now();
    run.For(1.3);
    EXPECT_TRUE(run.Shown("Title/Canvas/LoadingGUI"));
    EXPECT_EQ(run.LoadedAt(c.scene), -1) << "too early";
    run.For(0.15);
    const double at = run.LoadedAt(c.scene);
    ASSERT_GT(at, 0) << c.scene << " was not loaded";
    EXPECT_NEAR(at - pressed, 1.4, 1.5 * kFrame);
    EXPECT_EQ(run.store.GetInt("FirstGame"), 1);
    EXPECT_EQ(run.store.GetInt("CrtOnCheckOn"), c.effect);
  }
}

// A saved "on" draws the title's and the opening's very first frame with
// the effect; "off" (or nothing saved) draws them plain.
TEST(Title, TheSavedEffectIsOnFromTheFirstFrameOfTheTitleAndTheOpening) {
  for (int saved : {0, 1}) {
    SCOPED_TRACE("CrtOnCheckOn " + std::to_string(saved));
    Menus run({{"CrtOnCheckOn", saved}, {"FirstGame", 1}});
    run.Load("Title");
    EXPECT_EQ(run.Effect(), saved == 1) << "on as the title is created";
    run.For(kFrame);
    run.Load("Tutorial");
    run.For(kFrame);
    EXPECT_EQ(run.effectAtFirstDraw, std::vector<bool>(2, saved == 1));
  }
}

// A saved silence holds from the title's first sound (its start click): the
// title sets the master volume from the saved choice, writing nothing.
TEST(Title, TheSavedSoundChoiceSetsTheVolumeFromTheTitle) {
  for (int saved : {0, 1}) {
    SCOPED_TRACE("SoundCheckOn " + std::to_string(saved));
    Menus run({{"SoundCheckOn", saved}, {"FirstGame", 1}});
    run.engine.masterVolume = saved == 1 ? 1.0f : 0.0f;  // the other way round before
    run.Load("Title");
    EXPECT_EQ(run.engine.masterVolume, saved == 1 ? 0.0f : 1.0f);
    EXPECT_EQ(run.store.GetInt("SoundCheckOn"), saved);
  }
}

// A scene that leaves out what the title or the opening needs stops with a
// message naming the file, the object and the field.
TEST(Title, AMissingReferenceStopsTheSceneNamingTheObjectAndTheField) {
  UseContent(VZ_CONTENT_DIR);
  const struct Case {
    const char* scene;
    const char* component;
    const char* field;
    const char* object;
  } cases[] = {
      {"Title", "Title", "VerText", "\"Title\""},
      {"Title", "Title", "CrtSelectGUI", "\"Title\""},
      {"Tutorial", "Opening", "SkipButton", "\"Story\""},
      {"Tutorial", "Opening", "MainCamera", "\"Story\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " without " + c.field);
    std::ifstream in(std::string(VZ_CONTENT_DIR) + "/scenes/" + c.scene + ".scene.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    json doc;
    std::string parseError;
    ASSERT_TRUE(ParseJsonText(text, doc, parseError)) << parseError;
    for (json& comp : doc["objects"][1]["components"])
      if (comp["type"] == c.component) comp["fields"].erase(c.field);
    Engine engine;
    Scene scene(engine, c.scene);
    std::vector<ContentError> errors;
    EXPECT_FALSE(BuildSceneFromJson(scene, doc, std::string(c.scene) + ".scene.json", errors));
    ASSERT_FALSE(errors.empty());
    const std::string message = errors[0].Format();
    EXPECT_NE(message.find(std::string(c.scene) + ".scene.json"), std::string::npos) << message;
    EXPECT_NE(message.find(c.object), std::string::npos) << message;
    EXPECT_NE(message.find(c.field), std::string::npos) << message;
  }
}

// A first-time player watches the whole story: the skip button never
// shows. Its end stores stage 1 of theme 0, whatever the save named, and the
// play scene follows.
TEST(Opening, ANewPlayerCannotSkipAndTheStoryEndsInStageOne) {
  Menus run({{"StageNo", 7}, {"CurrentThemeNo", 1}});
  run.Load("Tutorial");
  bool skipShown = false;
  while (run.LoadedAt("Play2") < 0 && run.now() < 40) {
    run.For(kFrame);
    if (run.LoadedAt("Play2") < 0) skipShown = skipShown || run.Shown("Story/Canvas/SkipButton");
  }
  EXPECT_FALSE(skipShown);
  const double at = run.LoadedAt("Play2");
  ASSERT_GT(at, 0);
  // Long enough to read five lines, short enough not to keep a new player
  // from play: the story runs about 11.5 s, plus the half second of leaving.
  EXPECT_GE(at, 9.0) << "a story of 9 to 13 s";
  EXPECT_LE(at, 13.0) << "a story of 9 to 13 s";
  EXPECT_EQ(run.store.GetInt("StageNo"), 1);
  EXPECT_EQ(run.store.GetInt("CurrentThemeNo"), 0);
}

// With stage 2 open the skip button is there, and skipping stores stage 1
// of theme 0 and loads the play scene half a second later.
TEST(Opening, APlayerWithStageTwoOpenMaySkipToStageOne) {
  Menus run({{"Theme0StageClear_2", 1}, {"StageNo", 7}, {"CurrentThemeNo", 1}});
  run.Load("Tutorial");
  run.For(2.0);
  ASSERT_TRUE(run.Shown("Story/Canvas/SkipButton"));
  run.Click("Story/Canvas/SkipButton");
  EXPECT_EQ(run.store.GetInt("StageNo"), 1);
  EXPECT_EQ(run.store.GetInt("CurrentThemeNo"), 0);
  const double pressed = run.now();
  run.For(0.45);
  EXPECT_EQ(run.LoadedAt("Play2"), -1) << "too early";
  run.For(0.1);
  const double at = run.LoadedAt("Play2");
  ASSERT_GT(at, 0);
  EXPECT_NEAR(at - pressed, 0.5, 1.5 * kFrame);
}

// A player who has seen the story turns its pictures with a tap anywhere:
// each tap starts the next picture at once (its line with it), the last
// picture leads on to stage 1 as the story would; a new player has no such
// tap and sees every picture its full turn.
TEST(Opening, ATapTurnsToTheNextPictureForAPlayerWhoHasSeenTheStory) {
  Menus seen({{"Theme0StageClear_2", 1}});
  seen.Load("Tutorial");
  seen.For(0.3);
  ASSERT_TRUE(seen.Shown("Story/Canvas/NextPicture"));
  auto* opening = seen.Find("Story")->GetComponent<Opening>();
  auto* story = seen.Find("Story")->GetComponent<Animator>();
  ASSERT_NE(opening, nullptr);
  ASSERT_EQ(opening->PictureStarts.size(), 5u);
  for (size_t i = 1; i < opening->PictureStarts.size(); ++i) {
    SCOPED_TRACE("tap " + std::to_string(i));
    seen.Click("Story/Canvas/NextPicture");
    seen.For(kFrame);
    EXPECT_NEAR(story->StateTime(), opening->PictureStarts[i], 3 * kFrame);
    EXPECT_TRUE(seen.Shown("Story/World/Panel" + std::to_string(i)));
  }
  seen.Click("Story/Canvas/NextPicture");  // the last picture: nothing to turn to
  seen.For(kFrame);
  EXPECT_LT(story->StateTime(), opening->PictureStarts.back() + 0.5);
  seen.For(4.0);
  EXPECT_GT(seen.LoadedAt("Play2"), 0) << "the story's end still leads to stage 1";

  Menus fresh;
  fresh.Load("Tutorial");
  fresh.For(1.5);
  EXPECT_FALSE(fresh.Shown("Story/Canvas/NextPicture"));
}

TEST(Opening, TheNextPictureIsTheFirstStartAheadOfTheStory) {
  const std::vector<float> starts{0, 2.1f, 4.2f};
  struct Case {
    float t, next;
  } cases[] = {{0, 2.1f}, {1.0f, 2.1f}, {2.08f, 4.2f}, {2.1f, 4.2f}, {4.0f, 4.2f}, {4.2f, -1}, {9.0f, -1}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(Opening::NextStart(starts, c.t), c.next) << "at " << c.t;
}

}  // namespace
}  // namespace vz
