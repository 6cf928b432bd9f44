/*
 * Implements the interface model: how canvases map to the screen, where anchored objects land,
 * which button a pointer event reaches and what a click runs. Screen points go through the canvas
 * scale and then back through the chain of local matrices and anchor placements into an object's
 * own space, where hit boxes are tested. The OnLoaded methods check authored fields, and Anchor's
 * also caches the parsed edge that placement later reads. Buttons share one pass over the pointer
 * events per frame, which collects clicks first and runs them after the last event. Backdrop and
 * ReparentInPlace change the object tree itself.
 */
#include "platform/ui.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics2d.h"
#include "platform/scene_order.h"
#include "platform/systems.h"
#include "platform/trace.h"

namespace vz {

VZ_REGISTER(Canvas)
VZ_REGISTER(Anchor)
VZ_REGISTER(Label)
VZ_REGISTER(Image)
VZ_REGISTER(Bar)
VZ_REGISTER(Button)
VZ_REGISTER(Backdrop)

void RegisterPlatformTypes() {
  // Scene files create these by name only; naming them here keeps their
  // registration linked in from the static library.
  BoxCollider2D::StaticType();
  Rigidbody2D::StaticType();
  SpriteRenderer::StaticType();
  TrailRenderer::StaticType();
  Camera::StaticType();
  Canvas::StaticType();
  Anchor::StaticType();
  Label::StaticType();
  Image::StaticType();
  Bar::StaticType();
  Button::StaticType();
  AudioSource::StaticType();
}

namespace {
// Looks at this object only and returns its first Canvas, even a disabled one. Callers that care
// about `enabled` test it themselves.
Canvas* CanvasOn(const GameObject& o) {
  for (auto& c : o.components())
    if (Canvas* cv = As<Canvas>(c.get())) return cv;
  return nullptr;
}

Anchor* AnchorOn(const GameObject& o) {
  for (auto& c : o.components())
    if (Anchor* a = As<Anchor>(c.get())) return a;
  return nullptr;
}
}  // namespace

ScreenShape ScreenShapeOf(const Engine& engine) {
  return {ScreenSize(engine), engine.backend ? engine.backend->SafeInsets() : SafeArea{}};
}

// ---- Canvas

bool Canvas::OnLoaded(std::string& error) {
  // Written as a negated test so that NaN is refused too, since every comparison with NaN is
  // false.
  if (!(ReferenceResolution.x > 0 && ReferenceResolution.y > 0)) {
    error = "ReferenceResolution must be above 0 on both axes";
    return false;
  }
  return true;
}

// The smaller of the two ratios wins, so the whole reference fits inside the viewport: 1920 x 1080
// in a viewport of 960 x 540 gives 0.5. A resolution that is not positive gives 0 instead of a
// division by zero, and callers take "not above 0" as "no usable scale".
float Canvas::ScaleFor(Vec2 screenSize) const {
  if (!(ReferenceResolution.x > 0 && ReferenceResolution.y > 0)) return 0;
  const Viewport v = ReferenceViewport(screenSize);
  return std::min(v.w / ReferenceResolution.x, v.h / ReferenceResolution.y);
}

Affine2D Canvas::CanvasToScreenMatrix(Vec2 screenSize) const {
  const Viewport v = ReferenceViewport(screenSize);
  const float s = ScaleFor(screenSize);
  // The negative y scale turns canvas y (up) into screen y (down), and the shift puts the canvas
  // origin at the viewport's middle. At scale 1 with a 1920 x 1080 viewport at (0, 0), canvas
  // (100, 200) lands on screen (1060, 340).
  return {s, 0, 0, -s, v.x + v.w * 0.5f, v.y + v.h * 0.5f};
}

Vec2 Canvas::CanvasToScreen(Vec2 canvas, Vec2 screenSize) const { return CanvasToScreenMatrix(screenSize).Apply(canvas); }

Vec2 Canvas::ScreenToCanvas(Vec2 screenPx, Vec2 screenSize) const {
  // A matrix with scale 0 has no inverse, so the canvas origin is returned instead.
  if (!(ScaleFor(screenSize) > 0)) return {};
  return CanvasToScreenMatrix(screenSize).Inverse().Apply(screenPx);
}

CanvasRect Canvas::ReferenceRect() const {
  const Vec2 h = ReferenceResolution * 0.5f;
  return {-h.x, -h.y, h.x, h.y};
}

// Half the screen divided by the scale: 2400 x 1080 pixels at scale 1 show -1200..1200 by
// -540..540. Without a usable scale it falls back to the reference rectangle.
CanvasRect Canvas::VisibleRect(Vec2 screenSize) const {
  const float s = ScaleFor(screenSize);
  if (!(s > 0)) return ReferenceRect();
  // The canvas centre is the screen's centre.
  const Vec2 h = screenSize * (0.5f / s);
  return {-h.x, -h.y, h.x, h.y};
}

// Starts from the visible rectangle and moves each edge inwards by its inset, turned from pixels
// into canvas units: 100 pixels at scale 0.5 take off 200 units. Negative insets count as 0, so
// the result never reaches beyond what is visible.
CanvasRect Canvas::SafeRect(const ScreenShape& screen) const {
  const float s = ScaleFor(screen.size);
  CanvasRect r = VisibleRect(screen.size);
  if (!(s > 0)) return r;
  // Insets are screen pixels, y down: the top inset lowers the top edge.
  const auto inset = [s](int px) { return std::max(0, px) / s; };
  r.left += inset(screen.safe.left);
  r.right -= inset(screen.safe.right);
  r.top -= inset(screen.safe.top);
  r.bottom += inset(screen.safe.bottom);
  // Insets that cross leave the edges in the wrong order; both then move to the midpoint, so left
  // 100 and right -50 become 25. The width is 0 but never negative.
  if (r.left > r.right) r.left = r.right = (r.left + r.right) * 0.5f;
  if (r.bottom > r.top) r.bottom = r.top = (r.bottom + r.top) * 0.5f;
  return r;
}

Canvas* CanvasOf(const GameObject& obj) {
  for (const GameObject* p = &obj; p; p = p->parent())
    if (Canvas* c = CanvasOn(*p)) return c;
  return nullptr;
}

// Climbs from the object to its canvas, putting each parent's matrix in front of what is gathered
// so far. An anchor's placement goes in after the object's own local matrix because it works in
// canvas units, the space right above an anchored object. The walk stops before the canvas object,
// so a canvas passed in itself gives the identity.
Affine2D CanvasMatrix(const GameObject& obj, const ScreenShape& screen) {
  Affine2D m;
  for (const GameObject* p = &obj; p && !CanvasOn(*p); p = p->parent()) {
    m = p->LocalMatrix() * m;
    if (const Anchor* a = AnchorOn(*p); a && a->enabled) m = a->PlacementOn(screen) * m;
  }
  return m;
}

Affine2D CanvasMatrix(const GameObject& obj) { return CanvasMatrix(obj, ScreenShapeOf(obj.scene().engine())); }

// ---- Anchor

namespace {
struct EdgeName {
  std::string_view name;
  Anchor::Sides sides;
};
using S = Anchor::Side;
// Sides are listed x first, then y; Low is left or bottom and High is right or top. The order here
// is also the order in which Anchor's error message lists the names.
constexpr EdgeName kEdges[] = {
    {"center", {S::Middle, S::Middle}},    {"left", {S::Low, S::Middle}},
    {"right", {S::High, S::Middle}},       {"top", {S::Middle, S::High}},
    {"bottom", {S::Middle, S::Low}},       {"top-left", {S::Low, S::High}},
    {"top-right", {S::High, S::High}},     {"bottom-left", {S::Low, S::Low}},
    {"bottom-right", {S::High, S::Low}},   {"stretch", {S::Stretch, S::Stretch}},
};

// Scale and shift on one axis: an object authored at canvas coordinate p
// on [refLo, refHi] goes to scale * p + shift.
struct AxisPlacement {
  float scale = 1, shift = 0;
};
// Takes one axis at a time. With a reference of -960..960 and a safe range of -1100..1200, Low
// shifts by -140, so an object at -900 moves to -1040 and stays 60 from its edge. High shifts by
// 240 and Middle by 50. Only Stretch uses the visible range and changes the scale.
AxisPlacement PlaceOnAxis(S side, float refLo, float refHi, float visLo, float visHi, float safeLo, float safeHi) {
  switch (side) {
    case S::Low: return {1, safeLo - refLo};
    case S::High: return {1, safeHi - refHi};
    case S::Middle: return {1, (safeLo + safeHi - refLo - refHi) * 0.5f};
    case S::Stretch: {
      const float ref = refHi - refLo;
      const float scale = ref > 0 ? (visHi - visLo) / ref : 1;
      // Scales about the reference's middle and puts that on the visible middle. A visible range
      // of -1200..1200 over a reference of -960..960 gives scale 1.25 and shift 0.
      return {scale, (visLo + visHi) * 0.5f - scale * (refLo + refHi) * 0.5f};
    }
  }
  return {};
}
}  // namespace

// The match is exact, case included. `out` is left untouched when the name is unknown.
bool Anchor::ParseEdge(std::string_view edge, Sides& out) {
  for (const EdgeName& e : kEdges)
    if (e.name == edge) {
      out = e.sides;
      return true;
    }
  return false;
}

// The parsed sides are kept in sides_, which is all that placement reads. Assigning Edge
// afterwards moves nothing until this runs again.
bool Anchor::OnLoaded(std::string& error) {
  if (!ParseEdge(Edge, sides_)) {
    std::string names;
    for (const EdgeName& e : kEdges) names += std::string(names.empty() ? "" : ", ") + "\"" + std::string(e.name) + "\"";
    error = "Edge: \"" + Edge + "\" is not an edge of the screen; use one of " + names;
    return false;
  }
  // Placement is computed in canvas units, so the parent's space has to be the canvas itself. For
  // an object deeper in the tree the message names the parent as the one to anchor.
  const GameObject* parent = gameObject->parent();
  if (!parent || !CanvasOn(*parent)) {
    error = "Edge: only an object right under a canvas object keeps to the screen's edges; \"" + gameObject->Path() +
            "\" is " + (parent && CanvasOf(*parent) ? "under \"" + parent->Path() + "\", anchor that instead" : "not under a canvas");
    return false;
  }
  return true;
}

Affine2D Anchor::Placement(Sides sides, const CanvasRect& ref, const CanvasRect& vis, const CanvasRect& safe) {
  const AxisPlacement x = PlaceOnAxis(sides.x, ref.left, ref.right, vis.left, vis.right, safe.left, safe.right);
  const AxisPlacement y = PlaceOnAxis(sides.y, ref.bottom, ref.top, vis.bottom, vis.top, safe.bottom, safe.top);
  return {x.scale, 0, 0, y.scale, x.shift, y.shift};
}

// Does not look at the anchor's own `enabled`; CanvasMatrix tests that before calling. The parent
// is looked up on each call, so an object moved away from its canvas gets the identity.
Affine2D Anchor::PlacementOn(const ScreenShape& screen) const {
  const Canvas* canvas = gameObject->parent() ? CanvasOn(*gameObject->parent()) : nullptr;
  if (!canvas) return {};
  return Placement(sides_, canvas->ReferenceRect(), canvas->VisibleRect(screen.size), canvas->SafeRect(screen));
}

// ---- Label, Image, Bar

bool Label::OnLoaded(std::string& error) {
  if (Align != "left" && Align != "center" && Align != "right") {
    error = "Align must be \"left\", \"center\" or \"right\", not \"" + Align + "\"";
    return false;
  }
  if (FontSize <= 0) {
    error = "FontSize must be above 0";
    return false;
  }
  return true;
}

// One non-zero axis is enough for Size to win: (200, 0) is returned as it stands, with no height
// taken from the sprite.
Vec2 Image::DrawSize() const {
  if (Size.x != 0 || Size.y != 0) return Size;
  return Sprite ? AssetCatalog::Get().SpriteSize(Sprite.name) : Vec2{};
}

Color Image::DrawColor(uint64_t frame) const {
  // pressedFrame_ starts at 0, so without the test for frame 0 an image that was never held would
  // match that frame and draw darkened.
  if (frame == 0 || pressedFrame_ != frame) return Color;
  return {Color.r * kPressedShade, Color.g * kPressedShade, Color.b * kPressedShade, Color.a};
}

float Bar::Fraction() const {
  if (!(MaxValue > 0)) return 0;
  const float f = Value / MaxValue;
  // std::clamp would pass NaN through, so it is caught first. 30 of 40 gives 0.75, and 50 of 40
  // gives 1.
  return std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, 1.0f);
}

