#pragma once
// The user-interface model: canvases, labels, images, bars and buttons, with
// the pointer handling of buttons. Nothing here draws; the backend reads
// these components and draws them over the world.
//
// UI objects are descendants of an object carrying a Canvas. Their local
// positions are in reference pixels relative to their parent, with the
// canvas centre as origin and y up; sizes are in reference pixels too. The
// canvas maps its reference resolution onto the same letterboxed 16:9 view
// as the cameras, so on a 1920 x 1080 screen one reference pixel is one
// screen pixel. Every element is centred on its object.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object.h"
#include "platform/render.h"

namespace vz {

class Canvas : public Component {
  VZ_COMPONENT(Canvas)
 public:
  Vec2 ReferenceResolution{1920, 1080};
  int SortingOrder = 0;  // canvases draw, and take presses, in this order

  static void Describe(TypeBuilder<Canvas>& t) {
    t.Field("ReferenceResolution", &Canvas::ReferenceResolution).Field("SortingOrder", &Canvas::SortingOrder);
  }
  bool OnLoaded(std::string& error) override;

  // Screen pixels per reference pixel.
  float ScaleFor(Vec2 screenSize) const;
  Vec2 ScreenToCanvas(Vec2 screenPx, Vec2 screenSize) const;
  Vec2 CanvasToScreen(Vec2 canvas, Vec2 screenSize) const;
  Affine2D CanvasToScreenMatrix(Vec2 screenSize) const;
};

// The canvas an object belongs to: the nearest Canvas on it or above it.
Canvas* CanvasOf(const GameObject& obj);
// The object's transform in canvas units (reference pixels from the canvas
// centre, y up). The canvas object's own transform is not part of it.
Affine2D CanvasMatrix(const GameObject& obj);

class Label : public Component {
  VZ_COMPONENT(Label)
 public:
  std::string Text;  // UTF-8
  int FontSize = 40;
  vz::Color Color;
  std::string Align = "center";  // "left", "center" or "right"
  Vec2 Size{400, 100};           // the text box

  static void Describe(TypeBuilder<Label>& t) {
    t.Field("Text", &Label::Text)
        .Field("FontSize", &Label::FontSize)
        .Field("Color", &Label::Color)
        .Field("Align", &Label::Align)
        .Field("Size", &Label::Size);
  }
  bool OnLoaded(std::string& error) override;
};

class Image : public Component {
  VZ_COMPONENT(Image)
 public:
  SpriteRef Sprite;
  vz::Color Color;
  Vec2 Size{};  // (0,0): the sprite's own size

  static void Describe(TypeBuilder<Image>& t) {
    t.Field("Sprite", &Image::Sprite).Field("Color", &Image::Color).Field("Size", &Image::Size);
  }
  // In reference pixels.
  Vec2 DrawSize() const;
};

// A horizontal bar filled from the left by Value / MaxValue.
class Bar : public Component {
  VZ_COMPONENT(Bar)
 public:
  float MaxValue = 1;
  float Value = 0;
  vz::Color FillColor;
  vz::Color BackColor{1, 1, 1, 0.25f};
  SpriteRef Fill;
  SpriteRef Back;
  Vec2 Size{400, 40};

  static void Describe(TypeBuilder<Bar>& t) {
    t.Field("MaxValue", &Bar::MaxValue)
        .Field("Value", &Bar::Value)
        .Field("FillColor", &Bar::FillColor)
        .Field("BackColor", &Bar::BackColor)
        .Field("Fill", &Bar::Fill)
        .Field("Back", &Bar::Back)
        .Field("Size", &Bar::Size);
  }
  // Value / MaxValue clamped to 0..1 (0 when MaxValue is not above 0).
  float Fraction() const;
};

// One call a button makes when clicked: operation `op` of the first
// component of `target` that binds it. In a scene file:
//   {"target": "GM", "op": "Tutorial", "arg": 2}     ("arg" only when the op takes one)
struct ButtonCall {
  GameObject* target = nullptr;
  std::string op;
  OpArg arg;
};

template <>
struct FieldCodec<ButtonCall> {
  static bool Decode(const json& j, ButtonCall& out, FieldContext& ctx, std::string& err);
  static json Encode(const ButtonCall& v);
};

// Clicks when a touch goes down on it and comes up on it. It answers the
// finger that pressed it, so two fingers can hold two buttons at once, each
// clicking on its own release.
class Button : public Component {
  VZ_COMPONENT(Button)
 public:
  bool Interactable = true;
  Vec2 Size{};  // hit box in reference pixels; (0,0): the size of the object's Image
  std::vector<ButtonCall> OnClick;

  static void Describe(TypeBuilder<Button>& t) {
    t.Field("Interactable", &Button::Interactable).Field("Size", &Button::Size).Field("OnClick", &Button::OnClick);
    t.Op("Click", &Button::Click);
  }
  // Every call must name an operation its target binds, with a fitting argument.
  bool OnLoaded(std::string& error) override;

  // Traces the click, then runs the scene's calls in order and the code's
  // listeners.
  void Click();
  void AddListener(std::function<void()> f) { listeners_.push_back(std::move(f)); }

  Vec2 HitSize() const;
  // Whether a screen point lies in the hit box (its object may be rotated
  // or scaled). False outside any canvas.
  bool Contains(Vec2 screenPx, Vec2 screenSize) const;
  // Shown, enabled, and on an enabled canvas.
  bool Visible() const;

  void OnShow() override;
  void OnHide() override { pressTouch_ = 0; }
  void OnUpdate() override;

 private:
  friend struct ButtonDispatch;
  std::vector<std::function<void()>> listeners_;
  uint64_t seenFrame_ = 0;   // the pointer events of this frame have been handled
  uint64_t pressTouch_ = 0;  // the touch (Input's serial) that went down on this button, 0: none
};

// The visible button that takes a press at this screen point: highest
// canvas SortingOrder, then latest in tree order. Non-interactable buttons
// take presses too (and so shield what lies under them) but never click.
Button* TopmostButtonAt(Scene& scene, Vec2 screenPx, Vec2 screenSize);

// Scripted input: clicks the button on the object at `path`. False when the
// object has no button or the button is not interactable or not visible.
bool ClickButton(Scene& scene, std::string_view path);

// Enabled labels, images and bars on active objects under an enabled
// canvas, in drawing order: canvas SortingOrder, then tree order.
void CollectUiElements(Scene& scene, std::vector<Component*>& out);

}  // namespace vz
