#include "platform/ui.h"

#include <algorithm>
#include <cmath>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics2d.h"
#include "platform/scene_order.h"
#include "platform/systems.h"
#include "platform/trace.h"

namespace vz {

VZ_REGISTER(Canvas)
VZ_REGISTER(Label)
VZ_REGISTER(Image)
VZ_REGISTER(Bar)
VZ_REGISTER(Button)

void RegisterPlatformTypes() {
  // Scene files create these by name only; naming them here keeps their
  // registration linked in from the static library.
  BoxCollider2D::StaticType();
  Rigidbody2D::StaticType();
  SpriteRenderer::StaticType();
  TrailRenderer::StaticType();
  Camera::StaticType();
  Canvas::StaticType();
  Label::StaticType();
  Image::StaticType();
  Bar::StaticType();
  Button::StaticType();
  AudioSource::StaticType();
}

namespace {
Canvas* CanvasOn(const GameObject& o) {
  for (auto& c : o.components())
    if (Canvas* cv = As<Canvas>(c.get())) return cv;
  return nullptr;
}
}  // namespace

// ---- Canvas

bool Canvas::OnLoaded(std::string& error) {
  if (!(ReferenceResolution.x > 0 && ReferenceResolution.y > 0)) {
    error = "ReferenceResolution must be above 0 on both axes";
    return false;
  }
  return true;
}

float Canvas::ScaleFor(Vec2 screenSize) const {
  if (!(ReferenceResolution.x > 0 && ReferenceResolution.y > 0)) return 0;
  const Viewport v = LetterboxViewport(screenSize);
  return std::min(v.w / ReferenceResolution.x, v.h / ReferenceResolution.y);
}

Affine2D Canvas::CanvasToScreenMatrix(Vec2 screenSize) const {
  const Viewport v = LetterboxViewport(screenSize);
  const float s = ScaleFor(screenSize);
  return {s, 0, 0, -s, v.x + v.w * 0.5f, v.y + v.h * 0.5f};
}

Vec2 Canvas::CanvasToScreen(Vec2 canvas, Vec2 screenSize) const { return CanvasToScreenMatrix(screenSize).Apply(canvas); }

Vec2 Canvas::ScreenToCanvas(Vec2 screenPx, Vec2 screenSize) const {
  if (!(ScaleFor(screenSize) > 0)) return {};
  return CanvasToScreenMatrix(screenSize).Inverse().Apply(screenPx);
}

Canvas* CanvasOf(const GameObject& obj) {
  for (const GameObject* p = &obj; p; p = p->parent())
    if (Canvas* c = CanvasOn(*p)) return c;
  return nullptr;
}

Affine2D CanvasMatrix(const GameObject& obj) {
  Affine2D m;
  for (const GameObject* p = &obj; p && !CanvasOn(*p); p = p->parent()) m = p->LocalMatrix() * m;
  return m;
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

Vec2 Image::DrawSize() const {
  if (Size.x != 0 || Size.y != 0) return Size;
  return Sprite ? AssetCatalog::Get().SpriteSize(Sprite.name) : Vec2{};
}

float Bar::Fraction() const {
  if (!(MaxValue > 0)) return 0;
  const float f = Value / MaxValue;
  return std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, 1.0f);
}

// ---- Button calls

namespace {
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

bool FieldCodec<ButtonCall>::Decode(const json& j, ButtonCall& out, FieldContext& ctx, std::string& err) {
  if (!j.is_object()) {
    err = "expected {\"target\": object path, \"op\": operation name, \"arg\": optional value}";
    return false;
  }
  ButtonCall call;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() != "target" && it.key() != "op" && it.key() != "arg") {
      err = "unknown key \"" + it.key() + "\" (a call has \"target\", \"op\" and \"arg\")";
      return false;
    }
  }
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

json FieldCodec<ButtonCall>::Encode(const ButtonCall& v) {
  json j = {{"target", ObjectPathOf(v.target)}, {"op", v.op}};
  if (auto* i = std::get_if<int>(&v.arg)) j["arg"] = *i;
  else if (auto* f = std::get_if<float>(&v.arg)) j["arg"] = *f;
  else if (auto* s = std::get_if<std::string>(&v.arg)) j["arg"] = *s;
  return j;
}

bool Button::OnLoaded(std::string& error) {
  for (size_t i = 0; i < OnClick.size(); ++i) {
    const ButtonCall& c = OnClick[i];
    const std::string where = "OnClick entry " + std::to_string(i) + ": ";
    if (!c.target) {
      error = where + "no target object";
      return false;
    }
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

void Button::Click() {
  Trace("button", gameObject->Path());
  for (size_t i = 0; i < OnClick.size(); ++i) {
    const ButtonCall c = OnClick[i];
    if (!c.target || c.target->destroyed()) {
      LogWarn("button " + gameObject->Path() + ": the target of call " + std::to_string(i) + " is gone");
      continue;
    }
    if (!CallOp(*c.target, c.op, c.arg))
      LogWarn("button " + gameObject->Path() + ": \"" + c.target->Path() + "\" has no operation \"" + c.op + "\"");
  }
  const auto listeners = listeners_;  // a listener may add more
  for (const auto& f : listeners) f();
}

// ---- Button pointer handling

Vec2 Button::HitSize() const {
  if (Size.x != 0 || Size.y != 0) return Size;
  if (const Image* img = gameObject->GetComponent<Image>()) return img->DrawSize();
  return {};
}

bool Button::Visible() const {
  if (!enabled || !gameObject->activeInHierarchy()) return false;
  const Canvas* c = CanvasOf(*gameObject);
  return c && c->enabled;
}

bool Button::Contains(Vec2 screenPx, Vec2 screenSize) const {
  const Canvas* canvas = CanvasOf(*gameObject);
  if (!canvas) return false;
  const Affine2D m = CanvasMatrix(*gameObject);
  if (m.a * m.d - m.b * m.c == 0) return false;  // scaled to nothing
  const Vec2 local = m.Inverse().Apply(canvas->ScreenToCanvas(screenPx, screenSize));
  const Vec2 half = HitSize() * 0.5f;
  return std::abs(local.x) <= std::abs(half.x) && std::abs(local.y) <= std::abs(half.y) && half.x != 0 && half.y != 0;
}

void Button::OnShow() {
  // A button that appears during a frame takes part in the next frame's
  // pointer handling, not in this one's.
  seenFrame_ = engine().time.frameCount;
  pressedAt_ = 0;
}

struct ButtonDispatch {
  struct Item {
    Button* button;
    int canvasOrder;
    size_t index;
  };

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

  static Button* Topmost(const std::vector<Item>& items, Vec2 p, Vec2 screen) {
    const Item* best = nullptr;
    for (const Item& it : items) {
      if (!it.button->Contains(p, screen)) continue;
      if (!best || it.canvasOrder > best->canvasOrder || (it.canvasOrder == best->canvasOrder && it.index > best->index)) best = &it;
    }
    return best ? best->button : nullptr;
  }

  // Runs once per frame, from whichever button updates first. Its state
  // lives in the buttons themselves, so it belongs to their scene.
  static void Run(Button& self) {
    Engine& e = self.engine();
    const uint64_t frame = e.time.frameCount;
    if (self.seenFrame_ == frame) return;
    self.seenFrame_ = frame;
    const Input& in = e.input;
    if (!in.down && !in.up) return;

    static std::vector<Item> items;
    Gather(self.scene(), items);
    for (const Item& it : items) it.button->seenFrame_ = frame;
    const Vec2 screen = ScreenSize(e);
    if (in.down) {
      for (const Item& it : items) it.button->downFrame_ = frame;
      if (Button* top = Topmost(items, in.position, screen)) top->pressedAt_ = frame;
    }
    if (!in.up) return;
    // Only the press that went down last counts; a button that missed that
    // press (it was disabled) still holds an older one.
    uint64_t lastDown = 0;
    for (const Item& it : items) lastDown = std::max(lastDown, it.button->downFrame_);
    Button* clicked = nullptr;
    for (const Item& it : items) {
      Button* b = it.button;
      if (b->pressedAt_ != 0 && b->pressedAt_ == lastDown && b->Interactable && b->Contains(in.position, screen)) clicked = b;
      b->pressedAt_ = 0;
    }
    if (clicked) clicked->Click();
  }
};

void Button::OnUpdate() { ButtonDispatch::Run(*this); }

Button* TopmostButtonAt(Scene& scene, Vec2 screenPx, Vec2 screenSize) {
  std::vector<ButtonDispatch::Item> items;
  ButtonDispatch::Gather(scene, items);
  return ButtonDispatch::Topmost(items, screenPx, screenSize);
}

bool ClickButton(Scene& scene, std::string_view path) {
  GameObject* o = scene.Find(path);
  Button* b = o ? o->GetComponent<Button>() : nullptr;
  if (!b || !b->Interactable || !b->Visible()) return false;
  b->Click();
  return true;
}

void CollectUiElements(Scene& scene, std::vector<Component*>& out) {
  CollectInOrder(scene, out, [](Component* c) -> std::optional<int> {
    if (!As<Label>(c) && !As<Image>(c) && !As<Bar>(c)) return std::nullopt;
    if (!c->enabled) return std::nullopt;
    const Canvas* cv = CanvasOf(*c->gameObject);
    if (!cv || !cv->enabled) return std::nullopt;
    return cv->SortingOrder;
  });
}

}  // namespace vz
