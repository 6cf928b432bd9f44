// The UI, render and audio models: buttons click only on a press that goes
// down and comes up on them, the topmost takes the press, the pointer maps
// through the letterbox on any screen shape; cameras map world and screen
// both ways; trails age in real time; audio sources drive the device under
// their own ids and fall silent when hidden or when their scene ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/audio.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/trace.h"
#include "platform/ui.h"

namespace vz {
namespace {

using Lines = std::vector<std::string>;

class FakeAudio : public AudioDevice {
 public:
  Lines calls;
  std::set<int> playing;
  void Play(int s, const std::string& clip, float volume, bool loop) override {
    calls.push_back("play " + std::to_string(s) + " " + clip + " " + std::to_string(volume).substr(0, 4) + (loop ? " loop" : ""));
    playing.insert(s);
  }
  void Pause(int s) override { calls.push_back("pause " + std::to_string(s)); }
  void Resume(int s) override { calls.push_back("resume " + std::to_string(s)); }
  void Stop(int s) override {
    calls.push_back("stop " + std::to_string(s));
    playing.erase(s);
  }
  void SetVolume(int s, float v) override { calls.push_back("volume " + std::to_string(s) + " " + std::to_string(v).substr(0, 4)); }
  bool IsPlaying(int s) override { return playing.count(s) != 0; }
  void SetMasterVolume(float v) override { calls.push_back("master " + std::to_string(v).substr(0, 4)); }
};

class FakeBackend : public Backend {
 public:
  int w = 1920, h = 1080;
  FakeAudio sound;
  double Now() override { return 0; }
  void SleepUntil(double) override {}
  bool Poll(Engine&) override { return true; }
  void Render(Engine&) override {}
  AudioDevice* audio() override { return &sound; }
  int ScreenWidth() const override { return w; }
  int ScreenHeight() const override { return h; }
};

// What the buttons call.
class ClickTarget : public Component {
  VZ_COMPONENT(ClickTarget)
 public:
  Lines* log = nullptr;
  static void Describe(TypeBuilder<ClickTarget>& t) { t.Op("Hit", &ClickTarget::Hit).Op("Say", &ClickTarget::Say).Op("Poke", &ClickTarget::Poke); }
  void Hit(int n) { log->push_back("Hit " + std::to_string(n)); }
  void Say(std::string s) { log->push_back("Say " + s); }
  void Poke() { log->push_back("Poke"); }
};
VZ_REGISTER(ClickTarget)

class SceneContext : public FieldContext {
 public:
  explicit SceneContext(Scene& s) : scene_(s) {}
  GameObject* ResolveObject(std::string_view path) override { return scene_.Find(path); }

 private:
  Scene& scene_;
};

struct UiWorld {
  FakeBackend backend;
  Engine e;
  Lines log;
  GameObject* canvas = nullptr;
  GameObject* gm = nullptr;

  explicit UiWorld(int w = 1920, int h = 1080) {
    backend.w = w;
    backend.h = h;
    e.backend = &backend;
    e.LoadSceneWith("t", [this](Scene& s, std::string&) {
      gm = s.CreateObject("GM");
      gm->AddComponent<ClickTarget>()->log = &log;
      canvas = s.CreateObject("Canvas");
      canvas->AddComponent<Canvas>();
      return true;
    });
  }
  Scene& scene() { return *e.scene(); }

