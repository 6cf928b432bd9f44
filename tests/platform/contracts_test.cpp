/*
 * Checks that content breaking the rules its components declare is refused with exact, readable
 * lines. Small components declared here carry the rules, and Load builds a scene from JSON text
 * and returns its errors as strings, which the tables compare whole, so wording and order both
 * count. Other tests cover rules that do not suit a field's type, and how a scene's single
 * instance becomes reachable while the scene awakens. The last test removes one field at a time
 * from shipped content, working in a shadow of the content root that replaces the real one for the
 * length of a case.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/json_doc.h"
#include "platform/resources.h"
#include "platform/scene_loader.h"
#include "../kit/scratch_dir.h"

namespace vz {
namespace {

namespace fs = std::filesystem;

// ---- the rules a type declares on its fields

class Lone : public Component {
  VZ_COMPONENT(Lone)
 public:
  // Declares at most one Lone per scene, which is also what lets other types ask for it with
  // NeedsSingle and Single.
  static void Describe(TypeBuilder<Lone>& t) { t.Single(); }
};
VZ_REGISTER(Lone)

// Relies on the scene's Lone; records what it found when it was created.
class LoneUser : public Component {
  VZ_COMPONENT(LoneUser)
 public:
  // Stays null when the Lone is created later than this component; the creation order test relies
  // on that.
  Lone* found = nullptr;
  static void Describe(TypeBuilder<LoneUser>& t) { t.NeedsSingle<Lone>(); }
  void OnCreate() override { found = scene().Single<Lone>(); }
};
VZ_REGISTER(LoneUser)

class LoneMaybe : public Component {
  VZ_COMPONENT(LoneMaybe)
 public:
  // With an optional need, a scene without a Lone loads with no error, where LoneUser would be
  // refused.
  static void Describe(TypeBuilder<LoneMaybe>& t) { t.NeedsSingle<Lone>(TypeBuilder<LoneMaybe>::Need::Optional); }
};
VZ_REGISTER(LoneMaybe)

class Ruled : public Component {
  VZ_COMPONENT(Ruled)
 public:
  // The defaults keep their own rules except for Marks, which has the right length but two empty
  // entries. Each case therefore sets Marks and then only the field it is about.
  int Count = 1;
  float Speed = 1;
  std::vector<int> Steps;
  std::vector<GameObject*> Marks{nullptr, nullptr};
  // Null is accepted because the field is not Required; Carries is checked only once an object is
  // named.
  GameObject* Holder = nullptr;
  std::string Name = "x";
  SpriteRef Pic{"p"};
  bool Flag = false;
  // Tells the test whether OnLoaded ran at all.
  bool loaded = false;
  static void Describe(TypeBuilder<Ruled>& t) {
    // A rule applies to the Field named just before it, so the order of this chain matters. It is
    // also the order in which faults are reported: Count, then Marks, then Name in the last case
    // of the table.
    t.Field("Count", &Ruled::Count)
        .Range(1, 5)
        .Field("Speed", &Ruled::Speed)
        .Above(0)
        .Field("Steps", &Ruled::Steps)
        .Range(0, 9)
        .Field("Marks", &Ruled::Marks)
        .Length(2)
        .Required()
        .Field("Holder", &Ruled::Holder)
        .Carries<Lone>()
        .Field("Name", &Ruled::Name)
        .Required()
        .Field("Pic", &Ruled::Pic)
        .Required()
        .Field("Flag", &Ruled::Flag);
  }
  bool OnLoaded(std::string&) override {
    loaded = true;
    return true;
  }
};
VZ_REGISTER(Ruled)

std::vector<std::string> Load(Scene& scene, const std::string& text) {
  std::vector<ContentError> errors;
  // Success shows as an empty list, so the tests need no separate result. Text that is not valid
  // JSON throws here and does not become an error line.
  BuildSceneFromJson(scene, json::parse(text), "Fixture.scene.json", errors);
  std::vector<std::string> lines;
  for (const ContentError& e : errors) lines.push_back(e.Format());
  return lines;
}

TEST(DeclaredRules, EachBrokenRuleIsOneLineNamingObjectComponentAndField) {
  struct Case {
    const char* fields;
    std::vector<std::string> faults;
  } cases[] = {
      {R"("Marks": ["A", "A"])", {}},
      {R"("Marks": ["A", "A"], "Count": 6)", {"Fixture.scene.json: object \"R\", Ruled.Count: must be from 1 to 5, is 6"}},
      {R"("Marks": ["A", "A"], "Speed": 0)", {"Fixture.scene.json: object \"R\", Ruled.Speed: must be above 0, is 0"}},
      {R"("Marks": ["A", "A"], "Steps": [0, 9, 10])",
       {"Fixture.scene.json: object \"R\", Ruled.Steps: entry 2 must be from 0 to 9, is 10"}},
      {R"("Marks": ["A"])", {"Fixture.scene.json: object \"R\", Ruled.Marks: must list 2 entries, lists 1"}},
      {R"("Marks": ["A", null])", {"Fixture.scene.json: object \"R\", Ruled.Marks: required, entry 1 names nothing"}},
      {R"("Marks": ["A", "A"], "Holder": "A")",
       {"Fixture.scene.json: object \"R\", Ruled.Holder: must name an object carrying Lone, \"A\" carries none"}},
      {R"("Marks": ["A", "A"], "Holder": "L")", {}},
      {R"("Marks": ["A", "A"], "Name": "")", {"Fixture.scene.json: object \"R\", Ruled.Name: required, names nothing"}},
      {R"("Marks": ["A", "A"], "Pic": "")", {"Fixture.scene.json: object \"R\", Ruled.Pic: required, names nothing"}},
      // Every field is told at once, one line each.
      {R"("Marks": [], "Count": 0, "Name": "")",
       {"Fixture.scene.json: object \"R\", Ruled.Count: must be from 1 to 5, is 0",
        "Fixture.scene.json: object \"R\", Ruled.Marks: must list 2 entries, lists 0",
        "Fixture.scene.json: object \"R\", Ruled.Name: required, names nothing"}},
  };
  // A new engine and scene for each case, so no object or single instance carries over to the
  // next.
  for (const Case& c : cases) {
    Engine engine;
    Scene scene(engine, "Fixture");
    // A is a bare object and L carries a Lone, so a case can name a holder that fails Carries or
    // one that meets it. R holds the component under test, and the case's text becomes its fields.
    const std::string text = std::string(R"({"objects": [{"name": "A"}, {"name": "L", "components": [{"type": "Lone"}]},
        {"name": "R", "components": [{"type": "Ruled", "fields": {)") + c.fields + "}}]}]}";
    EXPECT_EQ(Load(scene, text), c.faults) << c.fields;
    // A component whose rules fail never sees OnLoaded: what it is given
    // there has been checked.
    auto* r = scene.Find("R") ? scene.Find("R")->GetComponent<Ruled>() : nullptr;
    // The object and its component exist even when a rule failed; only OnLoaded is withheld.
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->loaded, c.faults.empty()) << c.fields;
  }
}

TEST(DeclaredRules, ARuleThatTheFieldsTypeCannotKeepIsRefusedWhenTheTypeIsDescribed) {
  // A hand-made TypeInfo, so the descriptions that fail here do not touch the registered Ruled.
  TypeInfo info;
  info.name = "Ruled";
  TypeBuilder<Ruled> t(info);
  // Ruled describes these same fields without trouble, so it is the rule that is refused: a bool
  // cannot be empty, a string has no range, an int has no length and a sprite carries no
  // components.
  EXPECT_THROW(t.Field("Flag", &Ruled::Flag).Required(), std::logic_error);
  EXPECT_THROW(t.Field("Name", &Ruled::Name).Range(0, 1), std::logic_error);
  EXPECT_THROW(t.Field("Count", &Ruled::Count).Length(2), std::logic_error);
  EXPECT_THROW(t.Field("Pic", &Ruled::Pic).Carries<Lone>(), std::logic_error);
}

// ---- single instances

TEST(SingleInstances, ASceneLackingANeededSingleOrHoldingTwoIsRefused) {
  // Two users lacking the same Lone give one line, naming the first. A hidden Lone does not meet a
  // need, since the scene would start without it, yet it still counts as a second one.
  struct Case {
    const char* what;
    const char* objects;
    std::vector<std::string> faults;
  } cases[] = {
      {"present", R"({"name": "U", "components": [{"type": "LoneUser"}]}, {"name": "L", "components": [{"type": "Lone"}]})",
       {}},
      {"absent",
       R"({"name": "Hud", "children": [{"name": "U", "components": [{"type": "LoneUser"}]},
                                       {"name": "V", "components": [{"type": "LoneUser"}]}]})",
       {"Fixture.scene.json: object \"Hud/U\", LoneUser: needs the scene's one Lone, and the scene starts with none "
        "(add a Lone)"}},
      {"only on a hidden object",
       R"({"name": "U", "components": [{"type": "LoneUser"}]},
          {"name": "L", "active": false, "components": [{"type": "Lone"}]})",
       {"Fixture.scene.json: object \"U\", LoneUser: needs the scene's one Lone, and the scene starts with none "
        "(add a Lone)"}},
      {"optional need", R"({"name": "U", "components": [{"type": "LoneMaybe"}]})", {}},
      {"a second one",
       R"({"name": "L", "components": [{"type": "Lone"}]},
          {"name": "Hud", "active": false, "children": [{"name": "M", "components": [{"type": "Lone"}]}]})",
       {"Fixture.scene.json: object \"Hud/M\", Lone: one of its kind in its scene, but \"L\" holds one already"}},
  };
  for (const Case& c : cases) {
    Engine engine;
    Scene scene(engine, "Fixture");
    EXPECT_EQ(Load(scene, std::string(R"({"objects": [)") + c.objects + "]}"), c.faults) << c.what;
  }
}

TEST(SingleInstances, TheEngineRegistersTheSingleAsItIsCreatedForAllThatStartAfter) {
  Engine engine;
  Scene scene(engine, "Fixture");
  // U, L and V are created in the order listed, which puts one user before the Lone and one after
  // it.
  ASSERT_EQ(Load(scene, R"({"objects": [{"name": "U", "components": [{"type": "LoneUser"}]},
                                        {"name": "L", "components": [{"type": "Lone"}]},
                                        {"name": "V", "components": [{"type": "LoneUser"}]}]})"),
            std::vector<std::string>{});
  EXPECT_EQ(scene.Single<Lone>(), nullptr) << "nothing is reachable before its creation";
  scene.Awaken();
  Lone* lone = scene.Find("L")->GetComponent<Lone>();
  EXPECT_EQ(scene.Single<Lone>(), lone);
  // Created before it: not yet there; after it: there.
  EXPECT_EQ(scene.Find("U")->GetComponent<LoneUser>()->found, nullptr);
  // V is created after L, so the lookup in its OnCreate already finds the Lone.
  EXPECT_EQ(scene.Find("V")->GetComponent<LoneUser>()->found, lone);
  scene.Destroy(scene.Find("L"));
  // Destroying the object clears the registration at once, with no engine step in between.
  EXPECT_EQ(scene.Single<Lone>(), nullptr);
}

// ---- shipped scenes: one required field deleted gives one line

// A copy of the content root whose files are links to the shipped ones,
// but for one file rewritten.
class ShadowContent {
 public:
  // Members are initialised in the order they are declared: the scratch folder first, then the old
  // root, then the path into the folder. The old root must be read before UseContent below
  // replaces it.
  ShadowContent() : old_(ContentRoot()), dir_(scratch_.path()) {
    for (const auto& e : fs::directory_iterator(old_)) {
      const std::string name = e.path().filename().string();
      // The folders a case rewrites a file of hold links file by file, so
      // that a rewrite replaces the link, never the shipped file.
      if (name == "scenes" || name == "templates" || name == "examples") {
        fs::create_directories(dir_ / name);
        for (const auto& f : fs::directory_iterator(e.path())) fs::create_symlink(f.path(), dir_ / name / f.path().filename());
      } else {
        fs::create_symlink(e.path(), dir_ / name);
      }
    }
    UseContent(dir_.string());
  }
  // Runs before the members are destroyed, so the content root points back to the shipped files
  // before the scratch folder goes.
  ~ShadowContent() { UseContent(old_); }
  // The result of ReadFile is used unchecked, so rel must name a file that exists.
  json Read(const std::string& rel) const { return json::parse(*ReadFile((dir_ / rel).string())); }
  std::string Write(const std::string& rel, const json& doc) {
    // The link has to go first: opening it for writing would follow it and overwrite the shipped
    // file.
    fs::remove(dir_ / rel);
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before the content is read again.
    std::ofstream(dir_ / rel) << doc.dump(1);
    UseContent(dir_.string());  // forget what was read of the old file
    return (dir_ / rel).string();
  }

 private:
  vz::test::ScratchDir scratch_;
  std::string old_;
  fs::path dir_;
};

// The node at `path` ("Canvas/Panel") in a scene's list of objects or
// below a template's root ("" the root itself).
json* NodeAt(json& doc, const std::string& path) {
  // A scene starts from its list of objects and has no node of its own, so an empty path gives
  // null there. A template starts from its root, which is the answer for an empty path.
  json* list = doc.contains("objects") ? &doc["objects"] : nullptr;
  json* node = list ? nullptr : &doc;
  size_t start = 0;
  if (!list && !path.empty()) list = &doc["children"];
  // For "Canvas/CautionGUI" the first pass takes "Canvas" and moves start to 7; the second takes
  // "CautionGUI", finds no further slash and stops.
  while (start <= path.size() && !path.empty()) {
    const size_t slash = path.find('/', start);
    const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // Cleared for each part, so a name that matches nothing returns null and not the parent found
    // before it.
    node = nullptr;
    // The search does not stop at a match, so among siblings of the same name the last one is
    // taken.
    for (json& n : *list)
      if (n.value("name", "") == part) node = &n;
    if (!node || slash == std::string::npos) break;
    list = &(*node)["children"];
    start = slash + 1;
  }
  return node;
}

TEST(DeclaredRules, DeletingARequiredFieldFromAShippedSceneGivesOneLineInTheCommonWording) {
  struct Case {
    const char* scene;
    // For a template this differs from the scene that is built: the SettingGUI row edits the
    // template's root, while the fault is found at PopUpCanvas/SettingGUI in MainLobby2.
    const char* file;         // the file that sets the field, under the content root
    const char* at;           // the object in that file
    const char* scenePath;    // the object in the built scene
    const char* component;
    const char* field;
  } cases[] = {
      {"Play2", "scenes/Play2.scene.json", "Canvas/CautionGUI", "Canvas/CautionGUI", "CautionGUI", "CautionFade"},
      {"Play2", "scenes/Play2.scene.json", "PopUpCanvas/PauseGUI", "PopUpCanvas/PauseGUI", "PauseGUI", "SoundText"},
      {"Play2", "scenes/Play2.scene.json", "GM", "GM", "MnCountGUI", "MNCountText"},
      {"Play2", "scenes/Play2.scene.json", "Missions", "Missions", "MissionDataCheck", "MissionText"},
      {"WorldFixture", "examples/WorldFixture.scene.json", "MapController", "MapController", "MapController", "HeroObject"},
      {"Title", "scenes/Title.scene.json", "Title", "Title", "Title", "VerText"},
      {"Tutorial", "scenes/Tutorial.scene.json", "Story", "Story", "Opening", "SkipButton"},
      {"RateFixture", "templates/RateGUI.json", "", "PopUpCanvas/RateGUI", "RateGUI", "RateInfoText"},
      {"ShopFixture", "templates/ShopGUI.json", "", "PopUpCanvas/ShopGUI", "ShopManager", "GetText"},
      {"MainLobby2", "templates/SettingGUI.json", "", "PopUpCanvas/SettingGUI", "SettingGUI", "CrtOnButton"},
      {"Boss", "scenes/Boss.scene.json", "BossArea", "BossArea", "BossBattle", "MainCamera"},
      {"Boss", "scenes/Boss.scene.json", "Canvas/BossResultGUI", "Canvas/BossResultGUI", "BossResultGUI", "OpenIC"},
      {"Boss", "scenes/Boss.scene.json", "Canvas", "Canvas", "BossGUI", "GameOverGUI"},
      {"Versus", "scenes/Versus.scene.json", "Duel", "Duel", "VSGUI", "VSControl"},
      {"Versus", "scenes/Versus.scene.json", "Duel/Cue1P", "Duel/Cue1P", "VsHero1AniControl", "Hero1"},
      {"AdvertPlayer", "scenes/AdvertPlayer.scene.json", "AdvertPlayer", "AdvertPlayer", "AdvertPlayer", "Countdown"},
      {"ShareNotice", "scenes/ShareNotice.scene.json", "Notice", "Notice", "ShareNotice", "Message"},
      {"GamesAchievements", "scenes/GamesAchievements.scene.json", "Screen", "Screen", "AchievementsScreen", "Tally"},
      {"GamesLeaderboards", "scenes/GamesLeaderboards.scene.json", "Screen", "Screen", "LeaderboardsScreen",
       "Theme0Scores"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + ": " + c.component + "." + c.field);
    // Declared before the engine and scene, so the shadow root stays in use until both are gone.
    ShadowContent content;
    json doc = content.Read(c.file);
    json* node = NodeAt(doc, c.at);
    ASSERT_NE(node, nullptr);
    json* fields = nullptr;
    for (json& comp : (*node)["components"])
      if (comp.value("type", "") == c.component) fields = &comp["fields"];
    // Without this, a field the file never set would make the case pass or fail for a reason other
    // than the deletion.
    ASSERT_TRUE(fields && fields->contains(c.field)) << "the shipped file sets the field";
    fields->erase(c.field);
    const std::string file = content.Write(c.file, doc);

    Engine engine;
    Scene scene(engine, c.scene);
    std::vector<ContentError> errors;
    // The scene is loaded by name, so the edited file is reached only through the shadow content
    // root.
    EXPECT_FALSE(BuildSceneFromFile(scene, c.scene, errors));
    const auto lines = MergeTemplateRepeats(errors, SceneFile(c.scene));
    // The line must name the file that was edited, be it scene or template, but give the object's
    // path in the built scene. Comparing the whole list also proves that the deletion causes no
    // second fault.
    EXPECT_EQ(lines, std::vector<std::string>{file + ": object \"" + c.scenePath + "\", " + c.component + "." +
                                              c.field + ": required, names nothing"});
  }
}

}  // namespace
}  // namespace vz
