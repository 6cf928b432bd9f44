#pragma once
// The user-interface model: canvases, labels, images, bars and buttons, with
// the pointer handling of buttons. Nothing here draws; the backend reads
// these components and draws them over the world.
//
// UI objects are descendants of an object carrying a Canvas. Their local
// positions are in reference pixels relative to their parent, with the
// canvas centre as origin and y up; sizes are in reference pixels too. The
// canvas scales its reference resolution as the cameras scale the reference
// view (platform/render.h), so on a 1920 x 1080 screen one reference pixel
// is one screen pixel, and on any other shape the canvas shows more than
// its reference along the screen's longer side. Objects stay where they are
// relative to the centre unless an Anchor keeps them at the screen's edges.
// Every element is centred on its object.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/object.h"
#include "platform/render.h"

namespace vz {

// A screen as the HUD meets it: its size in pixels and the edges to keep
// clear of.
struct ScreenShape {
  Vec2 size{1920, 1080};
  SafeArea safe;
  ScreenShape() = default;
  // A size alone is a screen with nothing to keep clear of.
  ScreenShape(Vec2 s, SafeArea a = {}) : size(s), safe(a) {}
};
// The engine's screen: the backend's size and safe area (1920 x 1080 and
// none without a backend).
ScreenShape ScreenShapeOf(const Engine& engine);

// An axis-aligned rectangle in canvas units (centre origin, y up).
struct CanvasRect {
  float left = 0, bottom = 0, right = 0, top = 0;
  float Width() const { return right - left; }
  float Height() const { return top - bottom; }
};

class Canvas : public Component {
  VZ_COMPONENT(Canvas)
 public:
  Vec2 ReferenceResolution{1920, 1080};
  int SortingOrder = 0;  // canvases draw, and take presses, in this order
  // Drawn by the main camera into its picture, so that the camera's screen
  // effect (the old-television look) takes it in, as it does the world: a
  // scene made of interface (the lobby's map) still shows the effect. Off,
  // the canvas is drawn over the screen, sharp, after every camera.
  bool UnderScreenEffect = false;

  static void Describe(TypeBuilder<Canvas>& t) {
    t.Field("ReferenceResolution", &Canvas::ReferenceResolution)
        .Field("SortingOrder", &Canvas::SortingOrder)
        .Field("UnderScreenEffect", &Canvas::UnderScreenEffect);
  }
  bool OnLoaded(std::string& error) override;

  // Screen pixels per reference pixel.
  float ScaleFor(Vec2 screenSize) const;
  Vec2 ScreenToCanvas(Vec2 screenPx, Vec2 screenSize) const;
  Vec2 CanvasToScreen(Vec2 canvas, Vec2 screenSize) const;
  Affine2D CanvasToScreenMatrix(Vec2 screenSize) const;

  // The reference resolution about the centre.
  CanvasRect ReferenceRect() const;
  // What the whole screen shows of the canvas.
  CanvasRect VisibleRect(Vec2 screenSize) const;
  // The part of it inside the safe area; a safe area that leaves nothing
  // on an axis shrinks to the middle of what it leaves on that axis.
  CanvasRect SafeRect(const ScreenShape& screen) const;
};

// Keeps a direct child of a canvas at the screen's edges. Its position is
// authored on the reference canvas; on another screen shape, or with edges
// kept clear for a notch, it moves with the edges of the safe area that
// `Edge` names and keeps its authored distance from them:
//   "left", "right", "top", "bottom", "top-left", "top-right",
//   "bottom-left", "bottom-right": those edges; on an axis with no edge
//                named the object keeps its place from the safe area's middle;
//   "center":    the safe area's middle on both axes;
//   "stretch":   the whole screen, notch included: the object is scaled on
//                each axis by how much more than the reference the screen
//                shows (full-screen fades and fog).
class Anchor : public Component {
  VZ_COMPONENT(Anchor)
 public:
  std::string Edge = "center";

  static void Describe(TypeBuilder<Anchor>& t) { t.Field("Edge", &Anchor::Edge); }
  bool OnLoaded(std::string& error) override;

  enum class Side { Low, Middle, High, Stretch };  // left/bottom, centre, right/top, the whole screen
  struct Sides {
    Side x = Side::Middle, y = Side::Middle;
  };
  // False for a name that is not one of the above.
  static bool ParseEdge(std::string_view edge, Sides& out);
  // Canvas units -> canvas units: where an object anchored to `sides` goes,
  // authored on `reference`, when the screen shows `visible` of the canvas
  // and `safe` of it is clear.
  static Affine2D Placement(Sides sides, const CanvasRect& reference, const CanvasRect& visible, const CanvasRect& safe);

  // The placement on this screen; the identity when the object is not
  // under a canvas.
  Affine2D PlacementOn(const ScreenShape& screen) const;