  // A button that calls GM.Hit(id) when clicked.
  Button* AddButton(const std::string& name, Vec2 pos, Vec2 size, int id, GameObject* parent = nullptr) {
    GameObject* o = scene().CreateObject(name, parent ? parent : canvas);
    o->localPosition = {pos.x, pos.y, 0};
    auto* b = o->AddComponent<Button>();
    b->Size = size;
    b->OnClick.push_back({gm, "Hit", id});
    return b;
  }
  // One frame; the pointer's edges last for that frame only.
  void Frame() {
    e.Step(1.0 / 30);
    e.input.BeginFrame();
  }
  void Press(Vec2 p) {
    e.input.Press(p);
    Frame();
  }
  void Release(Vec2 p) {
    e.input.Release(p);
    Frame();
  }
  void Tap(Vec2 down, Vec2 up) {
    Press(down);
    e.input.Move(up);
    Frame();
    Release(up);
  }
  Lines Take() {
    Lines out;
    out.swap(log);
    return out;
  }
};

TEST(UiButton, ClicksOnlyWhenPressAndReleaseFallOnTheSameButton) {
  // On 1920 x 1080 canvas units are pixels from the centre: A spans x
  // 560..760, y 490..590 on screen; B lies 600 px to its right.
  struct Case {
    const char* what;
    Vec2 down, up;
    Lines clicks;
  };
  const Case cases[] = {
      {"inside, inside", {660, 540}, {700, 560}, {"Hit 1"}},
      {"on the edge counts", {560, 490}, {760, 590}, {"Hit 1"}},
      {"inside, released outside", {660, 540}, {900, 540}, {}},
      {"pressed outside, released inside", {900, 540}, {660, 540}, {}},
      {"pressed on A, released on B", {660, 540}, {1260, 540}, {}},
      {"just outside", {559, 540}, {559, 540}, {}},
  };
  for (const Case& c : cases) {
    UiWorld w;
    w.AddButton("A", {-300, 0}, {200, 100}, 1);
    w.AddButton("B", {300, 0}, {200, 100}, 2);
    w.Frame();
    w.Tap(c.down, c.up);
    EXPECT_EQ(w.Take(), c.clicks) << c.what;
  }
}

TEST(UiButton, PressAndReleaseInOneFrameClicks) {
  UiWorld w;
  w.AddButton("A", {0, 0}, {200, 100}, 1);
  w.Frame();
  w.e.input.Press({960, 540});
  w.e.input.Release({960, 540});
  w.Frame();
  EXPECT_EQ(w.Take(), Lines{"Hit 1"});
}

TEST(UiButton, TopmostButtonTakesThePress) {
  {  // same canvas: the later one in the tree is on top
    UiWorld w;
    w.AddButton("Under", {0, 0}, {400, 400}, 1);
    w.AddButton("Over", {100, 0}, {200, 200}, 2);
    w.Frame();
    w.Tap({1060, 540}, {1060, 540});
    EXPECT_EQ(w.Take(), Lines{"Hit 2"});
    w.Tap({800, 540}, {800, 540});  // only Under is there
    EXPECT_EQ(w.Take(), Lines{"Hit 1"});
  }
  // Across canvases the higher sorting order wins, whatever the tree order.
  for (auto [first, second, winner] : {std::tuple{5, 1, "Hit 1"}, std::tuple{1, 5, "Hit 2"}}) {
    UiWorld w;
    w.canvas->GetComponent<Canvas>()->SortingOrder = first;
    w.AddButton("Popup", {0, 0}, {200, 200}, 1);
    GameObject* hud = w.scene().CreateObject("Hud");
    hud->AddComponent<Canvas>()->SortingOrder = second;
    w.AddButton("HudButton", {0, 0}, {200, 200}, 2, hud);
    w.Frame();
    w.Tap({960, 540}, {960, 540});
    EXPECT_EQ(w.Take(), Lines{winner}) << first << " then " << second;
  }
}

TEST(UiButton, NonInteractableButtonNeverClicksAndShieldsWhatIsUnder) {
  UiWorld w;
  w.AddButton("Under", {0, 0}, {400, 400}, 1);
  Button* over = w.AddButton("Over", {0, 0}, {200, 200}, 2);
  over->Interactable = false;
  w.Frame();
  w.Tap({960, 540}, {960, 540});
  EXPECT_EQ(w.Take(), Lines{});
  EXPECT_FALSE(ClickButton(w.scene(), "Canvas/Over"));
  over->Interactable = true;
  w.Tap({960, 540}, {960, 540});
  EXPECT_EQ(w.Take(), Lines{"Hit 2"});
}

TEST(UiButton, PressIsLostWhenItsButtonGoesAway) {
  {  // hidden between press and release
    UiWorld w;
    Button* b = w.AddButton("A", {0, 0}, {200, 200}, 1);
    w.Frame();
    w.Press({960, 540});
    b->gameObject->SetActive(false);
    w.Frame();
    b->gameObject->SetActive(true);
    w.Frame();
    w.Release({960, 540});
    EXPECT_EQ(w.Take(), Lines{});
  }
  {  // disabled through a press, back for a later release of a press made elsewhere
    UiWorld w;
    Button* a = w.AddButton("A", {0, 0}, {200, 200}, 1);
    w.AddButton("Far", {600, 0}, {100, 100}, 2);
    w.Frame();
    w.Press({960, 540});
    a->enabled = false;
    w.Release({960, 540});
    w.Press({100, 100});  // down on nothing
    a->enabled = true;
    w.Release({960, 540});
    EXPECT_EQ(w.Take(), Lines{});
  }
}

TEST(UiButton, PointerMapsThroughTheLetterboxOnEveryScreenShape) {
  // Where canvas point (600, -300) lands on each screen, worked out by hand.
  struct Case {
    int w, h;
    Vec2 screen;
    float scale;  // screen pixels per canvas unit
  };
  const Case cases[] = {
      {1920, 1080, {1560, 840}, 1},             // the reference screen
      {1280, 720, {1040, 560}, 2.0f / 3},       // smaller 16:9
      {2400, 1080, {1800, 840}, 1},             // wider: bars of 240 px left and right
      {1440, 1080, {1170, 765}, 0.75f},         // 4:3: bars of 135 px above and below
      {1080, 1920, {877.5f, 1128.75f}, 0.5625f}, // portrait
  };
  for (const Case& c : cases) {
    UiWorld w(c.w, c.h);
    w.AddButton("B", {600, -300}, {100, 100}, 1);
    w.Frame();
    const Canvas& canvas = *w.canvas->GetComponent<Canvas>();
    const Vec2 screen{static_cast<float>(c.w), static_cast<float>(c.h)};
    const Vec2 back = canvas.ScreenToCanvas(c.screen, screen);
    EXPECT_NEAR(back.x, 600, 1e-3) << c.w << "x" << c.h;
    EXPECT_NEAR(back.y, -300, 1e-3) << c.w << "x" << c.h;
    const Vec2 there = canvas.CanvasToScreen({600, -300}, screen);
    EXPECT_NEAR(there.x, c.screen.x, 1e-3) << c.w << "x" << c.h;
    EXPECT_NEAR(there.y, c.screen.y, 1e-3) << c.w << "x" << c.h;

    w.Tap(c.screen, c.screen);
    EXPECT_EQ(w.Take(), Lines{"Hit 1"}) << c.w << "x" << c.h;
    const Vec2 beside{c.screen.x + 60 * c.scale, c.screen.y};  // 60 canvas units right: off the 100-wide box
    w.Tap(beside, beside);
    EXPECT_EQ(w.Take(), Lines{}) << c.w << "x" << c.h;
  }
}

TEST(UiButton, HitBoxFollowsTheImageAndTheTransform) {
  AssetCatalog::Get().AddSprite("test/ui_button_art", {300, 100});
  UiWorld w;
  GameObject* panel = w.scene().CreateObject("Panel", w.canvas);
  panel->localScale = {2, 2, 1};
  panel->localRotation = 90;
  Button* b = w.AddButton("B", {0, 0}, {0, 0}, 1, panel);
  b->gameObject->AddComponent<Image>()->Sprite = {"test/ui_button_art"};
  w.Frame();
  // The 300 x 100 art doubled and turned upright: 200 wide, 600 tall.
  w.Tap({960, 540 - 280}, {960 + 90, 540 + 280});
  EXPECT_EQ(w.Take(), Lines{"Hit 1"});
  w.Tap({960 + 150, 540}, {960 + 150, 540});
  EXPECT_EQ(w.Take(), Lines{});
}

TEST(UiButton, ClickRunsCallsInOrderAndTracesTheButton) {
  UiWorld w;
  Button* b = w.AddButton("Menu", {0, 0}, {100, 100}, 7);
  b->OnClick.push_back({w.gm, "Say", std::string("hi")});
  b->OnClick.push_back({w.gm, "Poke", {}});
  b->AddListener([&w] { w.log.push_back("listener"); });
  w.Frame();
  EnableTrace(true);
  testing::internal::CaptureStdout();
  EXPECT_TRUE(ClickButton(w.scene(), "Canvas/Menu"));
  const std::string out = testing::internal::GetCapturedStdout();
  EnableTrace(false);
  EXPECT_NE(out.find(" button Canvas/Menu\n"), std::string::npos) << out;
  EXPECT_EQ(w.Take(), (Lines{"Hit 7", "Say hi", "Poke", "listener"}));

  EXPECT_FALSE(ClickButton(w.scene(), "Canvas/Nothing"));
  EXPECT_FALSE(ClickButton(w.scene(), "GM"));  // no button there
  b->gameObject->SetActive(false);
  EXPECT_FALSE(ClickButton(w.scene(), "Canvas/Menu"));
  w.canvas->GetComponent<Canvas>()->enabled = false;
  b->gameObject->SetActive(true);
  EXPECT_FALSE(ClickButton(w.scene(), "Canvas/Menu"));
  EXPECT_EQ(w.Take(), Lines{});
}

TEST(UiButton, OnClickIsCheckedWhenTheSceneIsLoaded) {
  struct Case {
    const char* json;
    const char* error;  // empty: loads; else a part of the message
  };
  const Case cases[] = {
      {R"([{"target": "GM", "op": "Hit", "arg": 3}, {"target": "GM", "op": "Poke"}])", ""},
      {R"([{"target": "GM", "op": "Hit", "arg": 2.0}])", ""},
      {R"([{"target": "GM", "op": "Say", "arg": "x"}])", ""},
      {R"([{"target": "GM", "op": "Jump"}])", "no component of \"GM\" has the operation \"Jump\""},
      {R"([{"target": "GM", "op": "Hit"}])", "takes an int argument"},
      {R"([{"target": "GM", "op": "Hit", "arg": 2.5}])", "takes an int argument"},
      {R"([{"target": "GM", "op": "Say", "arg": 1}])", "takes a text argument"},
      {R"([{"target": "GM", "op": "Poke", "arg": 1}])", "takes no argument"},
      {R"([{"target": "GM", "op": "Poke"}, {"target": "Nowhere", "op": "Poke"}])", "entry 1: \"target\": no object at path \"Nowhere\""},
      {R"([{"op": "Poke"}])", "\"target\": an object path is required"},
      {R"([{"target": "GM"}])", "\"op\": an operation name is required"},
      {R"([{"target": "GM", "op": "Poke", "args": 1}])", "unknown key \"args\""},
      {R"([{"target": "GM", "op": "Say", "arg": true}])", "\"arg\": expected a number or a text"},
      {R"({"target": "GM", "op": "Poke"})", "expected a list"},
  };
  for (const Case& c : cases) {
    UiWorld w;
    Button* b = w.AddButton("B", {0, 0}, {100, 100}, 1);
    b->OnClick.clear();
    SceneContext ctx(w.scene());
    std::string err;
    const FieldInfo* f = Button::StaticType().FindField("OnClick");
    ASSERT_NE(f, nullptr);
    bool ok = f->set(*b, json::parse(c.json), ctx, err);
    if (ok) ok = b->OnLoaded(err);
    if (*c.error == 0) {
      EXPECT_TRUE(ok) << c.json << ": " << err;
    } else {
      EXPECT_FALSE(ok) << c.json;
      EXPECT_NE(err.find(c.error), std::string::npos) << c.json << ": " << err;
    }
  }
  // What loaded is what runs.
  UiWorld w;
  Button* b = w.AddButton("B", {0, 0}, {100, 100}, 1);
  SceneContext ctx(w.scene());
  std::string err;
  ASSERT_TRUE(Button::StaticType().FindField("OnClick")->set(*b, json::parse(R"([{"target": "GM", "op": "Hit", "arg": 2.0}, {"target": "GM", "op": "Say", "arg": "ok"}])"), ctx, err));
  b->Click();
  EXPECT_EQ(w.Take(), (Lines{"Hit 2", "Say ok"}));
}

TEST(UiCamera, WorldAndScreenMapBothWaysThroughTheLetterbox) {
  struct Case {
    int w, h;
    Vec2 screenOfOneUnitUpRight;  // world camera centre + (1, 1)
  };
  const Case cases[] = {
      {1920, 1080, {1210, 290}},                // 250 px a unit
      {1280, 720, {640 + 500.0f / 3, 360 - 500.0f / 3}},
      {2400, 1080, {1450, 290}},                // bars left and right
      {1440, 1080, {720 + 187.5f, 540 - 187.5f}},  // bars above and below
      {1080, 1920, {680.625f, 819.375f}},       // portrait
  };
  for (const Case& c : cases) {
    Engine e;
    Camera* cam = nullptr;
    e.LoadSceneWith("t", [&cam](Scene& s, std::string&) {
      GameObject* o = s.CreateObject("Main Camera");
      o->localPosition = {6.61f, 0, -10};
      cam = o->AddComponent<Camera>();
      return true;
    });
    const Vec2 screen{static_cast<float>(c.w), static_cast<float>(c.h)};
    const Vec2 p = cam->WorldToScreen({7.61f, 1}, screen);
    EXPECT_NEAR(p.x, c.screenOfOneUnitUpRight.x, 1e-2) << c.w << "x" << c.h;
    EXPECT_NEAR(p.y, c.screenOfOneUnitUpRight.y, 1e-2) << c.w << "x" << c.h;
    for (Vec2 world : {Vec2{6.61f, 0}, Vec2{3, -2}, Vec2{10.5f, 2.16f}}) {
      const Vec2 back = cam->ScreenToWorld(cam->WorldToScreen(world, screen), screen);
      EXPECT_NEAR(back.x, world.x, 1e-4);
      EXPECT_NEAR(back.y, world.y, 1e-4);
    }
    const Vec2 centre = cam->ScreenToWorld({screen.x / 2, screen.y / 2}, screen);
    EXPECT_NEAR(centre.x, 6.61f, 1e-4);
    EXPECT_NEAR(centre.y, 0, 1e-4);
  }
}

TEST(UiRender, SpriteQuadAndDrawingOrder) {
  AssetCatalog::Get().AddSprite("test/ui_render_art", {500, 250});
  Engine e;
  e.LoadSceneWith("t", [](Scene& s, std::string&) {
    auto add = [&s](const char* name, int order, float z, GameObject* parent = nullptr) {
      GameObject* o = s.CreateObject(name, parent);
      o->localPosition.z = z;
      auto* r = o->AddComponent<SpriteRenderer>();
      r->Sprite = {"test/ui_render_art"};
      r->SortingOrder = order;
      return o;
    };
    GameObject* big = add("Big", 0, 0);
    big->localPosition = {1, 1, 0};
    big->localScale = {2, 2, 1};
    big->localRotation = 90;
    add("Front", 3, 0);
    add("Near", 1, -1);
    add("Far", 1, 5);
    add("Later", 1, -1);
    GameObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    add("OnCanvas", -5, 0, canvas);
    return true;
  });
  // 500 x 250 px at 250 px a unit is 2 x 1, doubled, then turned upright.
  std::array<Vec2, 4> q;
  ASSERT_TRUE(e.scene()->Find("Big")->GetComponent<SpriteRenderer>()->WorldQuad(q));
  const Vec2 expected[4] = {{2, -1}, {2, 3}, {0, 3}, {0, -1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(q[i].x, expected[i].x, 1e-5) << i;
    EXPECT_NEAR(q[i].y, expected[i].y, 1e-5) << i;
  }
  std::vector<Component*> order;
  CollectWorldRenderers(*e.scene(), order);
  Lines names;
  for (Component* c : order) names.push_back(c->gameObject->name);
  EXPECT_EQ(names, (Lines{"Big", "Far", "Near", "Later", "Front"}));
}

// The UI draws by its canvas's sorting order, ties in tree order; only
// enabled labels, images and bars under an enabled canvas are drawn.
TEST(UiRender, ElementsDrawByCanvasOrderThenTreeOrder) {
  Engine e;
  e.LoadSceneWith("t", [](Scene& s, std::string&) {
    auto canvas = [&s](const char* name, int order, bool enabled = true) {
      GameObject* o = s.CreateObject(name);
      auto* cv = o->AddComponent<Canvas>();
      cv->SortingOrder = order;
      cv->enabled = enabled;
      return o;
    };
    GameObject* top = canvas("Top", 5);
    GameObject* back = canvas("Back", -1);
    GameObject* off = canvas("Off", 9, false);
    s.CreateObject("TopLabel", top)->AddComponent<Label>();
    s.CreateObject("BackImage", back)->AddComponent<Image>();
    s.CreateObject("TopBar", top)->AddComponent<Bar>();
    s.CreateObject("BackLabel", back)->AddComponent<Label>();
    s.CreateObject("OffLabel", off)->AddComponent<Label>();
    s.CreateObject("Disabled", top)->AddComponent<Label>()->enabled = false;
    s.CreateObject("Button", top)->AddComponent<Button>();
    s.CreateObject("NoCanvas")->AddComponent<Label>();
    return true;
  });
  std::vector<Component*> order;
  CollectUiElements(*e.scene(), order);
  Lines names;
  for (Component* c : order) names.push_back(c->gameObject->name);
  EXPECT_EQ(names, (Lines{"BackImage", "BackLabel", "TopLabel", "TopBar"}));
}

TEST(UiTrail, PointsLiveForTheirTimeInRealSecondsAndRestartWhenShown) {
  Engine e;
  GameObject* o = nullptr;
  e.LoadSceneWith("t", [&o](Scene& s, std::string&) {
    o = s.CreateObject("Trail");
    o->AddComponent<TrailRenderer>()->Time = 0.25f;
    return true;
  });
  auto* trail = o->GetComponent<TrailRenderer>();
  e.time.timeScale = 0;  // a frozen game still fades its trails
  for (int i = 0; i < 30; ++i) {
    o->localPosition.x = 0.1f * i;
    e.Step(1.0 / 30);
  }
  // Samples at most 0.25 s old at 30 frames a second: this frame's and 7 before it.
  ASSERT_EQ(trail->PointCount(), 8);
  EXPECT_FLOAT_EQ(trail->PointAt(7).position.x, 2.9f);
  EXPECT_FLOAT_EQ(trail->PointAt(0).position.x, 2.2f);
  const double now = e.time.unscaledTime;
  EXPECT_FLOAT_EQ(trail->WidthAt(now - trail->PointAt(7).born), trail->StartWidth);
  EXPECT_GT(trail->ColorAt(now - trail->PointAt(0).born).a, 0.0f);
  EXPECT_LT(trail->ColorAt(now - trail->PointAt(0).born).a, 0.2f);

  o->SetActive(false);
  o->SetActive(true);
  EXPECT_EQ(trail->PointCount(), 0);

  trail->Time = 100;  // more samples than the ring holds
  for (int i = 0; i < TrailRenderer::kCapacity + 10; ++i) {
    o->localPosition.x = 0.1f * i;
    e.Step(1.0 / 30);
  }
  EXPECT_EQ(trail->PointCount(), TrailRenderer::kCapacity);
  EXPECT_FLOAT_EQ(trail->PointAt(TrailRenderer::kCapacity - 1).position.x, 0.1f * (TrailRenderer::kCapacity + 9));
}

struct AudioWorld {
  FakeBackend backend;
  Engine e;
  AudioSource* source = nullptr;
  explicit AudioWorld(bool device) {
    if (device) e.backend = &backend;
    AssetCatalog::Get().AddSound("test_music");
    AssetCatalog::Get().AddSound("test_hit");
    e.LoadSceneWith("t", [this](Scene& s, std::string&) {
      GameObject* o = s.CreateObject("Music");
      source = o->AddComponent<AudioSource>();
      source->Clip = {"test_music"};
      source->Loop = true;
      return true;
    });
    e.Step(1.0 / 30);
  }
  std::string Id(int voice = 0) const { return std::to_string(source->sourceId() + voice); }
};

TEST(AudioSource, PlayPauseStopKeepTheirStateWithOrWithoutADevice) {
  for (bool device : {false, true}) {
    AudioWorld w(device);
    AudioSource& s = *w.source;
    EXPECT_FALSE(s.IsPlaying());
    s.Play();
    EXPECT_TRUE(s.IsPlaying()) << device;
    s.Pause();
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_TRUE(s.IsPaused());
    s.UnPause();
    EXPECT_TRUE(s.IsPlaying()) << device;
    s.Stop();
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_FALSE(s.IsPaused());
    s.UnPause();  // nothing to resume
    EXPECT_FALSE(s.IsPlaying());
  }
  AudioWorld w(true);
  w.source->Play();
  w.source->Pause();
  w.source->UnPause();
  const Lines& calls = w.backend.sound.calls;
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "play " + w.Id() + " test_music 1.00 loop"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "pause " + w.Id()), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "resume " + w.Id()), 1);
  w.backend.sound.playing.erase(w.source->sourceId());  // the device says the clip ended
  EXPECT_FALSE(w.source->IsPlaying());
}

