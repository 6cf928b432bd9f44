// The UI and render models: buttons click only on a press that goes down
// and comes up on them, the topmost takes the press, the pointer maps
// through the reference view on any screen shape, anchored HUD objects keep
// to the edges of the safe area; cameras map world and screen both ways;
// trails age in real time.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "../support/fake_backend.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/trace.h"
#include "platform/ui.h"

namespace vz {
namespace {

using Lines = std::vector<std::string>;
using test::FakeBackend;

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

  explicit UiWorld(int w = 1920, int h = 1080, SafeArea safe = {}) {
    backend.w = w;
    backend.h = h;
    backend.safe = safe;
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

// One finger event of a scripted frame, and feeding a frame's events.
struct FingerEvent {
  PointerEvent::Kind kind;
  FingerId finger;
  Vec2 at;
};

void Feed(Input& input, const std::vector<FingerEvent>& events) {
  for (const FingerEvent& ev : events) {
    if (ev.kind == PointerEvent::Kind::Down) input.FingerDown(ev.finger, ev.at);
    else if (ev.kind == PointerEvent::Kind::Move) input.FingerMove(ev.finger, ev.at);
    else input.FingerUp(ev.finger, ev.at);
  }
}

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

TEST(UiButton, EachTouchClicksTheButtonItPressedEvenInsideOneFrame) {
  // A spans x 560..760 and B x 1160..1360 on screen, both y 490..590.
  using K = PointerEvent::Kind;
  const Vec2 a{660, 540}, b{1260, 540}, nowhere{960, 900};
  struct Case {
    const char* what;
    std::vector<std::vector<FingerEvent>> frames;  // the pointer events of each frame
    std::vector<Lines> clicks;            // what each frame clicked
  };
  const Case cases[] = {
      {"two fingers press two buttons in one frame, each clicks on its own release",
       {{{K::Down, 1, a}, {K::Down, 2, b}}, {{K::Up, 2, b}}, {{K::Up, 1, a}}},
       {{}, {"Hit 2"}, {"Hit 1"}}},
      {"two fingers tap two buttons inside one frame",
       {{{K::Down, 1, a}, {K::Down, 2, b}, {K::Up, 2, b}, {K::Up, 1, a}}},
       {{"Hit 2", "Hit 1"}}},
      {"a tap, then a press held elsewhere, inside one frame",
       {{{K::Down, 0, a}, {K::Up, 0, a}, {K::Down, 0, b}}, {{K::Up, 0, b}}},
       {{"Hit 1"}, {"Hit 2"}}},
      {"two taps of one finger inside one frame",
       {{{K::Down, 0, a}, {K::Up, 0, a}, {K::Down, 0, b}, {K::Up, 0, b}}},
       {{"Hit 1", "Hit 2"}}},
      {"a press that lifts off its button and comes back clicks",
       {{{K::Down, 0, a}, {K::Move, 0, nowhere}, {K::Move, 0, a}, {K::Up, 0, a}}},
       {{"Hit 1"}}},
      {"another finger lifting on a held button does not click it",
       {{{K::Down, 1, a}, {K::Down, 2, nowhere}}, {{K::Move, 2, a}, {K::Up, 2, a}}, {{K::Up, 1, a}}},
       {{}, {}, {"Hit 1"}}},
      {"a finger that slides onto a button held by another clicks neither",
       {{{K::Down, 1, a}, {K::Down, 2, b}}, {{K::Move, 1, b}, {K::Up, 1, b}}, {{K::Up, 2, b}}},
       {{}, {}, {"Hit 2"}}},
      {"a later touch on a button takes it over from the earlier one",
       {{{K::Down, 1, a}, {K::Down, 2, a}}, {{K::Up, 1, a}}, {{K::Up, 2, a}}},
       {{}, {}, {"Hit 1"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UiWorld w;
    w.AddButton("A", {-300, 0}, {200, 100}, 1);
    w.AddButton("B", {300, 0}, {200, 100}, 2);
    w.Frame();
    ASSERT_EQ(c.frames.size(), c.clicks.size());
    for (size_t f = 0; f < c.frames.size(); ++f) {
      Feed(w.e.input, c.frames[f]);
      w.Frame();
      EXPECT_EQ(w.Take(), c.clicks[f]) << "frame " << f;
    }
  }
}

TEST(UiButton, AHeldButtonDarkensItsImageUntilTheTouchLiftsOrLeaves) {
  // A (interactable) spans x 560..760 and N (not interactable) x 1160..1360
  // on screen, both y 490..590; each has an image of its own.
  using K = PointerEvent::Kind;
  const Vec2 a{660, 540}, n{1260, 540}, off{960, 900};
  struct Case {
    const char* what;
    std::vector<std::vector<FingerEvent>> frames;  // the pointer events of each frame
    std::string dark;                     // after each frame: 'A' when A draws darkened, '-' when not
  };
  const Case cases[] = {
      {"held without moving, then lifted", {{{K::Down, 0, a}}, {}, {{K::Up, 0, a}}}, "AA-"},
      {"dragged off, back on, off again", {{{K::Down, 0, a}}, {{K::Move, 0, off}}, {{K::Move, 0, a}}, {{K::Move, 0, off}}},
       "A-A-"},
      {"lifted off the button", {{{K::Down, 0, a}}, {{K::Move, 0, off}, {K::Up, 0, off}}, {}}, "A--"},
      {"another finger moving elsewhere changes nothing",
       {{{K::Down, 1, a}, {K::Down, 2, off}}, {{K::Move, 2, n}}, {{K::Up, 2, n}}, {{K::Up, 1, a}}}, "AAA-"},
      {"a touch that went down elsewhere and slides on", {{{K::Down, 0, off}}, {{K::Move, 0, a}}}, "--"},
      {"a non-interactable button never darkens", {{{K::Down, 0, n}}, {}, {{K::Up, 0, n}}}, "---"},
  };
  const Color tint{0.5f, 1, 0.25f, 0.8f};
  const Color pressed{0.5f * 0.82f, 0.82f, 0.25f * 0.82f, 0.8f};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UiWorld w;
    Image* imgA = w.AddButton("A", {-300, 0}, {200, 100}, 1)->gameObject->AddComponent<Image>();
    Button* bn = w.AddButton("N", {300, 0}, {200, 100}, 2);
    bn->Interactable = false;
    Image* imgN = bn->gameObject->AddComponent<Image>();
    imgA->Color = imgN->Color = tint;
    w.Frame();
    ASSERT_EQ(c.frames.size(), c.dark.size());
    for (size_t f = 0; f < c.frames.size(); ++f) {
      Feed(w.e.input, c.frames[f]);
      w.Frame();
      const uint64_t frame = w.e.time.frameCount;
      EXPECT_EQ(imgA->DrawColor(frame), c.dark[f] == 'A' ? pressed : tint) << "frame " << f;
      EXPECT_EQ(imgN->DrawColor(frame), tint) << "frame " << f;
      EXPECT_EQ(imgA->Color, tint);  // the authored colour is never touched
    }
  }
  {  // hidden while held: normal at once, and still normal when shown again under the same finger
    UiWorld w;
    Image* img = w.AddButton("A", {-300, 0}, {200, 100}, 1)->gameObject->AddComponent<Image>();
    w.Frame();
    w.e.input.FingerDown(0, a);
    w.Frame();
    EXPECT_EQ(img->DrawColor(w.e.time.frameCount), (Color{0.82f, 0.82f, 0.82f, 1}));
    img->gameObject->SetActive(false);
    w.Frame();
    img->gameObject->SetActive(true);
    w.Frame();
    EXPECT_EQ(img->DrawColor(w.e.time.frameCount), Color{});
  }
  {  // the button switched off while held: its image, still shown, draws normal at once
    UiWorld w;
    Button* b = w.AddButton("A", {-300, 0}, {200, 100}, 1);
    Image* img = b->gameObject->AddComponent<Image>();
    w.Frame();
    w.e.input.FingerDown(0, a);
    w.Frame();
    EXPECT_NE(img->DrawColor(w.e.time.frameCount), Color{});
    b->enabled = false;
    w.Frame();
    EXPECT_EQ(img->DrawColor(w.e.time.frameCount), Color{});
  }
}

TEST(UiInput, ThePrimaryPointerIsTheFirstFingerDownUntilItLifts) {
  // Every touch is an event; the primary pointer follows one finger only.
  using K = PointerEvent::Kind;
  Input in;
  in.FingerDown(4, {10, 10});
  in.FingerDown(5, {50, 50});  // a second finger: an event, not the pointer
  in.FingerMove(5, {60, 60});
  in.FingerMove(4, {20, 10});
  in.FingerDown(4, {99, 99});  // already down: dropped
  EXPECT_TRUE(in.held && in.down && !in.up);
  EXPECT_EQ(in.position.x, 20);
  ASSERT_EQ(in.events.size(), 4u);
  EXPECT_EQ(in.events[1].kind, K::Down);
  EXPECT_EQ(in.events[1].finger, 5);
  EXPECT_NE(in.events[1].touch, in.events[0].touch);
  EXPECT_EQ(in.events[3].touch, in.events[0].touch) << "a move belongs to its finger's touch";

  in.BeginFrame();
  in.FingerUp(4, {30, 10});
  EXPECT_TRUE(!in.held && in.up);
  EXPECT_EQ(in.position.x, 30);
  in.FingerMove(5, {70, 70});
  EXPECT_EQ(in.position.x, 30) << "the pointer does not pass to a finger still down";
  in.FingerUp(7, {1, 1});  // never went down: dropped
  EXPECT_EQ(in.events.size(), 2u);

  in.BeginFrame();
  in.FingerUp(5, {70, 70});
  EXPECT_FALSE(in.up) << "not the pointer's finger";
  in.FingerDown(5, {80, 80});
  EXPECT_TRUE(in.held && in.down);
  EXPECT_EQ(in.position.x, 80) << "with no finger down, the next one is the pointer";
  EXPECT_GT(in.events.back().touch, in.events.front().touch) << "the same finger again is a new touch";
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

TEST(UiButton, PointerMapsThroughTheReferenceViewOnEveryScreenShape) {
  // Where canvas point (600, -300) lands on each screen, worked out by hand.
  struct Case {
    int w, h;
    Vec2 screen;
    float scale;  // screen pixels per canvas unit
  };
  const Case cases[] = {
      {1920, 1080, {1560, 840}, 1},             // the reference screen
      {1280, 720, {1040, 560}, 2.0f / 3},       // smaller 16:9
      {2400, 1080, {1800, 840}, 1},             // wider: 240 px more on each side
      {1440, 1080, {1170, 765}, 0.75f},         // 4:3: 135 px more above and below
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

// Where the HUD goes on the screens phones and tablets have, worked out by
// hand: the camera shows the reference view and more along the longer side;
// objects anchored to edges keep their authored distance from the edges of
// the safe area, the rest keep theirs from the centre; a stretched overlay
// covers the whole screen, notch included.
TEST(UiAnchor, CanvasAndCameraMapEveryScreenShapeAndSafeArea) {
  struct Case {
    const char* what;
    int w, h;
    SafeArea safe;
    Vec2 view;            // world units the camera shows (orthographic size 2.16)
    Vec2 topLeft;         // screen point of canvas (-760, 470) anchored top-left
    Vec2 top;             // of (0, 470) anchored top
    Vec2 bottomRight;     // of (860, -470) anchored bottom-right
    Vec2 free;            // of (300, -200), not anchored
    Vec2 stretchLow, stretchHigh;  // corners of a stretched 1920 x 1080 box
  };
  const float k = 2048.0f / 1920;  // the tablet's screen pixels per canvas unit
  const Case cases[] = {
      {"reference", 1920, 1080, {}, {7.68f, 4.32f}, {200, 70}, {960, 70}, {1820, 1010}, {1260, 740}, {0, 0}, {1920, 1080}},
      {"20:9 phone", 2400, 1080, {}, {9.6f, 4.32f}, {200, 70}, {1200, 70}, {2300, 1010}, {1500, 740}, {0, 0}, {2400, 1080}},
      {"4:3 tablet", 2048, 1536, {}, {7.68f, 5.76f}, {200 * k, 70 * k}, {1024, 70 * k}, {2048 - 100 * k, 1536 - 70 * k},
       {1024 + 300 * k, 768 + 200 * k}, {0, 0}, {2048, 1536}},
      // A notch of 120 px on the left, a home bar of 60 px at the bottom.
      {"20:9 notched", 2400, 1080, {120, 0, 0, 60}, {9.6f, 4.32f}, {320, 70}, {1260, 70}, {2300, 950}, {1500, 740},
       {0, 0}, {2400, 1080}},
      // Insets that overlap (from 1500 px and up to 920 px) leave nothing
      // across: both edges meet at x 1210, between the two.
      {"all notch", 1920, 1080, {1500, 0, 1000, 0}, {7.68f, 4.32f}, {1210 + 200, 70}, {1210, 70}, {1210 - 100, 1010},
       {1260, 740}, {0, 0}, {1920, 1080}},
  };
  AssetCatalog::Get().AddSprite("test/ui_full_art", {1920, 1080});
  for (const Case& c : cases) {
    UiWorld w(c.w, c.h, c.safe);
    auto place = [&](const char* name, Vec2 at, const char* edge) {
      GameObject* o = w.scene().CreateObject(name, w.canvas);
      o->localPosition = {at.x, at.y, 0};
      if (edge) {
        auto* a = o->AddComponent<Anchor>();
        a->Edge = edge;
        std::string err;
        EXPECT_TRUE(a->OnLoaded(err)) << err;
      }
      return o;
    };
    GameObject* tl = place("TL", {-760, 470}, "top-left");
    GameObject* top = place("Top", {0, 470}, "top");
    GameObject* br = place("BR", {860, -470}, "bottom-right");
    GameObject* free = place("Free", {300, -200}, nullptr);
    GameObject* full = place("Full", {0, 0}, "stretch");
    full->AddComponent<Image>()->Sprite = {"test/ui_full_art"};
    Camera* cam = w.scene().CreateObject("Cam")->AddComponent<Camera>();
    w.Frame();

    const Canvas& canvas = *w.canvas->GetComponent<Canvas>();
    const Vec2 size{static_cast<float>(c.w), static_cast<float>(c.h)};
    const auto screenOf = [&](GameObject* o, Vec2 local = {}) {
      return canvas.CanvasToScreen(CanvasMatrix(*o).Apply(local), size);
    };
    const auto expectAt = [&](Vec2 got, Vec2 want, const char* which) {
      EXPECT_NEAR(got.x, want.x, 0.05f) << c.what << ": " << which;
      EXPECT_NEAR(got.y, want.y, 0.05f) << c.what << ": " << which;
    };
    expectAt(cam->ViewSize(size), c.view, "camera view");
    expectAt(screenOf(tl), c.topLeft, "top-left");
    expectAt(screenOf(top), c.top, "top");
    expectAt(screenOf(br), c.bottomRight, "bottom-right");
    expectAt(screenOf(free), c.free, "not anchored");
    expectAt(screenOf(full, {-960, 540}), c.stretchLow, "stretched, top-left corner");
    expectAt(screenOf(full, {960, -540}), c.stretchHigh, "stretched, bottom-right corner");
    // The explicit screen and the engine's give the same placement.
    const Affine2D a = CanvasMatrix(*br), b = CanvasMatrix(*br, ScreenShape{size, c.safe});
    EXPECT_EQ(std::tie(a.tx, a.ty), std::tie(b.tx, b.ty)) << c.what;
  }
}

TEST(UiAnchor, AButtonsHitBoxFollowsItsAnchor) {
  // A 110 px pause button authored at (860, -470), kept to the bottom-right
  // corner on a 20:9 phone with a 60 px home bar: drawn at (2300, 950).
  UiWorld w(2400, 1080, {0, 0, 0, 60});
  Button* b = w.AddButton("Pause", {860, -470}, {110, 110}, 7);
  auto* a = b->gameObject->AddComponent<Anchor>();
  a->Edge = "bottom-right";
  std::string err;
  ASSERT_TRUE(a->OnLoaded(err)) << err;
  w.Frame();
  const Canvas& canvas = *w.canvas->GetComponent<Canvas>();
  const Vec2 drawn = canvas.CanvasToScreen(CanvasMatrix(*b->gameObject).Apply({0, 0}), {2400, 1080});
  EXPECT_NEAR(drawn.x, 2300, 1e-3);
  EXPECT_NEAR(drawn.y, 950, 1e-3);
  const struct {
    Vec2 at;
    bool clicks;
  } taps[] = {
      {{2300, 950}, true},         // where it is drawn
      {{2300 + 50, 950 + 50}, true},   // inside its corner
      {{2300 + 60, 950}, false},   // just right of it
      {{2300, 950 + 60}, false},   // just below it, on the home bar
      {{1200 + 860, 540 + 470}, false},  // where it would be without its anchor
  };
  for (const auto& t : taps) {
    w.Tap(t.at, t.at);
    EXPECT_EQ(w.Take(), t.clicks ? Lines{"Hit 7"} : Lines{}) << t.at.x << "," << t.at.y;
    EXPECT_EQ(TopmostButtonAt(w.scene(), t.at, ScreenShapeOf(w.e)) == b, t.clicks) << t.at.x << "," << t.at.y;
  }
  // The anchor switched off: the button is back where it was authored.
  a->enabled = false;
  w.Tap({2060, 1010}, {2060, 1010});
  EXPECT_EQ(w.Take(), Lines{"Hit 7"});
}

TEST(UiAnchor, ABadEdgeOrPlaceIsRefusedAtLoad) {
  struct Case {
    const char* edge;
    bool underCanvas, nested;
    const char* error;  // empty: loads
  };
  const Case cases[] = {
      {"bottom-right", true, false, ""},
      {"stretch", true, false, ""},
      {"Top-Left", true, false, "Edge: \"Top-Left\" is not an edge of the screen; use one of \"center\""},
      {"", true, false, "Edge: \"\" is not an edge"},
      {"left", true, true, "under \"Canvas/Panel\", anchor that instead"},
      {"left", false, false, "is not under a canvas"},
  };
  for (const Case& c : cases) {
    UiWorld w;
    GameObject* parent = c.underCanvas ? (c.nested ? w.scene().CreateObject("Panel", w.canvas) : w.canvas) : w.gm;
    auto* a = w.scene().CreateObject("HUD", parent)->AddComponent<Anchor>();
    a->Edge = c.edge;
    std::string err;
    const bool ok = a->OnLoaded(err);
    if (*c.error == 0) {
      EXPECT_TRUE(ok) << c.edge << ": " << err;
    } else {
      EXPECT_FALSE(ok) << c.edge;
      EXPECT_NE(err.find(c.error), std::string::npos) << c.edge << ": " << err;
    }
  }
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

TEST(UiCamera, WorldAndScreenMapBothWaysThroughTheReferenceView) {
  struct Case {
    int w, h;
    Vec2 screenOfOneUnitUpRight;  // world camera centre + (1, 1)
  };
  const Case cases[] = {
      {1920, 1080, {1210, 290}},                // 250 px a unit
      {1280, 720, {640 + 500.0f / 3, 360 - 500.0f / 3}},
      {2400, 1080, {1450, 290}},                // more world left and right
      {1440, 1080, {720 + 187.5f, 540 - 187.5f}},  // more world above and below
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

namespace vz {
namespace {

// The gold counter, kept to the top-left corner of a notched 20:9 phone,
// moves under an end screen and stays where the player saw it (under the
// screen its anchor no longer applies).
TEST(UiAnchor, AnObjectMovedUnderAScreenInPlaceStaysWhereItWasDrawn) {
  UiWorld w(2340, 1080, {120, 0, 0, 60});
  GameObject* gold = w.scene().CreateObject("Gold", w.canvas);
  gold->localPosition = {-840, 390, 0};
  auto* a = gold->AddComponent<Anchor>();
  a->Edge = "top-left";
  std::string err;
  ASSERT_TRUE(a->OnLoaded(err)) << err;
  GameObject* screen = w.scene().CreateObject("EndScreen", w.canvas);
  screen->localPosition = {0, -20, 0};
  w.Frame();
  const Canvas& canvas = *w.canvas->GetComponent<Canvas>();
  const Vec2 size{2340, 1080};
  const Vec2 before = canvas.CanvasToScreen(CanvasMatrix(*gold).Apply({0, 0}), size);
  ReparentInPlace(*gold, *screen);
  w.Frame();
  EXPECT_EQ(gold->parent(), screen);
  const Vec2 after = canvas.CanvasToScreen(CanvasMatrix(*gold).Apply({0, 0}), size);
  EXPECT_NEAR(after.x, before.x, 1e-3);
  EXPECT_NEAR(after.y, before.y, 1e-3);
  // Where the anchor put it: 120 px inside the notch's edge (a plain move
  // under the screen would have put it back at its authored 330).
  EXPECT_NEAR(before.x, 120 + 120, 1e-3);
}

// A modal screen's backdrop: its dim comes and goes with it, and the HUD it
// replaces is hidden meanwhile and brought back after, but only what was
// showing.
TEST(UiBackdrop, TheDimAndTheHiddenHudFollowTheScreen) {
  UiWorld w(1920, 1080, {});
  GameObject* dim = w.scene().CreateObject("Dim", w.canvas);
  GameObject* stars = w.scene().CreateObject("Stars", w.canvas);
  GameObject* banner = w.scene().CreateObject("Banner", w.canvas);
  banner->SetActive(false);
  dim->SetActive(false);
  GameObject* screen = w.scene().CreateObject("GameOver", w.canvas);
  screen->SetActive(false);
  auto* b = screen->AddComponent<Backdrop>();
  b->Dim = dim;
  b->HideWhileShown = {stars, banner};
  std::string err;
  ASSERT_TRUE(b->OnLoaded(err)) << err;
  w.Frame();
  screen->SetActive(true);
  w.Frame();
  EXPECT_TRUE(dim->activeSelf());
  EXPECT_FALSE(stars->activeSelf()) << "the HUD's stars stayed lit under the end screen";
  EXPECT_FALSE(banner->activeSelf());
  screen->SetActive(false);
  w.Frame();
  EXPECT_FALSE(dim->activeSelf());
  EXPECT_TRUE(stars->activeSelf());
  EXPECT_FALSE(banner->activeSelf()) << "it was hidden before the screen came";
  Backdrop alone;
  EXPECT_FALSE(alone.OnLoaded(err));
  EXPECT_EQ(err, "Dim: no object given");
}

}  // namespace
}  // namespace vz