 private:
  Sides sides_;
};

// The canvas an object belongs to: the nearest Canvas on it or above it.
Canvas* CanvasOf(const GameObject& obj);
// The object's transform in canvas units (reference pixels from the canvas
// centre, y up) on this screen, its anchor's placement included. The canvas
// object's own transform is not part of it.
Affine2D CanvasMatrix(const GameObject& obj, const ScreenShape& screen);
// The same on the engine's screen.
Affine2D CanvasMatrix(const GameObject& obj);

class Label : public Component {
  VZ_COMPONENT(Label)
 public:
  std::string Text;  // UTF-8
  int FontSize = 40;
  vz::Color Color;
  std::string Align = "center";  // "left", "center" or "right"
  Vec2 Size{400, 100};           // the text box
  // The display look of the logo and the banners: heavier letters, and a
  // dark outline this many reference pixels wide (0: none).
  bool Bold = false;
  float Outline = 0;
  vz::Color OutlineColor{0.06f, 0.05f, 0.09f, 1};

  static void Describe(TypeBuilder<Label>& t) {
    t.Field("Text", &Label::Text)
        .Field("FontSize", &Label::FontSize)
        .Field("Color", &Label::Color)
        .Field("Align", &Label::Align)
        .Field("Size", &Label::Size)
        .Field("Bold", &Label::Bold)
        .Field("Outline", &Label::Outline)
        .Field("OutlineColor", &Label::OutlineColor);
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

  // A held button darkens its own image, so a finger on a phone sees the
  // press land. The button marks the image in every frame it is held, so
  // the look ends by itself when the button stops updating for any reason
  // (released, dragged off, hidden, disabled, a modal overlay over it), and
  // an image nobody holds costs the renderer one comparison.
  static constexpr float kPressedShade = 0.82f;  // colour multiplier, alpha unchanged
  void MarkPressed(uint64_t frame) { pressedFrame_ = frame; }
  // The colour to draw in `frame` (Engine::time.frameCount).
  vz::Color DrawColor(uint64_t frame) const;

 private:
  uint64_t pressedFrame_ = 0;  // the frame its button last held it in; frames count from 1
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
  static void Encode(const ButtonCall& v, json& out);
};

// Clicks when a touch goes down on it and comes up on it. It answers the
// finger that pressed it, so two fingers can hold two buttons at once, each
// clicking on its own release. While the touch that pressed an interactable
// button is down and inside it, the Image on the button's own object draws
// darkened (Image::kPressedShade); a touch that goes down and up inside one
// frame clicks without showing it.
class Button : public Component {
  VZ_COMPONENT(Button)
 public:
  bool Interactable = true;
  Vec2 Size{};  // hit box in reference pixels; (0,0): the size of the object's Image
  std::vector<ButtonCall> OnClick;
  // Clicks when a finger goes down on it, not when it lifts: for a race of
  // fingers (the versus seals), where the first touch must be the one that
  // counts. Its finger's lift then clicks nothing.
  bool ClickOnDown = false;

  static void Describe(TypeBuilder<Button>& t) {
    t.Field("Interactable", &Button::Interactable)
        .Field("Size", &Button::Size)
        .Field("OnClick", &Button::OnClick)
        .Field("ClickOnDown", &Button::ClickOnDown);
    t.Op("Click", &Button::Click);
  }
  // Every call must name an operation its target binds, with a fitting argument.
  bool OnLoaded(std::string& error) override;

  // Traces the click, then runs the scene's calls in order and the code's
  // listeners.
  void Click();
  void AddListener(std::function<void()> f) { listeners_.push_back(std::move(f)); }

  Vec2 HitSize() const;
  // Whether a screen point lies in the hit box (its object may be rotated,
  // scaled or anchored), mapped as the canvas draws it on this screen.
  // False outside any canvas.
  bool Contains(Vec2 screenPx, const ScreenShape& screen) const;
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
  bool pressInside_ = false; // where that touch was last seen: inside the hit box

  void ShowHeld();
};

// A modal screen's backdrop: while its object shows, `Dim` (a screen-wide
// picture drawn before it, which also takes the presses meant for what is
// behind) shows with it, and the objects of `HideWhileShown` (the parts of
// the HUD the screen replaces) are hidden; when it hides, the dim goes and
// those of them that were showing come back.
class Backdrop : public Component {
  VZ_COMPONENT(Backdrop)
 public:
  GameObject* Dim = nullptr;
  std::vector<GameObject*> HideWhileShown;

  static void Describe(TypeBuilder<Backdrop>& t) {
    t.Field("Dim", &Backdrop::Dim).Field("HideWhileShown", &Backdrop::HideWhileShown);
  }
  bool OnLoaded(std::string& error) override;
  void OnShow() override;
  void OnHide() override;

 private:
  std::vector<GameObject*> hidden_;
};

// Moves `obj` under `parent` and keeps it where the screen shows it now,
// its anchor's placement included (an anchor keeps to the edges only right
// under its canvas). Both must be under the same canvas.
void ReparentInPlace(GameObject& obj, GameObject& parent);

// The visible button that takes a press at this screen point: highest
// canvas SortingOrder, then latest in tree order. Non-interactable buttons
// take presses too (and so shield what lies under them) but never click.
Button* TopmostButtonAt(Scene& scene, Vec2 screenPx, const ScreenShape& screen);

// Scripted input: clicks the button on the object at `path`. False when the
// object has no button or the button is not interactable or not visible.
bool ClickButton(Scene& scene, std::string_view path);

// Enabled labels, images and bars on active objects under an enabled
// canvas, in drawing order: canvas SortingOrder, then tree order.
void CollectUiElements(Scene& scene, std::vector<Component*>& out);

}  // namespace vz
