#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../kit/scratch_dir.h"
#include "../kit/world.h"
#include "lobby/rate_gui.h"
#include "lobby/setting_gui.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/json_doc.h"
#include "platform/prefs_store.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "platform/scene_loader.h"
#include "platform/ui.h"
#include "services/build_settings.h"
#include "services/local_analytics.h"
#include "stage/caution_gui.h"

namespace vz {
namespace {

// The state is public so that a test can set `connected` by hand, like a sign-in that comes about
// without a press. The achievement, score and board calls do nothing.
class FakeGames : public GamesService {
 public:
  bool connected = false;
  bool online = true;  // a connection asked for comes about
  int connects = 0, disconnects = 0;
  bool IsConnected() override { return connected; }
  void Connect() override {
    ++connects;
    // With `online` false the attempt is still counted but `connected` ends false, which is how a
    // failed sign-in looks to the pop-up.
    connected = online;
  }
  void Disconnect() override {
    ++disconnects;
    connected = false;
  }
  void UnlockAchievement(const std::string&) override {}
  void SubmitScore(const std::string&, std::int64_t) override {}
  void ShowAchievements() override {}
  void ShowLeaderboards() override {}
};

class FakeUrls : public UrlOpener {
 public:
  std::vector<std::string> opened;
  void Open(const std::string& url) override { opened.push_back(url); }
};

// Looks for the key itself and not its value, so that a key stored as 0 can be told from one that
// was not stored.
bool Has(const PrefsStore& store, const std::string& key) {
  for (const PrefEntry& e : store.All())
    if (e.key == key) return true;
  return false;
}

// The shipped settings fixture: the lobby's camera, its stand-in and the
// pop-up template; `popUpShown` false places the pop-up hidden, as the
// lobby does.
struct Settings : test::World {
  FakeGames games;
  GameObject* popUp = nullptr;
  SettingGUI* gui = nullptr;
  Camera* camera = nullptr;

  Settings() {
    engine.services.games = &games;
  }
  // `games` is a member here and the engine belongs to the base, so the fake is destroyed first;
  // the engine must have let go of it by then.
  ~Settings() { engine.services.UseStandIns(); }