TEST(AudioSource, HidingStopsAndPlayOnShowStartsAgain) {
  AudioWorld w(true);
  w.source->PlayOnShow = true;
  w.source->Play();
  w.source->PlayOneShot({"test_hit"});
  GameObject* o = w.source->gameObject;
  o->SetActive(false);
  EXPECT_FALSE(w.source->IsPlaying());
  EXPECT_TRUE(w.backend.sound.playing.empty()) << "the one-shot must stop with the source";
  w.source->Play();  // a hidden source stays silent
  EXPECT_FALSE(w.source->IsPlaying());
  o->SetActive(true);
  EXPECT_TRUE(w.source->IsPlaying());
  EXPECT_EQ(w.backend.sound.calls.back(), "play " + w.Id() + " test_music 1.00 loop");
}

TEST(AudioSource, OneShotsPlayBesideTheClipUnderIdsOfTheirOwn) {
  AudioWorld w(true);
  w.source->Volume = 0.5f;
  w.source->Play();
  w.source->PlayOneShot({"test_hit"});
  w.source->PlayOneShot({"test_hit"}, 0.5f);
  const Lines& calls = w.backend.sound.calls;
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "play " + w.Id(1) + " test_hit 0.50"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "play " + w.Id(2) + " test_hit 0.25"), 1);
  EXPECT_TRUE(w.source->IsPlaying());
  EXPECT_EQ(w.source->lastOneShot(), ClipRef{"test_hit"});
  // Another source never shares an id with this one.
  GameObject* other = w.e.scene()->CreateObject("Other");
  auto* s2 = other->AddComponent<AudioSource>();
  EXPECT_GE(std::abs(s2->sourceId() - w.source->sourceId()), AudioSource::kVoices);
}