// ---- Button calls

namespace {
// The words complete "takes ... argument" in Button::OnLoaded, which is why None yields "no".
const char* ArgKindName(ArgKind k) {
  switch (k) {
    case ArgKind::Int: return "an int";
    case ArgKind::Float: return "a number";
    case ArgKind::String: return "a text";
    case ArgKind::None: break;
  }
  return "no";
}
}  // namespace

// Fills a local call and moves it to `out` at the very end, so a failed decode leaves `out` as it
// was.
bool FieldCodec<ButtonCall>::Decode(const json& j, ButtonCall& out, FieldContext& ctx, std::string& err) {
  if (!j.is_object()) {
    err = "expected {\"target\": object path, \"op\": operation name, \"arg\": optional value}";
    return false;
  }
  ButtonCall call;
  for (auto it = j.begin(); it != j.end(); ++it) {
    // Unknown keys are errors, so a misspelt "arg" is reported instead of being silently dropped.
    if (it.key() != "target" && it.key() != "op" && it.key() != "arg") {
      err = "unknown key \"" + it.key() + "\" (a call has \"target\", \"op\" and \"arg\")";
      return false;
    }
  }
  // `j` is const, and reading a missing key of a const json with [] is undefined, so contains()
  // has to come first. The same holds for "op".
  if (!j.contains("target") || j["target"].is_null()) {
    err = "\"target\": an object path is required";
    return false;
  }
  if (!DecodeObjectPath(j["target"], call.target, ctx, err)) {
    err = "\"target\": " + err;
    return false;
  }
  if (!j.contains("op") || !j["op"].is_string() || j["op"].get<std::string>().empty()) {
    err = "\"op\": an operation name is required";
    return false;
  }
  call.op = j["op"].get<std::string>();
  if (j.contains("arg")) {
    const json& a = j["arg"];
    // The order of these tests matters. Integers that fit are taken first, then any other integer
    // is refused, so a large one is never quietly rounded into a float. Only numbers written as
    // non-integers reach the float branch.
    if (a.is_null()) call.arg = std::monostate{};
    else if (FitsInt(a)) call.arg = a.get<int>();
    else if (a.is_number_integer()) {
      err = "\"arg\": " + a.dump() + " is beyond an integer's range";
      return false;
    }
    else if (float f = 0; a.is_number() && !a.is_number_integer()) {
      if (!DecodeContentFloat(a, f, err)) {
        err = "\"arg\": " + err;
        return false;
      }
      call.arg = f;
    } else if (a.is_string()) call.arg = a.get<std::string>();
    else {
      err = "\"arg\": expected a number or a text";
      return false;
    }
  }
  out = std::move(call);
  return true;
}