  // Returns false, with the failure already recorded, when the fixture does not parse or build;
  // callers assert on the result before they touch popUp, gui or camera.
  bool Load(bool popUpShown) {
    json doc;
    std::string error;
    if (!ParseJsonText(ReadWhole(SceneFile("SettingsFixture")), doc, error)) {
      ADD_FAILURE() << error;
      return false;
    }
    // Patched in the document, before anything is built, so that the components start with the
    // pop-up already in the wanted state. This counts on the pop-up being the first child of
    // PopUpCanvas.
    for (json& o : doc["objects"])
      if (o["name"] == "PopUpCanvas") o["children"][0]["active"] = popUpShown;
    const bool ok = engine.LoadSceneWith("SettingsFixture", [&](Scene& s, std::string& err) {
      std::vector<ContentError> errors;
      const bool built = BuildSceneFromJson(s, doc, "SettingsFixture", errors);
      // Content errors are joined one to a line, so a fixture that fails to build shows them
      // together in the test's message.
      for (auto& e : errors) err += e.Format() + "\n";
      return built;
    }, &error);
    EXPECT_TRUE(ok) << error;
    if (!ok) return false;
    // The lookup has to work for a hidden pop-up too, since Load(false) goes through here as well.
    popUp = engine.scene()->Find("PopUpCanvas/SettingGUI");
    gui = popUp->GetComponent<SettingGUI>();
    camera = engine.scene()->Find("MainCamera")->GetComponent<Camera>();
    return gui && camera;
  }
  static std::string ReadWhole(const std::string& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  GameObject* Obj(const std::string& path) const { return popUp->Find(path); }
  // Which of a row's two buttons the mark sits on: "On", "Off" or "".
  std::string MarkOn(const std::string& row, const std::string& mark) const {
    // The mark counts as being on a button when x and y agree within 0.01; z is not compared. A
    // mark on neither button gives "", which fails against both "On" and "Off".
    const Vec3 m = Obj(mark)->WorldPosition();
    for (const char* b : {"On", "Off"}) {
      const Vec3 p = Obj(row + "/" + b)->WorldPosition();
      if (std::abs(p.x - m.x) < 0.01f && std::abs(p.y - m.y) < 0.01f) return b;
    }
    return "";
  }
  void Press(const std::string& path) { Obj(path)->GetComponent<Button>()->Click(); }
};

// What the lobby's start makes of the save, with the pop-up still hidden:
// the effect and the sound are applied and stored again, the other marks
// follow the save, the sign-in mark the service's reported state.
TEST(SettingGUI, TheLobbysStartAppliesTheSavedChoicesWithThePopUpHidden) {
  // `saved` goes into the store before the load; storedCrt and storedSound are what must be there
  // afterwards. They can differ: in the odd row a saved 2 is stored back as 0 and a saved 7 as 1.
  // SoundCheckOn and AnalyticsOff are inverted keys, where 1 puts the mark on "Off".
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, int>> saved;
    bool connected;
    bool effect;
    float volume;
    const char *crtMark, *soundMark, *flashMark, *analyticsMark, *loginMark;
    int storedCrt, storedSound;
  };
  const Case cases[] = {
      {"new profile", {}, false, false, 1, "Off", "On", "Off", "On", "Off", 0, 0},
      {"all on, signed in",
       {{"CrtOnCheckOn", 1}, {"SoundCheckOn", 1}, {"ReduceFlash", 1}, {"AnalyticsOff", 1}},
       true, true, 0, "On", "Off", "On", "Off", "On", 1, 1},
      // Only 1 turns the effect on; any sound value but 0 silences.
      {"odd values", {{"CrtOnCheckOn", 2}, {"SoundCheckOn", 7}}, false, false, 0, "Off", "Off", "Off", "On", "Off", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings s;
    for (auto& [k, v] : c.saved) s.store.SetInt(k, v);
    s.games.connected = c.connected;
    ASSERT_TRUE(s.Load(false));
    EXPECT_FALSE(s.popUp->activeInHierarchy());
    EXPECT_EQ(s.camera->ScreenEffect, c.effect);
    EXPECT_EQ(s.engine.masterVolume, c.volume) << "before the first frame";
    EXPECT_EQ(s.MarkOn("CrtRow", "CrtCheck"), c.crtMark);
    EXPECT_EQ(s.MarkOn("SoundRow", "SoundCheck"), c.soundMark);
    EXPECT_EQ(s.MarkOn("ReduceFlashRow", "ReduceFlashCheck"), c.flashMark);
    EXPECT_EQ(s.MarkOn("AnalyticsRow", "AnalyticsCheck"), c.analyticsMark);
    EXPECT_EQ(s.MarkOn("GamesRow", "GamesCheck"), c.loginMark);
    EXPECT_EQ(s.store.GetInt("CrtOnCheckOn"), c.storedCrt);
    EXPECT_EQ(s.store.GetInt("SoundCheckOn"), c.storedSound);
    EXPECT_TRUE(Has(s.store, "SoundCheckOn")) << "stored when the component starts";
    // Neither count can go below zero, so a sum of 0 rules out both calls.
    EXPECT_EQ(s.games.connects + s.games.disconnects, 0) << "the start only asks";
    // With nothing saved, a flash or analytics key found now could only have been written by the
    // start, which must leave those two alone.
    if (c.saved.empty()) {
      EXPECT_FALSE(Has(s.store, "ReduceFlash"));
      EXPECT_FALSE(Has(s.store, "AnalyticsOff"));
    }
    // Opening the pop-up later changes nothing.
    s.popUp->SetActive(true);
    // One frame with the pop-up showing gives late start-up code the chance to run, so a second
    // applying of the settings would show in the checks below.
    s.engine.Step(1.0 / 30);
    EXPECT_EQ(s.engine.masterVolume, c.volume);
    EXPECT_EQ(s.MarkOn("SoundRow", "SoundCheck"), c.soundMark);
  }
}

TEST(SettingGUI, ANewProfileHasNoSoundKeyUntilTheComponentStarts) {
  Settings s;
  // Built but not started: nothing is stored or switched.
  Scene scene(s.engine, "SettingsFixture");
  // This scene is built next to the engine's own and is not loaded by it, so its components exist
  // without having been started.
  std::vector<ContentError> errors;
  ASSERT_TRUE(BuildSceneFromFile(scene, "SettingsFixture", errors));
  EXPECT_FALSE(Has(s.store, "SoundCheckOn"));
  EXPECT_FALSE(Has(s.store, "CrtOnCheckOn"));
  // Loading does start them: the sound key appears with the value 0, which means sound on and
  // volume 1.
  ASSERT_TRUE(s.Load(true));
  EXPECT_TRUE(Has(s.store, "SoundCheckOn"));
  EXPECT_EQ(s.store.GetInt("SoundCheckOn"), 0);
  EXPECT_EQ(s.engine.masterVolume, 1.0f);
  EXPECT_FALSE(s.camera->ScreenEffect);
}

// Each button of the shipped pop-up: what it stores, what it switches and
// where its mark goes. Each press also plays the click once.
TEST(SettingGUI, EachButtonStoresItsChoiceActsAtOnceAndMovesItsMark) {
  struct Case {
    const char* button;
    const char* key;  // nullptr: nothing stored
    int value;
    const char* mark;
    const char* markOn;
  };
  // The order matters. A new profile has the effect off, sound on, flash reduction off, analytics
  // on and no sign-in, so the first press of each pair changes the state and the second changes it
  // back.
  const Case cases[] = {
      {"CrtRow/On", "CrtOnCheckOn", 1, "CrtCheck", "On"},
      {"CrtRow/Off", "CrtOnCheckOn", 0, "CrtCheck", "Off"},
      {"SoundRow/Off", "SoundCheckOn", 1, "SoundCheck", "Off"},
      {"SoundRow/On", "SoundCheckOn", 0, "SoundCheck", "On"},
      {"ReduceFlashRow/On", "ReduceFlash", 1, "ReduceFlashCheck", "On"},
      {"ReduceFlashRow/Off", "ReduceFlash", 0, "ReduceFlashCheck", "Off"},
      {"AnalyticsRow/Off", "AnalyticsOff", 1, "AnalyticsCheck", "Off"},
      {"AnalyticsRow/On", "AnalyticsOff", 0, "AnalyticsCheck", "On"},
      {"GamesRow/On", nullptr, 0, "GamesCheck", "On"},
      {"GamesRow/Off", nullptr, 0, "GamesCheck", "Off"},
  };
  Settings s;
  ASSERT_TRUE(s.Load(true));
  s.engine.Step(1.0 / 30);
  GameObject* caution = s.engine.scene()->CreateObject("Caution");
  // Made inactive before CautionGUI is added, since the test needs nothing but its ReduceFlash()
  // answer: a reader outside the pop-up that must see the new choice.
  caution->SetActive(false);
  auto* flash = caution->AddComponent<CautionGUI>();
  auto* click = s.Obj("ClickSound")->GetComponent<AudioSource>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    const auto stored = s.store.All();
    // No frame passes between presses, so the click from the previous row could still be playing;
    // stopping it means IsPlaying() below can only come from this press.
    click->Stop();
    s.Press(c.button);
    // The row is the part before the slash, so "CrtRow/On" gives "CrtRow", the form MarkOn
    // expects.
    const std::string row = std::string(c.button).substr(0, std::string(c.button).find('/'));
    EXPECT_EQ(s.MarkOn(row, c.mark), c.markOn);
    EXPECT_TRUE(click->IsPlaying());
    if (c.key) {
      EXPECT_EQ(s.store.GetInt(c.key), c.value);
    } else {
      EXPECT_EQ(s.store.All().size(), stored.size()) << "signing in or out stores nothing";
    }
    // Applied at once.
    EXPECT_EQ(s.camera->ScreenEffect, s.store.GetInt("CrtOnCheckOn") == 1);
    // These checks run after every press, whichever row it was in, so a button that disturbs
    // another row's setting is caught too. No Step comes in between: the press itself has to do
    // the switching.
    EXPECT_EQ(s.engine.masterVolume, s.store.GetInt("SoundCheckOn") == 0 ? 1.0f : 0.0f);
    EXPECT_EQ(flash->ReduceFlash(), s.store.GetInt("ReduceFlash") == 1);
  }
  // Ten presses, of which one asks to connect and one to disconnect; the other rows must leave the
  // service alone.
  EXPECT_EQ(s.games.connects, 1);
  EXPECT_EQ(s.games.disconnects, 1);
  // The mark shows the outcome: offline, SIGN IN leaves it on SIGN OUT; a
  // connection that comes about later moves it while the pop-up shows.
  s.games.online = false;
  s.Press("GamesRow/On");
  EXPECT_FALSE(s.games.connected);
  EXPECT_EQ(s.MarkOn("GamesRow", "GamesCheck"), "Off");
  // Set directly, with no press, so the mark can only move if the pop-up asks the service again
  // during the next frame.
  s.games.connected = true;
  s.engine.Step(1.0 / 30);
  EXPECT_EQ(s.MarkOn("GamesRow", "GamesCheck"), "On");

