/*
 * Builds small scenes and checks how objects live, how scene files become objects and fields, and
 * how input scripts are read. The lifecycle tests build a tree in a callback, step the engine by
 * hand and compare what the test components wrote to a shared log or counted. The loader tests
 * write scene and template files into a temporary content root, or hand over json directly, then
 * look objects up by path or compare the collected errors. A content root must be in place before
 * a scene is loaded from it by name, and the shared log is cleared before it is compared.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include <sys/resource.h>

#include "../kit/scratch_dir.h"
#include "app/script.h"
#include "platform/engine.h"
#include "platform/resources.h"
#include "platform/scene_loader.h"

namespace vz {
namespace {

// Shared by the whole process: recorders in tests that don't read the log append to it as well, so
// a test that compares it clears it first, and again before each later stage it wants to see
// alone.
std::vector<std::string> g_log;

// Turns lifecycle calls into log lines such as "create A", so one vector comparison checks both
// which calls came and their order. Its fields also serve the loader tests as targets for numbers,
// texts, object paths and component paths.
class Recorder : public Component {
  VZ_COMPONENT(Recorder)
 public:
  std::string Label;
  int Count = 0;
  float Speed = 0;
  GameObject* Other = nullptr;
  std::vector<GameObject*> Others;
  Recorder* Peer = nullptr;
  // Left out of Describe because the running sequence writes it; a scene file has no name by which
  // to set it.
  int seqSteps = 0;
  // The quoted names are the ones scene files and overrides use. A key that matches none of them,
  // such as "Cuont" in the fault test, is reported as an unknown field, so renaming one here
  // breaks the json in the tests below.
  static void Describe(TypeBuilder<Recorder>& t) {
    t.Field("Label", &Recorder::Label).Field("Count", &Recorder::Count).Field("Speed", &Recorder::Speed);
    t.Field("Other", &Recorder::Other).Field("Others", &Recorder::Others).Field("Peer", &Recorder::Peer);
    t.Op("Bump", &Recorder::Bump);
  }
  void Bump(int n) { Count += n; }
  void OnCreate() override { g_log.push_back("create " + Label); }
  void OnStart() override { g_log.push_back("start " + Label); }
  void OnShow() override { g_log.push_back("show " + Label); }
  void OnHide() override { g_log.push_back("hide " + Label); }
  // Counts how often it is resumed, once per frame wait. The loop has no exit of its own, so when
  // the count stands still the sequence was ended from outside and did not simply run out.
  Seq Steps() {
    for (;;) {
      ++seqSteps;
      co_await NextFrame();
    }
  }
};
VZ_REGISTER(Recorder)

// A field of each kind a scene file can set.
class AllKinds : public Component {
  VZ_COMPONENT(AllKinds)
 public:
  bool B = false;
  int I = 0;
  float F = 0;
  std::string S;
  Vec2 V2{};
  Vec3 V3{};
  Color C{};
  GameObject* O = nullptr;
  // Written in a scene as the path of an object, like O, but it takes that object's Recorder; an
  // object without one is refused.
  Recorder* R = nullptr;
  std::vector<int> L;
  std::vector<Recorder*> Rs;
  static void Describe(TypeBuilder<AllKinds>& t) {
    t.Field("B", &AllKinds::B).Field("I", &AllKinds::I).Field("F", &AllKinds::F).Field("S", &AllKinds::S);
    t.Field("V2", &AllKinds::V2).Field("V3", &AllKinds::V3).Field("C", &AllKinds::C).Field("O", &AllKinds::O);
    t.Field("R", &AllKinds::R).Field("L", &AllKinds::L).Field("Rs", &AllKinds::Rs);
  }
};
VZ_REGISTER(AllKinds)

class PathsIn : public FieldContext {
 public:
  // Keeps a reference, so the scene must outlive this context.
  explicit PathsIn(Scene& s) : scene_(s) {}
  GameObject* ResolveObject(std::string_view path) override { return scene_.Find(path); }

 private:
  Scene& scene_;
};

// Points the process at an empty content root for one test and puts the former root back
// afterwards. Because UseContent also drops what the caches read, neither this test's files nor
// the earlier root's linger in them across the switch.
class TempContent {
 public:
  TempContent() {
    // An ofstream does not create folders, so both must exist before Write is called with a path
    // inside them.
    std::filesystem::create_directories(dir_ / "scenes");
    std::filesystem::create_directories(dir_ / "templates");
    // Must be read before the switch below, or the destructor would restore the temporary folder.
    old_ = ContentRoot();
    UseContent(dir_.str());
  }
  // Runs before the members are destroyed, so the process has left the scratch folder by the time
  // dir_ goes.
  ~TempContent() { UseContent(old_); }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the next line loads it.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir_ / rel) << text; }

 private:
  test::ScratchDir dir_;
  std::string old_;
};

// Without a parent the object lands at the top of the scene. Label is set after AddComponent, so
// the logs below hold "create A" and not "create " with nothing behind it just because OnCreate
// waits until the tree is built.
GameObject* Add(Scene& s, const std::string& name, GameObject* parent = nullptr) {
  GameObject* o = s.CreateObject(name, parent);
  o->AddComponent<Recorder>()->Label = name;
  return o;
}

// Pins three separate passes over the tree: all creates, then all shows, then all starts, each
// with a parent before its child (A, A1) and siblings in the order they were added. OnStart may
// therefore rely on every shown object having been created.
TEST(SceneLifecycle, EveryObjectIsCreatedBeforeAnyStartsInTreeOrder) {
  g_log.clear();
  Engine e;
  e.LoadSceneWith("t", [](Scene& s, std::string&) {
    GameObject* a = Add(s, "A");
    Add(s, "A1", a);
    Add(s, "B");
    Add(s, "Hidden")->SetActive(false);
    return true;
  });
  const std::vector<std::string> want = {"create A", "create A1", "create B", "show A", "show A1", "show B",
                                         "start A",  "start A1",  "start B"};
  EXPECT_EQ(g_log, want);
  // Showing an object that was never active creates it then, and it starts
  // before its first update.
  g_log.clear();
  e.scene()->Find("Hidden")->SetActive(true);
  e.Step(1.0 / 30);
  EXPECT_EQ(g_log, (std::vector<std::string>{"create Hidden", "show Hidden", "start Hidden"}));
}

// A type that starts with its scene: on an object that starts hidden it is
// created and started with the others (ahead of their starts), but shown
// only when its object is; showing it later neither creates nor starts it
// again.
class EarlyRecorder : public Recorder {
  VZ_COMPONENT(EarlyRecorder)
 public:
  // Lists no fields, since the test sets Label in code.
  static void Describe(TypeBuilder<EarlyRecorder>& t) { t.StartsWithScene(); }
};
VZ_REGISTER(EarlyRecorder)

TEST(SceneLifecycle, ATypeThatStartsWithItsSceneStartsHiddenAndShowsLater) {
  g_log.clear();
  Engine e;
  e.LoadSceneWith("t", [](Scene& s, std::string&) {
    Add(s, "A");
    GameObject* pop = s.CreateObject("PopUp");
    pop->SetActive(false);
    pop->AddComponent<EarlyRecorder>()->Label = "Early";
    Add(s, "Late", pop);  // an ordinary one under it waits for the showing
    return true;
  });
  // Early gets a create and a start but no show, as PopUp is hidden. It starts ahead of A although
  // A comes first in the tree. Late has an ordinary Recorder, so it is absent altogether.
  EXPECT_EQ(g_log, (std::vector<std::string>{"create A", "create Early", "show A", "start Early", "start A"}));
  g_log.clear();
  e.scene()->Find("PopUp")->SetActive(true);
  e.Step(1.0 / 30);
  EXPECT_EQ(g_log, (std::vector<std::string>{"show Early", "create Late", "show Late", "start Late"}));
}

TEST(SceneLifecycle, HidingEndsSequencesForGood) {
  Engine e;
  // P has to be added first, because the child's parent is found by path in the half-built scene.
  e.LoadSceneWith("t", [](Scene& s, std::string&) { Add(s, "P"); Add(s, "Child", s.Find("P")); return true; });
  auto* child = e.scene()->Find("P/Child")->GetComponent<Recorder>();
  child->StartSequence(child->Steps());
  e.Step(1.0 / 30);
  // Taken after a step, as the baseline: five steps hidden and five shown again must add nothing
  // to it, so showing the parent does not resume the child's sequence.
  const int before = child->seqSteps;
  e.scene()->Find("P")->SetActive(false);  // hiding the parent hides the child
  for (int i = 0; i < 5; ++i) e.Step(1.0 / 30);
  e.scene()->Find("P")->SetActive(true);
  for (int i = 0; i < 5; ++i) e.Step(1.0 / 30);
  EXPECT_EQ(child->seqSteps, before);
  EXPECT_EQ(e.scene()->RunningSequences(), 0u);
}

TEST(SceneLifecycle, SequenceHidingItsOwnObjectStopsSafely) {
  Engine e;
  e.LoadSceneWith("t", [](Scene& s, std::string&) { Add(s, "P"); return true; });
  auto* r = e.scene()->Find("P")->GetComponent<Recorder>();
  int after = 0;
  // The pointers are parameters and not captures: a coroutine copies its parameters into its own
  // frame, while captures stay in the lambda object and would be lost if that went first.
  auto seq = [](Recorder* rec, int* after) -> Seq {
    co_await NextFrame();
    rec->gameObject->SetActive(false);  // ends this very sequence
    ++*after;                           // the rest of this step still runs
    co_await NextFrame();
    ++*after;  // never reached
  };
  r->StartSequence(seq(r, &after));
  for (int i = 0; i < 4; ++i) e.Step(1.0 / 30);
  // The value 1 excludes two mistakes at once: 0 would mean the sequence was cut off in the middle
  // of its step, 2 that it was resumed after its object was hidden.
  EXPECT_EQ(after, 1);
}

TEST(SceneLifecycle, TimeScaleZeroStopsWaitsAndSceneChangeEndsThem) {
  Engine e;
  e.LoadSceneWith("t", [](Scene& s, std::string&) { Add(s, "P"); return true; });
  auto* r = e.scene()->Find("P")->GetComponent<Recorder>();
  // Registered so that the lookups before and after the scene change can show that the entry
  // belongs to the old scene and is not carried over.
  r->scene().RegisterSingle(r);
  bool done = false;
  auto seq = [](bool* d) -> Seq {
    co_await Wait(0.1);
    *d = true;
  };
  r->StartSequence(seq(&done));
  e.time.timeScale = 0;
  // 100 steps of 1/30 s make about 3.3 s, far more than the 0.1 s wait, so an unscaled clock would
  // have finished it.
  for (int i = 0; i < 100; ++i) e.Step(1.0 / 30);
  EXPECT_FALSE(done);
  e.time.timeScale = 1;
  EXPECT_NE(e.scene()->Single<Recorder>(), nullptr);
  // No step runs between restoring the time scale and this load, so the wait is still pending when
  // its scene goes. The ten steps that follow, about 0.33 s, would complete it if it had survived.
  // From here on r belongs to the replaced scene and is not used.
  e.LoadSceneWith("u", [](Scene&, std::string&) { return true; });
  EXPECT_EQ(e.scene()->Single<Recorder>(), nullptr);  // single instances go with their scene
  for (int i = 0; i < 10; ++i) e.Step(1.0 / 30);
  EXPECT_FALSE(done);
  EXPECT_EQ(e.time.timeScale, 1.0f);  // the time scale is global and survives
}

// The pointer is read again after Destroy on purpose: code holding a reference can still ask
// destroyed() and gets a plain answer, while Find no longer reaches the object.
TEST(SceneLifecycle, DestroyedObjectsLeaveTheTreeButReferencesStaySafe) {
  Engine e;
  e.LoadSceneWith("t", [](Scene& s, std::string&) { Add(s, "A"); Add(s, "B"); return true; });
  GameObject* a = e.scene()->Find("A");
  e.scene()->Destroy(a);
  EXPECT_TRUE(a->destroyed());
  EXPECT_FALSE(a->activeInHierarchy());
  EXPECT_EQ(e.scene()->Find("A"), nullptr);
  a->SetActive(true);  // no effect on a destroyed object
  EXPECT_FALSE(a->activeInHierarchy());
}

// Activity in the hierarchy is remembered between changes; every change
// anywhere above an object (hiding, showing, moving it, destroying) must
// show in its answer at once.
TEST(SceneLifecycle, ActivityInTheHierarchyFollowsEveryChangeAbove) {
  Engine e;
  e.LoadSceneWith("t", [](Scene& s, std::string&) {
    GameObject* a = s.CreateObject("A");
    GameObject* b = s.CreateObject("B", a);
    s.CreateObject("C", b);
    s.CreateObject("D");
    return true;
  });
  Scene& s = *e.scene();
  GameObject* a = s.Find("A");
  GameObject* c = s.Find("A/B/C");
  GameObject* d = s.Find("D");
  ASSERT_TRUE(a && c && d);
  // Asked before the first change so that an answer is already remembered; the checks that follow
  // would then catch one that was not renewed.
  EXPECT_TRUE(c->activeInHierarchy());
  a->SetActive(false);
  EXPECT_FALSE(c->activeInHierarchy()) << "grandparent hidden";
  c->SetParent(d, true);
  EXPECT_TRUE(c->activeInHierarchy()) << "moved under a shown object";
  d->SetActive(false);
  EXPECT_FALSE(c->activeInHierarchy()) << "its new parent hidden";
  d->SetActive(true);
  EXPECT_TRUE(c->activeInHierarchy());
  s.Destroy(d);
  EXPECT_FALSE(c->activeInHierarchy()) << "its parent destroyed";
  // A has been hidden since the first change, and moving C away or destroying D must not alter
  // that for B. B itself was not hidden, so showing A is enough to bring it back.
  EXPECT_FALSE(s.Find("A/B")->activeInHierarchy());
  a->SetActive(true);
  EXPECT_TRUE(s.Find("A/B")->activeInHierarchy());
}

TEST(SceneLoader, BuildsTemplatesWithOverridesAndResolvesPaths) {
  TempContent c;
  // The same path "@/Panel" fills two kinds of field: Other takes the object itself, Peer the
  // Recorder on it.
  c.Write("templates/Map.json", R"({ "name": "Map", "components": [ { "type": "Recorder", "fields": { "Label": "map", "Other": "@/Panel", "Peer": "@/Panel" } } ],
    "children": [ { "name": "Panel", "components": [ { "type": "Recorder", "fields": { "Count": 1 } } ] } ] })");
  // Shows the path forms side by side: a plain path starts at the top of the scene, "./" at the
  // object that holds the component. Override keys are paths below the instance's root, so "Panel"
  // changes Map1/Panel to 5 and leaves Map0/Panel at the template's 1.
  c.Write("scenes/S.scene.json", R"({ "objects": [
    { "template": "Map", "name": "Map0", "position": [6, 0] },
    { "template": "Map", "name": "Map1", "overrides": { "Panel": { "components": { "Recorder": { "Count": 5 } } } } },
    { "name": "GM", "components": [ { "type": "Recorder", "fields": { "Others": ["Map0/Panel", "Map1/Panel"], "Other": "./Kid" } } ],
      "children": [ { "name": "Kid" } ] } ] })");
  Engine e;
  UseSceneFiles(e);
  std::string err;
  ASSERT_TRUE(e.LoadSceneNow("S", &err)) << err;
  Scene& s = *e.scene();
  EXPECT_EQ(s.Find("Map0")->localPosition.x, 6);
  auto* m1 = s.Find("Map1")->GetComponent<Recorder>();
  EXPECT_EQ(m1->Other, s.Find("Map1/Panel"));  // "@/" is the instance's own root
  EXPECT_EQ(m1->Peer, s.Find("Map1/Panel")->GetComponent<Recorder>());
  EXPECT_EQ(s.Find("Map0/Panel")->GetComponent<Recorder>()->Count, 1);
  EXPECT_EQ(s.Find("Map1/Panel")->GetComponent<Recorder>()->Count, 5);
  auto* gm = s.Find("GM")->GetComponent<Recorder>();
  EXPECT_EQ(gm->Others, (std::vector<GameObject*>{s.Find("Map0/Panel"), s.Find("Map1/Panel")}));
  EXPECT_EQ(gm->Other, s.Find("GM/Kid"));
}

// A field set from a scene's value reads back as json in the form a scene
// file writes it (a script's `press ... Field=value` is matched against
// that), and a value that does not fit says why.
TEST(SceneFields, ReadBackInTheFormTheSceneWritesOrSayWhyNot) {
  struct Case {
    const char* field;
    const char* written;
    const char* read;   // what the field reads back as, when it takes the value
    const char* error;  // else the reason
  };
  // Some values read back in another form than written: 1 becomes true, a missing third coordinate
  // becomes 0, and "#ff0000" becomes four channels with full alpha. The refused integer is one
  // above the largest int. List entries are counted from 0, so in [1, 2.5] the fault is at entry
  // 1.
  const Case cases[] = {
      {"B", "1", "true", ""},
      {"I", "-7", "-7", ""},
      {"F", "0.25", "0.25", ""},
      {"S", R"("ink")", R"("ink")", ""},
      {"V2", "[1, -2]", "[1.0, -2.0]", ""},
      {"V3", "[1, 2]", "[1.0, 2.0, 0.0]", ""},
      {"C", R"("#ff0000")", "[1.0, 0.0, 0.0, 1.0]", ""},
      {"O", R"("Box/Lid")", R"("Box/Lid")", ""},
      {"O", "null", "null", ""},
      {"R", R"("Box")", R"("Box")", ""},
      {"R", "null", "null", ""},
      {"L", "[3, 1]", "[3, 1]", ""},
      {"L", "[]", "[]", ""},
      {"Rs", R"(["Box/Lid", "Box"])", R"(["Box/Lid", "Box"])", ""},
      {"I", "2147483648", "", "expected an integer from -2147483648 to 2147483647"},
      {"O", R"("Box/Nothing")", "", "no object at path \"Box/Nothing\""},
      {"R", R"("Holder")", "", "object \"Holder\" has no Recorder"},
      {"L", "[1, 2.5]", "", "entry 1: expected an integer"},
      {"L", "7", "", "expected a list"},
      {"Rs", R"(["Box", "Holder"])", "", "entry 1: object \"Holder\" has no Recorder"},
  };
  Engine e;
  Scene s(e, "S");
  GameObject* box = s.CreateObject("Box");
  box->AddComponent<Recorder>();
  s.CreateObject("Lid", box)->AddComponent<Recorder>();
  // One component serves all cases in turn, so the order matters: null and [] are tried after a
  // real value was set, which shows that they clear the field.
  auto* k = s.CreateObject("Holder")->AddComponent<AllKinds>();
  PathsIn paths(s);
  for (const Case& c : cases) {
    const FieldInfo* f = AllKinds::StaticType().FindField(c.field);
    ASSERT_NE(f, nullptr) << c.field;
    std::string err;
    const bool ok = f->set(*k, json::parse(c.written), paths, err);
    // Tests for a non-empty text: a case with an error message expects refusal, and its read
    // column is not looked at.
    if (*c.error) {
      EXPECT_FALSE(ok) << c.field << " = " << c.written;
      EXPECT_EQ(err, c.error) << c.field << " = " << c.written;
      continue;
    }
    ASSERT_TRUE(ok) << c.field << " = " << c.written << ": " << err;
    json out;
    f->get(*k, out);
    // Compared as json, so spacing plays no part, and the library holds 1 and 1.0 to be equal.
    EXPECT_EQ(out, json::parse(c.read)) << c.field << " = " << c.written << " reads back as " << out.dump();
  }
}

TEST(SceneLoader, ReportsEveryFaultWithFileObjectAndField) {
  TempContent c;
  // One structural fault on each object, so all three must be collected in one run. B also carries
  // a bad Count and a bad path, which do not appear among the errors here; the second scene
  // repeats them alone.
  c.Write("scenes/Bad.scene.json", R"({ "objects": [
    { "name": "A", "components": [ { "type": "Nope" } ] },
    { "name": "B", "components": [ { "type": "Recorder", "fields": { "Cuont": 1, "Count": "x", "Other": "Missing/Path" } } ] },
    { "template": "Absent", "name": "C" } ] })");
  Engine eng;
  Scene scene(eng, "Bad");
  std::vector<ContentError> errors;
  EXPECT_FALSE(BuildSceneFromFile(scene, "Bad", errors));
  std::vector<std::string> lines;
  for (auto& e : errors) lines.push_back(e.Format());
  ASSERT_EQ(lines.size(), 3u);  // field values are checked once the tree is sound
  EXPECT_NE(lines[0].find("Bad.scene.json: object \"A\", component \"Nope\": unknown component type"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("object \"B\", Recorder.Cuont: unknown field"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("object \"C\", template: no template \"Absent\""), std::string::npos) << lines[2];

  c.Write("scenes/Bad2.scene.json", R"({ "objects": [
    { "name": "B", "components": [ { "type": "Recorder", "fields": { "Count": "x", "Other": "Missing/Path" } } ] } ] })");
  Scene scene2(eng, "Bad2");
  errors.clear();
  EXPECT_FALSE(BuildSceneFromFile(scene2, "Bad2", errors));
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].field, "Recorder.Count");
  EXPECT_EQ(errors[0].message, "expected an integer");
  EXPECT_EQ(errors[1].message, "no object at path \"Missing/Path\"");

  c.Write("scenes/Broken.scene.json", "{ \"objects\": [ ");
  Scene scene3(eng, "Broken");
  errors.clear();
  EXPECT_FALSE(BuildSceneFromFile(scene3, "Broken", errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].message.find("is not valid JSON"), std::string::npos);
}

// Content that once ended the game from inside the JSON library: each is
// refused with the file, and the object and field where the fault lies.
TEST(SceneLoader, RefusesValuesTheJsonLibraryCannotHoldOrReadAsAsked) {
  struct Case {
    const char* name;
    std::string scene;     // scenes/S.scene.json
    std::string templ;     // templates/T.json, when given
    std::vector<std::string> mentions;  // in the formatted errors
  };
  // 2,000 nested lists inside the outer object, the "objects" list and object A give the 2003
  // levels named in the expected message.
  const std::string deepList = std::string(2000, '[') + std::string(2000, ']');
  const std::vector<Case> cases = {
      {"number beyond a double in the scene", R"({ "objects": [ { "name": "A",
          "position": [1e400, 0] } ] })", "", {"S.scene.json", "line 2", "1e400", "beyond the range of a double"}},
      {"number beyond a double in a template", R"({ "objects": [ { "template": "T", "name": "A" } ] })",
       R"({ "name": "T", "rotation": -1e400 })", {"T.json", "1e400", "beyond the range of a double"}},
      {"lists nested past the limit", R"({ "objects": [ { "name": "A", "position": )" + deepList + " } ] }", "",
       {"S.scene.json", "line 1", "nest 2003 levels deep", "at most 1024"}},
      {"name that is not a text", R"({ "objects": [ { "name": 5 } ] })", "", {"S.scene.json", "name: expected a text"}},
      {"component type that is not a text", R"({ "objects": [ { "name": "A", "components": [ { "type": 5 } ] } ] })", "",
       {"object \"A\", component \"\": unknown component type"}},
      {"overrides that are not an object", R"({ "objects": [ { "template": "T", "name": "A", "overrides": [1] } ] })",
       R"({ "name": "T" })", {"S.scene.json: object \"A\", overrides: expected an object"}},
      {"added children that are not a list", R"({ "objects": [ { "template": "T", "name": "A", "add_children": 3 } ] })",
       R"({ "name": "T" })", {"S.scene.json: object \"A\", add_children: expected a list"}},
      {"override of fields that are not an object",
       R"({ "objects": [ { "template": "T", "name": "A", "overrides": { "": { "components": { "Recorder": 7 } } } } ] })",
       R"({ "name": "T", "components": [ { "type": "Recorder" } ] })",
       {"object \"A\", overrides: the fields of Recorder must be an object"}},
      {"integer beyond an int", R"({ "objects": [ { "name": "A", "components": [ { "type": "Recorder",
          "fields": { "Count": 4294967296 } } ] } ] })", "",
       {"object \"A\", Recorder.Count: expected an integer from -2147483648 to 2147483647"}},
  };
  for (const Case& k : cases) {
    // A fresh root for each case, so a T.json written for one case cannot be found by the next.
    TempContent c;
    c.Write("scenes/S.scene.json", k.scene);
    if (!k.templ.empty()) c.Write("templates/T.json", k.templ);
    Engine eng;
    Scene scene(eng, "S");
    std::vector<ContentError> errors;
    EXPECT_FALSE(BuildSceneFromFile(scene, "S", errors)) << k.name;
    std::string text;
    for (auto& e : errors) text += e.Format() + "\n";
    // Looks for each fragment anywhere in the joined errors; neither their number nor their order
    // is checked.
    for (const auto& m : k.mentions) EXPECT_NE(text.find(m), std::string::npos) << k.name << ": no \"" << m << "\" in:\n" << text;
  }
}

// A chain of `levels` objects L1/L2/..., each the only child of the one above.
json ObjectChain(int levels) {
  // Starts with one empty object in the list, which the loop names and extends downwards. For 2
  // levels the result is {"objects": [{"name": "L1", "children": [{"name": "L2"}]}]}.
  json doc = {{"objects", json::array({json::object()})}};
  json* cur = &doc["objects"][0];
  for (int i = 1; i <= levels; ++i) {
    (*cur)["name"] = "L" + std::to_string(i);
    // The last object gets no children key, so the chain ends at exactly the wanted depth.
    if (i == levels) break;
    (*cur)["children"] = json::array({json::object()});
    // Points into doc itself. It stays valid because the levels above are not changed once the
    // walk has moved below them.
    cur = &(*cur)["children"][0];
  }
  return doc;
}

// The highest resident size the process has reached so far, which Linux gives in kilobytes. It
// does not fall when memory is freed, so a difference between two readings shows growth beyond the
// earlier peak.
long PeakRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

TEST(SceneLoader, ObjectsNestAtMost256Deep) {
  Engine eng;
  {
    Scene scene(eng, "Deep");
    std::vector<ContentError> errors;
    EXPECT_TRUE(BuildSceneFromJson(scene, ObjectChain(256), "Deep.scene.json", errors));
    EXPECT_TRUE(errors.empty());
  }
  // Ends at L257, the first object past the limit. The chain of 2,000 must report the same path
  // and the same depth of 257, which shows that the check stops there and does not measure the
  // rest.
  std::string path = "L1";
  for (int i = 2; i <= 257; ++i) path += "/L" + std::to_string(i);
  for (int levels : {257, 2000}) {
    const json doc = ObjectChain(levels);
    // Read after the document is built, so that its own memory is not charged to the scene
    // builder, which is allowed 64 MB.
    const long before = PeakRssKb();
    Scene scene(eng, "Deep");
    std::vector<ContentError> errors;
    EXPECT_FALSE(BuildSceneFromJson(scene, doc, "Deep.scene.json", errors)) << levels;
    ASSERT_EQ(errors.size(), 1u) << levels;
    EXPECT_EQ(errors[0].file, "Deep.scene.json");
    EXPECT_EQ(errors[0].object, path) << "the first object past the limit";
    EXPECT_EQ(errors[0].message, "objects nest 257 levels deep (at most 256)");
    // Each level used to copy the whole subtree below it: 2,000 levels took 750 MB.
    EXPECT_LT(PeakRssKb() - before, 64 * 1024) << levels << " levels";
  }
  // Read from a file, 2,000 levels are refused before a single object is built.
  TempContent c;
  c.Write("scenes/Deep.scene.json", ObjectChain(2000).dump());
  Scene scene(eng, "Deep");
  std::vector<ContentError> errors;
  EXPECT_FALSE(BuildSceneFromFile(scene, "Deep", errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].Format().find("Deep.scene.json: line 1: lists and objects nest"), std::string::npos)
      << errors[0].Format();
  EXPECT_EQ(scene.Find("L1"), nullptr);
}

TEST(Script, ParsesCommandsAndNamesTheBadLine) {
  Script s;
  std::string err;
  ASSERT_TRUE(s.Parse("# opening\nat 1.5 swipe 100 500 400 500\nat 0.5 key back\nat 2 press Canvas/Btn\n", "s.txt", err)) << err;
  // The comment line yields nothing, the key and the press one event each, and the swipe four: a
  // Down at 1.5, two between, and an Up 0.1 s later at 1.6.
  ASSERT_EQ(s.events().size(), 6u);
  EXPECT_EQ(s.events()[0].kind, ScriptEvent::Kind::KeyBack);  // sorted by time
  EXPECT_EQ(s.events()[1].kind, ScriptEvent::Kind::Down);
  EXPECT_EQ(s.events()[4].kind, ScriptEvent::Kind::Up);
  EXPECT_NEAR(s.events()[4].at, 1.6, 1e-9);
  for (const char* bad : {"at x down 1 2", "at 1 hop", "at 1 down 5", "at 1 key home", "at 1 up 1 2 3", "go 1 down 1 2"}) {
    Script b;
    EXPECT_FALSE(b.Parse(std::string("at 0 pause\n") + bad + "\n", "s.txt", err)) << bad;
    EXPECT_EQ(err.rfind("s.txt:2: ", 0), 0u) << err;
  }
  // A byte-order mark before the first line, as some editors write.
  Script bom;
  // The literal is split after the mark because a hex escape takes in every hex digit that
  // follows, and the "a" of "at" is one.
  ASSERT_TRUE(bom.Parse("\xEF\xBB\xBF" "at 0.5 key back\n", "s.txt", err)) << err;
  ASSERT_EQ(bom.events().size(), 1u);
  EXPECT_EQ(bom.events()[0].kind, ScriptEvent::Kind::KeyBack);
  EXPECT_FALSE(bom.Parse("\xEF\xBB\xBF" "at 0 hop\n", "s.txt", err));
  // The mark is neither counted as a line nor repeated in the quoted text.
  EXPECT_EQ(err, "s.txt:1: unknown command \"hop\" (in \"at 0 hop\")");
}

}  // namespace
}  // namespace vz