// A call without an argument writes no "arg" key at all.
void FieldCodec<ButtonCall>::Encode(const ButtonCall& v, json& out) {
  json j = {{"target", ObjectPathOf(v.target)}, {"op", v.op}};
  if (auto* i = std::get_if<int>(&v.arg)) j["arg"] = *i;
  else if (auto* f = std::get_if<float>(&v.arg)) j["arg"] = *f;
  else if (auto* s = std::get_if<std::string>(&v.arg)) j["arg"] = *s;
  out = std::move(j);
}

bool Button::OnLoaded(std::string& error) {
  for (size_t i = 0; i < OnClick.size(); ++i) {
    const ButtonCall& c = OnClick[i];
    const std::string where = "OnClick entry " + std::to_string(i) + ": ";
    if (!c.target) {
      error = where + "no target object";
      return false;
    }
    // Takes the first component that binds the operation, in component order; its declared
    // argument kind is the one checked below.
    const OpInfo* op = nullptr;
    for (auto& comp : c.target->components())
      if ((op = comp->Type().FindOp(c.op))) break;
    if (!op) {
      error = where + "no component of \"" + c.target->Path() + "\" has the operation \"" + c.op + "\"";
      return false;
    }
    bool fits = false;
    switch (op->arg) {
      case ArgKind::None: fits = std::holds_alternative<std::monostate>(c.arg); break;
      case ArgKind::Int:
        // A float is accepted for an int operation when it is whole: 2.0 fits, 2.5 does not.
        if (std::holds_alternative<int>(c.arg)) fits = true;
        else if (auto* f = std::get_if<float>(&c.arg)) fits = std::floor(*f) == *f;
        break;
      case ArgKind::Float: fits = std::holds_alternative<int>(c.arg) || std::holds_alternative<float>(c.arg); break;
      case ArgKind::String: fits = std::holds_alternative<std::string>(c.arg); break;
    }
    if (!fits) {
      error = where + "\"" + c.op + "\" of \"" + c.target->Path() + "\" takes " + ArgKindName(op->arg) + " argument" +
              (op->arg == ArgKind::None ? "; remove \"arg\"" : "; give it as \"arg\"");
      return false;
    }
  }
  return true;
}