  // The time scale starts far from 1, so finding 1 afterwards proves that Close set it.
  s.engine.time.timeScale = 0.000001f;
  s.Press("Close");
  EXPECT_FALSE(s.popUp->activeInHierarchy());
  EXPECT_EQ(s.engine.time.timeScale, 1.0f);
}

// Analytics off: nothing is recorded from that press on, the session having
// been closed first; on again opens a session and events are recorded.
TEST(SettingGUI, AnalyticsOffRecordsNothingUntilSwitchedOnAgain) {
  const test::ScratchDir scratch;
  const std::filesystem::path file = scratch / "settings_analytics.jsonl";
  Settings s;
  {
    // The callback reads the same key that the analytics buttons write, so a press takes effect
    // without the recorder being told separately. `s` is declared outside this block and outlives
    // the callback that refers to it.
    LocalAnalytics analytics(file.string(), [&] { return s.store.GetInt("AnalyticsOff") == 1; });
    s.engine.services.analytics = &analytics;
    ASSERT_TRUE(s.Load(true));
    analytics.StartSession();
    analytics.FirstTime("Before");
    s.Press("AnalyticsRow/Off");
    s.Press("AnalyticsRow/Off");  // twice: still one session end
    // These four calls come while recording is off and must leave no line, including the direct
    // StartSession; the second session-start expected below belongs to the On press.
    analytics.FirstTime("WhileOff");
    analytics.Retention("WhileOff");
    analytics.EndSession();
    analytics.StartSession();
    s.Press("AnalyticsRow/On");
    analytics.FirstTime("After");
    analytics.Flush();
    // The recorder ends with this block, so the engine has to drop its pointer first. The file is
    // read only after that, when the closing session-end has been written although the test did
    // not call EndSession again.
    s.engine.services.UseStandIns();
  }
  std::ifstream in(file);
  std::vector<std::string> kinds;
  for (std::string line; std::getline(in, line);) {
    const json j = json::parse(line);
    // A record without a name gives its kind alone, such as "session-end"; one with a name gives
    // both, such as "first-time Before".
    kinds.push_back(j["kind"].get<std::string>() + (j.contains("name") ? " " + j["name"].get<std::string>() : ""));
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{"session-start", "first-time Before", "session-end", "session-start",
                                             "first-time After", "session-end"}));
}

// A pop-up wired wrongly stops the scene with a message naming the object
// and the field to fix.
TEST(SettingGUI, AMiswiredPopUpIsAContentErrorNamingObjectAndField) {
  const json camera = {{"name", "MainCamera"},
                       {"components", {{{"type", "Camera"}}, {{"type", "StandaloneCRTEffect"}, {"enabled", false}}}}};
  const json bareCamera = {{"name", "MainCamera"}, {"components", {{{"type", "Camera"}}}}};
  const json lobby = {{"name", "Lobby"},
                      {"components", {{{"type", "PopUpFixtureLobby"}, {"fields", {{"SettingGUI", "SettingGUI"}}}}}}};
  // Each row breaks one thing and `said` lists the words the message must contain. A null in the
  // overrides takes away a reference that the template sets.
  const struct {
    const char* name;
    json objects;
    std::vector<const char*> said;
  } cases[] = {
      {"a check mark left out",
       {camera, lobby,
        {{"template", "SettingGUI"}, {"overrides", {{"", {{"components", {{"SettingGUI", {{"LoginCheck", nullptr}}}}}}}}}}},
       {"SettingGUI", "LoginCheck"}},
      {"a camera without the effect", {bareCamera, lobby, {{"template", "SettingGUI"}}}, {"MainCamera", "StandaloneCRTEffect"}},
      {"a looping click",
       {camera, lobby,
        {{"template", "SettingGUI"},
         {"overrides", {{"ClickSound", {{"components", {{"AudioSource", {{"Loop", true}}}}}}}}}}},
       {"SettingGUI/ClickSound", "Sound", "loops"}},
      {"a rating pop-up without its label",
       {{{"template", "RateGUI"}, {"overrides", {{"", {{"components", {{"RateGUI", {{"RateInfoText", nullptr}}}}}}}}}}},
       {"RateGUI", "RateInfoText"}},
  };
  UseContent(VZ_CONTENT_DIR);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    Scene scene(engine, "Broken");
    std::vector<ContentError> errors;
    EXPECT_FALSE(BuildSceneFromJson(scene, json{{"objects", c.objects}}, "broken.scene.json", errors));
    // Exactly one error: a single wiring mistake must not set off a string of follow-up messages.
    ASSERT_EQ(errors.size(), 1u);
    const std::string line = errors[0].Format();
    // The message has to point to the template's file, although the document being built is called
    // broken.scene.json.
    EXPECT_NE(errors[0].file.find("templates/"), std::string::npos) << line;
    for (const char* word : c.said) EXPECT_NE(line.find(word), std::string::npos) << line;
  }
}

