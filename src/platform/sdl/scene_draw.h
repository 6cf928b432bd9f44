#pragma once
// Draws a scene's renderers and UI with an SDL renderer: world sprites and
// trails as one camera sees them, then the canvases on top.
#include <SDL.h>

#include <SDL_ttf.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/drawn_layout.h"
#include "platform/math.h"
#include "platform/render.h"

namespace vz {

class AtlasPages;
struct AtlasRect;
struct PageSprite;
class DrawListWriter;
class Camera;
class Component;
class FontSet;
class Scene;
class TextCache;
class Label;

class SceneDrawer {
 public:
  SceneDrawer(SDL_Renderer* renderer, AtlasPages& atlas, FontSet& fonts, TextCache& text)
      : renderer_(renderer), atlas_(atlas), fonts_(fonts), text_(text) {}
  ~SceneDrawer() { DropPrescaled(true); }
  SceneDrawer(const SceneDrawer&) = delete;
  SceneDrawer& operator=(const SceneDrawer&) = delete;

  // Before a frame's draws: finds a dimming wash over the whole frame (an
  // Image of the scene's canvases, or the overlay's, in plain black at
  // partial alpha, covering the whole target). Blending it would cost a
  // screen of pixels; instead everything drawn before it is drawn in its
  // colour times (1 - alpha), which is the same picture, and the wash is
  // not drawn. `allowed` false (a camera's screen effect processes part of
  // the frame) draws the wash as it is.
  void BeginFrame(Scene& scene, Scene* overlay, Vec2 target, bool allowed = true);
  // `c` as it is drawn under the wash (unchanged when there is none).
  Color Dimmed(Color c) const;
  // The wash found by BeginFrame() (nullptr: none), and its factor.
  const Component* wash() const { return wash_; }
  float dim() const { return dim_; }

  // The world as `camera` sees it, on the current target of size `target`.
  // `now` is the unscaled time the trails age by.
  void DrawWorld(Scene& scene, const Camera& camera, Vec2 target, double now);
  // The canvases, in order, on the current target of size `target`: all of
  // them, only those drawn under the screen effect, or all but those.
  enum class UiPart { All, UnderEffect, OverEffect };
  void DrawUi(Scene& scene, Vec2 target, UiPart part = UiPart::All);

  // The renderer places and filters exactly (a GL one): then only the part
  // of a sprite that can show is drawn (the atlas's content box), and a
  // copy texel for pixel is sampled nearest. Off for one that rounds its
  // rectangles to whole pixels (SDL's software one): there a part would not
  // land exactly where it lies in the whole, and its linear filter does
  // not leave a texel-for-pixel copy as it is.
  void SetExactRenderer(bool on) { exact_ = on; }

  // Every draw is also written to `list` while it is active (nullptr: none).
  void SetDrawList(DrawListWriter* list) { list_ = list; }

  // While set, every canvas element drawn is also noted in `out`
  // (nullptr: none), for the layout check.
  void SetLayoutRecord(DrawnLayout* out) { layout_ = out; }
  // Off: labels are laid out (and noted) but not drawn, so that a frame
  // shows what lies behind its texts.
  void SetLabelsDrawn(bool on) { labelsDrawn_ = on; }

  // How many draw calls the last frame sent (for tests and tuning).
  int draws() const { return draws_; }
  // Screen pixels the draws since the last reset covered, blended and not
  // (a sprite fully opaque in its picture and its tint is copied without
  // blending); a turned quad counts its own area.
  double blendedPixels() const { return blendedPixels_; }
  double opaquePixels() const { return opaquePixels_; }
  // Canvas pictures drawn from a texture scaled ahead (Prescaled()).
  size_t prescaled() const {
    size_t n = 0;
    for (const Scaled& s : scaled_) n += s.texture != nullptr;
    return n;
  }
  // Sprites left out since the last reset because an opaque one covered
  // them entirely.
  int covered() const { return covered_; }
  void ResetCounters() {
    draws_ = 0;
    blendedPixels_ = opaquePixels_ = 0;
    covered_ = 0;
  }