// Tests neither Interactable nor Visible; the callers in the pointer pass and ClickButton do that
// first. A target that is gone or lacks the operation is logged, and the remaining calls and
// listeners still run.
void Button::Click() {
  Trace("button", gameObject->Path());
  for (size_t i = 0; i < OnClick.size(); ++i) {
    // Copied because the operation may change OnClick while the call is in use.
    const ButtonCall c = OnClick[i];
    if (!c.target || c.target->destroyed()) {
      LogWarn("button " + gameObject->Path() + ": the target of call " + std::to_string(i) + " is gone");
      continue;
    }
    if (!CallOp(*c.target, c.op, c.arg))
      LogWarn("button " + gameObject->Path() + ": \"" + c.target->Path() + "\" has no operation \"" + c.op + "\"");
  }
  // Growing the vector during the loop would invalidate its iterators. A listener added during
  // this click is first heard on the next one.
  const auto listeners = listeners_;  // a listener may add more
  for (const auto& f : listeners) f();
}

// ---- Button pointer handling

Vec2 Button::HitSize() const {
  // Same rule as Image::DrawSize: one non-zero axis makes Size count. With no Size and no Image
  // the result is zero, which Contains treats as never hit.
  if (Size.x != 0 || Size.y != 0) return Size;
  if (const Image* img = gameObject->GetComponent<Image>()) return img->DrawSize();
  return {};
}