TEST(RateGUI, AsksInKoreanOnAKoreanDeviceAndInEnglishOnAnyOther) {
  // Japanese stands for a language with no text of its own and must get the English one.
  const struct {
    int language;
    const char* text;
  } cases[] = {
      {kLanguageKorean, "게임 재미 있으셨어요? \n게임 리뷰 부탁 드립니다."},
      {kLanguageEnglish, "WOULD YOU MIND GIVING US SOME FEEDBACK?"},
      {kLanguageJapanese, "WOULD YOU MIND GIVING US SOME FEEDBACK?"},
  };
  UseContent(VZ_CONTENT_DIR);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    FakeUrls urls;
    test::World w(test::Content::AsIs);
    w.engine.services.openUrl = &urls;
    w.engine.systemLanguage = c.language;
    w.UseSceneFiles();
    std::string error;
    ASSERT_TRUE(w.engine.LoadSceneNow("RateFixture", &error)) << error;
    GameObject* popUp = w.engine.scene()->Find("PopUpCanvas/RateGUI");
    auto* rate = popUp->GetComponent<RateGUI>();
    EXPECT_EQ(rate->langNo(), c.language);
    EXPECT_EQ(popUp->Find("RateInfoText")->GetComponent<Label>()->Text, c.text);
    popUp->Find("RateNow")->GetComponent<Button>()->Click();
    // One press opens the store page once and leaves the pop-up showing; Later is what hides it.
    EXPECT_EQ(urls.opened, (std::vector<std::string>{build::kStoreUrl}));
    EXPECT_TRUE(popUp->activeInHierarchy());
    // The language is read at each showing.
    popUp->Find("Later")->GetComponent<Button>()->Click();
    EXPECT_FALSE(popUp->activeInHierarchy());
    // Picks a language whose text differs from the one just shown: Korean goes to English, English
    // and Japanese go to Korean. A text kept from the first showing would therefore fail.
    w.engine.systemLanguage = c.language == kLanguageKorean ? kLanguageEnglish : kLanguageKorean;
    popUp->SetActive(true);
    EXPECT_EQ(popUp->Find("RateInfoText")->GetComponent<Label>()->Text, RateGUI::TextFor(w.engine.systemLanguage));
    EXPECT_TRUE(w.store.All().empty()) << "the pop-up's buttons store nothing";
    w.engine.services.UseStandIns();
  }
}

}  // namespace
}  // namespace vz