TEST(AudioSource, SceneChangeSilencesTheOldScenesSources) {
  AudioWorld w(true);
  w.source->Play();
  w.source->PlayOneShot({"test_hit"});
  ASSERT_EQ(w.backend.sound.playing.size(), 2u);
  w.e.LoadSceneWith("next", [](Scene&, std::string&) { return true; });
  EXPECT_TRUE(w.backend.sound.playing.empty());
}

TEST(AudioSource, MasterVolumeReachesTheDeviceWhenItChanges) {
  AudioWorld w(true);
  auto masters = [&w] {
    const Lines& c = w.backend.sound.calls;
    return std::count_if(c.begin(), c.end(), [](const std::string& s) { return s.rfind("master ", 0) == 0; });
  };
  w.e.masterVolume = 0.25f;
  w.e.Step(1.0 / 30);
  EXPECT_EQ(w.backend.sound.calls.back(), "master 0.25");
  const auto sent = masters();
  w.e.Step(1.0 / 30);
  w.e.Step(1.0 / 30);
  EXPECT_EQ(masters(), sent) << "an unchanged volume is not sent again";
  w.e.masterVolume = 0;
  w.e.Step(1.0 / 30);
  EXPECT_EQ(w.backend.sound.calls.back(), "master 0.00");
}

TEST(UiBar, FractionIsClamped) {
  struct Case {
    float value, max, fraction;
  };
  for (Case c : {Case{0.5f, 2, 0.25f}, Case{3, 2, 1}, Case{-1, 2, 0}, Case{1, 0, 0}}) {
    Bar b;
    b.Value = c.value;
    b.MaxValue = c.max;
    EXPECT_FLOAT_EQ(b.Fraction(), c.fraction) << c.value << "/" << c.max;
  }
}

}  // namespace
}  // namespace vz
