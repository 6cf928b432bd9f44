// Components of the scenes that show the window backend at work: the demo
// scene "SdlDemo" (sprites, text in three scripts, a bar, buttons, sound, the
// screen effect) and the benchmark's play-like load "BenchLoad".
#include <cmath>
#include <cstdio>
#include <vector>

#include "examples/bench_load.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace vz {

// Turns its object at a steady rate.
class DemoSpin : public Component {
  VZ_COMPONENT(DemoSpin)
 public:
  float Speed = 45;  // degrees per second, counter-clockwise

  static void Describe(TypeBuilder<DemoSpin>& t) { t.Field("Speed", &DemoSpin::Speed); }
  void OnUpdate() override { gameObject->localRotation += Speed * engine().time.deltaTime; }
};
VZ_REGISTER(DemoSpin)

// Fills the bar on its object over `Seconds`, then starts again.
class DemoBarFill : public Component {
  VZ_COMPONENT(DemoBarFill)
 public:
  float Seconds = 4;

  static void Describe(TypeBuilder<DemoBarFill>& t) { t.Field("Seconds", &DemoBarFill::Seconds); }
  bool OnLoaded(std::string& error) override {
    if (!(Seconds > 0)) {
      error = "Seconds must be above 0";
      return false;
    }
    return true;
  }
  void OnUpdate() override {
    if (Bar* bar = gameObject->GetComponent<Bar>())
      bar->Value = bar->MaxValue * static_cast<float>(std::fmod(engine().time.time / Seconds, 1.0));
  }
};
VZ_REGISTER(DemoBarFill)

// Switches the screen effect of `Camera` and says which way it is on `State`.
class DemoEffectToggle : public Component {
  VZ_COMPONENT(DemoEffectToggle)
 public:
  vz::Camera* Camera = nullptr;
  Label* State = nullptr;

  static void Describe(TypeBuilder<DemoEffectToggle>& t) {
    t.Field("Camera", &DemoEffectToggle::Camera).Field("State", &DemoEffectToggle::State);
    t.Op("Toggle", &DemoEffectToggle::Toggle);
  }
  bool OnLoaded(std::string& error) override {
    if (!Camera) {
      error = "Camera must name the camera whose effect the button switches";
      return false;
    }
    return true;
  }
  void OnStart() override { Show(); }
  void Toggle() {
    Camera->ScreenEffect = !Camera->ScreenEffect;
    Show();
  }

 private:
  void Show() {
    if (State) State->Text = Camera->ScreenEffect ? "TV EFFECT: ON" : "TV EFFECT: OFF";
  }
};
VZ_REGISTER(DemoEffectToggle)

// Dims the image of its button while the pointer is held on it, so a press
// by mouse or finger shows at once.
class DemoPressTint : public Component {
  VZ_COMPONENT(DemoPressTint)
 public:
  Color Pressed{0.6f, 0.6f, 0.6f, 1};

  static void Describe(TypeBuilder<DemoPressTint>& t) { t.Field("Pressed", &DemoPressTint::Pressed); }
  void OnStart() override {
    if (Image* img = gameObject->GetComponent<Image>()) normal_ = img->Color;
  }
  void OnUpdate() override {
    Image* img = gameObject->GetComponent<Image>();
    Button* button = gameObject->GetComponent<Button>();
    if (!img || !button) return;
    const Input& in = engine().input;
    const bool on = in.held && button->Contains(in.position, ScreenShapeOf(engine()));
    img->Color = on ? normal_ * Pressed : normal_;
  }

 private:
  Color normal_;
};
VZ_REGISTER(DemoPressTint)

// Follows the pointer while it is held, so the trail on the same object
// draws the swipe; a new press starts a new trail.
class DemoPointerTrail : public Component {
  VZ_COMPONENT(DemoPointerTrail)
 public:
  vz::Camera* Camera = nullptr;

  static void Describe(TypeBuilder<DemoPointerTrail>& t) { t.Field("Camera", &DemoPointerTrail::Camera); }
  bool OnLoaded(std::string& error) override {
    if (!Camera) {
      error = "Camera must name the camera the pointer is seen through";
      return false;
    }
    return true;
  }
  void OnUpdate() override {
    const Input& in = engine().input;
    if (!in.held && !in.up) return;
    const Vec2 w = Camera->ScreenToWorld(in.position, ScreenSize(engine()));
    gameObject->SetWorldPosition({w.x, w.y, gameObject->WorldPosition().z});
    if (in.down)
      if (TrailRenderer* trail = gameObject->GetComponent<TrailRenderer>()) trail->Clear();
  }
};
VZ_REGISTER(DemoPointerTrail)