bool Button::Visible() const {
  if (!enabled || !gameObject->activeInHierarchy()) return false;
  // Only the nearest canvas counts: if it is disabled the button is not visible, even below
  // another canvas that is enabled.
  const Canvas* c = CanvasOf(*gameObject);
  return c && c->enabled;
}

// Takes the point from screen to canvas units, then through the inverse of the object's matrix
// into its own space, where the box is upright and centred on the origin. With a hit size of 200 x
// 80, local (100, -40) still hits, as the border is included, and (101, 0) misses. The absolute
// values let a negative size hit like a positive one.
bool Button::Contains(Vec2 screenPx, const ScreenShape& screen) const {
  const Canvas* canvas = CanvasOf(*gameObject);
  if (!canvas) return false;
  const Affine2D m = CanvasMatrix(*gameObject, screen);
  if (m.a * m.d - m.b * m.c == 0) return false;  // scaled to nothing
  const Vec2 local = m.Inverse().Apply(canvas->ScreenToCanvas(screenPx, screen.size));
  const Vec2 half = HitSize() * 0.5f;
  return std::abs(local.x) <= std::abs(half.x) && std::abs(local.y) <= std::abs(half.y) && half.x != 0 && half.y != 0;
}

void Button::OnShow() {
  // A button that appears during a frame takes part in the next frame's
  // pointer handling, not in this one's.
  seenFrame_ = engine().time.frameCount;
  pressTouch_ = 0;
}