 private:
  // A textured quad: `src` of `texture` (of size texW x texH) onto the
  // screen corners (bottom-left, bottom-right, top-right, top-left of the
  // unflipped picture). A rectangle, however turned or mirrored, is drawn as
  // a rotated copy, which every SDL renderer clips exactly; only a skewed
  // one goes through the triangle path.
  // `opaque`: the picture has no see-through pixel; with a tint of full
  // alpha it is copied without blending, which looks the same and costs
  // the software rasteriser much less.
  void Quad(SDL_Texture* texture, SDL_FRect src, float texW, float texH, const Vec2 (&corners)[4], SDL_Color color,
            bool flipX, bool flipY, bool opaque = false);
  // The index of the last world item that is an opaque, upright sprite
  // covering the whole of `area`; 0 when there is none. Nothing before it
  // can show.
  size_t FirstUncovered(const Affine2D& m, const SDL_Rect& area) const;
  // The screen row from which, down to the bottom of `area`, the opaque
  // bottom bands of upright sprites after item `after` (the far strip's
  // ground) cover the whole width; +infinity when they do not.
  float BandsCoverFrom(const Affine2D& m, const SDL_Rect& area, size_t after) const;
  void Count(double pixels, bool blended);
  // The opaque, upright sprites of the world from item `first` on that are
  // drawn whole this frame, each as the screen box it surely covers.
  void FindOccluders(const Affine2D& m, size_t first);
  // Item `item`'s sprite, `src` of `ps`'s texture onto the corners `q`:
  // where it is a large upright picture, the parts that opaque sprites
  // drawn after it hide are left out, and its rows whose every read is
  // opaque (its solid bottom) are copied without blending. The rest is one
  // Quad() as ever. Parts are whole texels of the source, so that each
  // pixel is drawn once and reads what it would from the whole.
  // `shape` gives its opaque rows and box (nullptr: the atlas's record of
  // the sprite being drawn).
  void DrawSprite(size_t item, const PageSprite& ps, SDL_FRect src, const Vec2 (&q)[4], SDL_Color color, bool flipX,
                  bool flipY, const AtlasRect* shape = nullptr);
  // A canvas picture over the corners `q` (upright, right way up): where
  // its sprite holds an opaque box, that box is copied and only the parts
  // around it are blended.
  void DrawPicture(const PageSprite& ps, const Vec2 (&q)[4], SDL_Color color, const AtlasRect* shape = nullptr);
  // A canvas picture drawn larger or smaller than its texels, upright on
  // whole pixels, and as large as a tenth of the target: from the
  // second frame it is drawn at the same size, it is scaled once into a
  // texture of that size, then copied texel for pixel (sampled nearest,
  // much cheaper for a software rasteriser than filtering every frame) and
  // looks the same. `out` is that picture and `shape` its opaque box in its
  // texels; false when it is not (yet) scaled ahead.
  bool Prescaled(const PageSprite& ps, const Vec2 (&q)[4], PageSprite& out, AtlasRect& shape);
  // Lets go of the scaled pictures not drawn in the last frames.
  void DropPrescaled(bool all);
  SDL_Color Tint(SDL_Color c) const;
  // The opaque canvas pictures (or their opaque boxes) among items_, as
  // occluders of the items drawn before them.
  void FindUiOccluders(Vec2 target, uint64_t frame);
  // The screen box of `q` lies wholly in, or overlaps, an occluder drawn
  // after item `item`.
  bool HiddenWhole(size_t item, const Vec2 (&q)[4]) const;
  bool PartlyHidden(size_t item, const Vec2 (&q)[4]) const;
  // An untextured quad.
  void Fill(const Vec2 (&corners)[4], SDL_Color color);
  void Flush();
  void Drawing(std::string_view sprite, const SDL_Rect& rect);
  void DrawLabel(const Label& label, const Affine2D& m);
  // The label's lines: its own line breaks, and further breaks where a line
  // is wider than the label's box (`widthPx` screen pixels). Kept per label
  // until its text, size or box changes. nullptr with `error` when the
  // face cannot be set to `px`.
  const std::vector<std::string>* Lines(const Label& label, int px, int widthPx, std::string& error);
  // Logs a drawing problem once per distinct message.
  void WarnOnce(const std::string& message);

  SDL_Renderer* renderer_;
  AtlasPages& atlas_;
  FontSet& fonts_;
  TextCache& text_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Component*> items_;
  struct Occluder {
    size_t item;
    float x0, y0, x1, y1;
  };
  std::vector<Occluder> occluders_;
  std::unordered_set<std::string> warned_;
  struct Wrapped {
    std::string text;
    int px = 0, widthPx = 0;
    bool bold = false;
    std::vector<std::string> lines;
  };
  std::unordered_map<const Label*, Wrapped> wrapped_;
  Vec2 target_{};
  const Component* wash_ = nullptr;
  float dim_ = 1;  // applies until the wash is reached
  size_t uiItem_ = 0;  // the canvas item being drawn
  uint64_t frame_ = 0;  // of the canvases drawn last
  struct Scaled {
    std::string sprite;
    int w = 0, h = 0;
    SDL_Texture* texture = nullptr;  // made on its second frame
    uint64_t lastFrame = 0;
  };
  std::vector<Scaled> scaled_;
  int draws_ = 0;
  double blendedPixels_ = 0, opaquePixels_ = 0;
  int covered_ = 0;
  bool exact_ = true;
  // What the next Quad() draws, for the draw list: a sprite (its name and
  // where it lies on the texture) or a label line (its text and size).
  DrawListWriter* list_ = nullptr;
  DrawnLayout* layout_ = nullptr;
  bool labelsDrawn_ = true;
  std::string_view drawing_;
  SDL_Rect drawingRect_{};
  Vec2 listScale_{1, 1};  // the sprite's texels per texel of what is drawn from
  int drawingPx_ = 0;
};

}  // namespace vz