// Writes where the pointer is, in window pixels, on the label of its object.
class DemoPointerReadout : public Component {
  VZ_COMPONENT(DemoPointerReadout)
 public:
  static void Describe(TypeBuilder<DemoPointerReadout>&) {}
  void OnUpdate() override {
    Label* label = gameObject->GetComponent<Label>();
    if (!label) return;
    const Input& in = engine().input;
    char text[96];
    std::snprintf(text, sizeof text, "pointer %.0f, %.0f%s", in.position.x, in.position.y, in.held ? " (held)" : "");
    label->Text = text;
  }
};
VZ_REGISTER(DemoPointerReadout)

// The benchmark's load (examples/bench_load.h): makes the moving sprites under its
// own object, and the labels, bar and panels under `Canvas`, then moves them
// every frame on the game clock.
class BenchLoad : public Component {
  VZ_COMPONENT(BenchLoad)
 public:
  GameObject* Canvas = nullptr;

  static void Describe(TypeBuilder<BenchLoad>& t) { t.Field("Canvas", &BenchLoad::Canvas); }
  bool OnLoaded(std::string& error) override {
    if (!Canvas || !Canvas->GetComponent<vz::Canvas>()) {
      error = "Canvas must name an object with a Canvas";
      return false;
    }
    return true;
  }

  void OnCreate() override {
    Scene& s = scene();
    GameObject* bg = s.CreateObject("Background", gameObject);
    auto* bgr = bg->AddComponent<SpriteRenderer>();
    bgr->Sprite.name = bench::kBackground;
    bgr->SortingOrder = -10;
    for (int i = 0; i < bench::kSprites; ++i) {
      GameObject* o = s.CreateObject("Sprite" + std::to_string(i), gameObject);
      sprites_.push_back(o->AddComponent<SpriteRenderer>());
    }
    GameObject* head = s.CreateObject("Trail", gameObject);
    auto* trail = head->AddComponent<TrailRenderer>();
    trail->Time = bench::kTrailTime;
    trail->StartWidth = bench::kTrailWidth;
    trail->EndWidth = 0;
    trail->StartColor = {1, 1, 1, 0.9f};
    trail->EndColor = {0.6f, 0.8f, 1, 0};
    trail->SortingOrder = 10;
    trail_ = head;

    for (const bench::Panel& p : bench::kPanels) {
      GameObject* o = s.CreateObject("Panel", Canvas);
      o->localPosition = {p.x, p.y, 0};
      auto* img = o->AddComponent<Image>();
      img->Size = {p.w, p.h};
      img->Color = {0, 0, 0, 0.35f};
    }
    for (int i = 0; i < bench::kLabels; ++i) {
      GameObject* o = s.CreateObject("Label" + std::to_string(i), Canvas);
      float x, y;
      bench::LabelCentre(i, x, y);
      o->localPosition = {x, y, 0};
      auto* label = o->AddComponent<Label>();
      label->FontSize = bench::LabelSizeOf(i);
      label->Size = {340, 40};
      label->Color = {1, 0.95f, 0.8f, 1};
      labels_.push_back(label);
    }
    GameObject* b = s.CreateObject("Clock", Canvas);
    b->localPosition = {bench::kBarX, bench::kBarY, 0};
    bar_ = b->AddComponent<Bar>();
    bar_->Size = {bench::kBarW, bench::kBarH};
    bar_->FillColor = {1, 0.8f, 0.2f, 1};
    bar_->BackColor = {1, 1, 1, 0.25f};
    Pose(0);
  }

  void OnUpdate() override { Pose(engine().time.time); }

 private:
  void Pose(double t) {
    for (int i = 0; i < bench::kSprites; ++i) {
      const bench::Pose p = bench::SpritePoseAt(i, t);
      SpriteRenderer* r = sprites_[static_cast<size_t>(i)];
      GameObject* o = r->gameObject;
      o->localPosition = {p.x, p.y, 0};
      o->localRotation = p.rotation;
      o->localScale = {p.sx, p.sy, 1};
      r->SortingOrder = p.order;
      std::string name = bench::SpriteAt(i, t);
      if (name != r->Sprite.name) r->Sprite.name = std::move(name);
    }
    float x, y;
    bench::TrailHeadAt(t, x, y);
    trail_->localPosition = {x, y, 0};
    for (int i = 0; i < bench::kLabels; ++i) {
      Label* l = labels_[static_cast<size_t>(i)];
      if (i == 0 || l->Text.empty()) l->Text = bench::LabelTextAt(i, t);
    }
    bar_->Value = bench::BarFractionAt(t);
  }

  std::vector<SpriteRenderer*> sprites_;
  std::vector<Label*> labels_;
  GameObject* trail_ = nullptr;
  Bar* bar_ = nullptr;
};
VZ_REGISTER(BenchLoad)

}  // namespace vz