struct ButtonDispatch {
  struct Item {
    Button* button;
    int canvasOrder;
    size_t index;
  };

  // Buttons that are not interactable are gathered as well, so that they can shield what lies
  // under them. `index` is the place among the active components and breaks ties within one
  // SortingOrder.
  static void Gather(Scene& scene, std::vector<Item>& out) {
    out.clear();
    const auto& all = scene.ActiveComponents();
    for (size_t i = 0; i < all.size(); ++i) {
      Button* b = As<Button>(all[i]);
      if (!b || !b->enabled) continue;
      const Canvas* c = CanvasOf(*b->gameObject);
      if (!c || !c->enabled) continue;
      out.push_back({b, c->SortingOrder, i});
    }
  }

  // A higher canvas order beats any index: order 1 at index 2 wins over order 0 at index 9. Within
  // one order the later index wins. Returns null when no button contains the point.
  static Button* Topmost(const std::vector<Item>& items, Vec2 p, const ScreenShape& screen) {
    const Item* best = nullptr;
    for (const Item& it : items) {
      if (!it.button->Contains(p, screen)) continue;
      if (!best || it.canvasOrder > best->canvasOrder || (it.canvasOrder == best->canvasOrder && it.index > best->index)) best = &it;
    }
    return best ? best->button : nullptr;
  }

  // Runs once per frame, from whichever button updates first. Its state
  // lives in the buttons themselves, so it belongs to their scene. The
  // frame's pointer events are taken in order: a down presses the topmost
  // button under it for that touch, and the touch's up clicks the button it
  // pressed if it is still over it. Each finger has its own touch, so two
  // buttons can be held at once, and a down and up inside one frame click.
  static void Run(Button& self) {
    Engine& e = self.engine();
    const uint64_t frame = e.time.frameCount;
    // The first button to update marks every gathered button with this frame, so their own calls
    // return here and no event is handled twice.
    if (self.seenFrame_ == frame) return;
    self.seenFrame_ = frame;
    const Input& in = e.input;
    const bool edges = std::any_of(in.events.begin(), in.events.end(),
                                   [](const PointerEvent& ev) { return ev.kind != PointerEvent::Kind::Move; });
    // With nothing but moves there is nothing to press or release; ShowHeld follows the moves of
    // held touches on its own.
    if (!edges) return;

    // Static so that its storage is reused from frame to frame; Gather clears and refills it
    // before use.
    static std::vector<Item> items;
    Gather(self.scene(), items);
    for (const Item& it : items) it.button->seenFrame_ = frame;
    const ScreenShape screen = ScreenShapeOf(e);
    // Clicks wait until all events are read, so every event is tested before any click's
    // operations can move, hide or disable buttons.
    std::vector<Button*> clicked;
    for (const PointerEvent& ev : in.events) {
      if (ev.kind == PointerEvent::Kind::Down) {
        if (Button* top = Topmost(items, ev.position, screen)) {
          // A second finger on the same button replaces the first, whose lift then no longer
          // matches. The press is recorded on a non-interactable button too, but does not click
          // it.
          top->pressTouch_ = ev.touch;
          if (top->ClickOnDown && top->Interactable) clicked.push_back(top);
        }
      } else if (ev.kind == PointerEvent::Kind::Up) {
        // A button that missed the touch's down (it was disabled then)
        // holds an older touch, which this up does not end.
        for (const Item& it : items) {
          Button* b = it.button;
          if (b->pressTouch_ != ev.touch) continue;
          // Cleared before the hit test, so a release outside the box ends the press without a
          // click. The release needs only Contains, not to be topmost again.
          b->pressTouch_ = 0;
          if (b->Interactable && !b->ClickOnDown && b->Contains(ev.position, screen)) clicked.push_back(b);
        }
      }
    }
    // A click may hide a button that another finger clicked in this frame.
    for (Button* b : clicked)
      if (b->Visible()) b->Click();
  }
};

void Button::OnUpdate() {
  // Has to come before the held check: it sets and clears pressTouch_, so a touch that ended in
  // this frame is no longer shown as held.
  ButtonDispatch::Run(*this);
  if (pressTouch_ != 0) ShowHeld();
}

void Button::ShowHeld() {
  // Only a held button gets here: the touch's own events of this frame say
  // whether it is still inside, and without any it stays where it was.
  Engine& e = engine();
  const ScreenShape screen = ScreenShapeOf(e);
  // The last matching event decides. The touch's Down counts here as well, so a new press
  // refreshes pressInside_ instead of relying on the previous touch's value.
  for (const PointerEvent& ev : e.input.events)
    if (ev.touch == pressTouch_ && ev.kind != PointerEvent::Kind::Up) pressInside_ = Contains(ev.position, screen);
  if (!Interactable || !pressInside_) return;
  if (Image* img = gameObject->GetComponent<Image>()) img->MarkPressed(e.time.frameCount);
}

// Uses the same gathering and ordering as real presses, with a list of its own so that the one Run
// reuses is not disturbed.
Button* TopmostButtonAt(Scene& scene, Vec2 screenPx, const ScreenShape& screen) {
  std::vector<ButtonDispatch::Item> items;
  ButtonDispatch::Gather(scene, items);
  return ButtonDispatch::Topmost(items, screenPx, screen);
}

// Skips the hit test and the stacking order, so a button covered by another one still clicks, and
// ClickOnDown makes no difference.
bool ClickButton(Scene& scene, std::string_view path) {
  GameObject* o = scene.Find(path);
  Button* b = o ? o->GetComponent<Button>() : nullptr;
  if (!b || !b->Interactable || !b->Visible()) return false;
  b->Click();
  return true;
}

void CollectUiElements(Scene& scene, std::vector<Component*>& out) {
  // The callback returns nullopt to leave a component out, or its canvas's order to sort it by.
  CollectInOrder(scene, out, [](Component* c) -> std::optional<int> {
    if (!As<Label>(c) && !As<Image>(c) && !As<Bar>(c)) return std::nullopt;
    if (!c->enabled) return std::nullopt;
    const Canvas* cv = CanvasOf(*c->gameObject);
    if (!cv || !cv->enabled) return std::nullopt;
    return cv->SortingOrder;
  });
}

// ---- Backdrop

bool Backdrop::OnLoaded(std::string& error) {
  if (!Dim) error = "Dim: no object given";
  else if (Dim == gameObject) error = "Dim: must be an object of its own, drawn before the screen";
  // Success is judged by `error` alone, so it must be empty on entry.
  return error.empty();
}

// Remembers only the objects it hid itself. One that was already inactive is not recorded and so
// stays hidden afterwards; one listed twice is recorded once, as it is inactive by the second
// look.
void Backdrop::OnShow() {
  if (Dim && !Dim->destroyed()) Dim->SetActive(true);
  hidden_.clear();
  for (GameObject* o : HideWhileShown)
    if (o && !o->destroyed() && o->activeSelf()) {
      o->SetActive(false);
      hidden_.push_back(o);
    }
}

void Backdrop::OnHide() {
  if (Dim && !Dim->destroyed()) Dim->SetActive(false);
  for (GameObject* o : hidden_)
    if (!o->destroyed()) o->SetActive(true);
  // Emptied so that a second hide without a show in between brings nothing back.
  hidden_.clear();
}

void ReparentInPlace(GameObject& obj, GameObject& parent) {
  // Must be read before SetParent, because the matrix is built by climbing through the current
  // parent.
  const Affine2D before = CanvasMatrix(obj);
  obj.SetParent(&parent, false);
  const Affine2D parentM = CanvasMatrix(parent);
  // Turns the old canvas position into the new parent's space: canvas (300, 100) under an
  // unrotated parent at (200, 50) with scale 2 becomes local (50, 25). Only x and y of the
  // position are corrected; the object's rotation and scale now combine with the new parent's. The
  // parent must not be scaled to zero, or its matrix has no inverse.
  const Vec2 at = parentM.Inverse().Apply({before.tx, before.ty});
  obj.localPosition.x = at.x;
  obj.localPosition.y = at.y;
}

}  // namespace vz
