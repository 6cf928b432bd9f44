#pragma once
// What the world looks like, independent of how it is drawn: sprite and
// trail renderers, orthographic cameras, and the mapping between world units
// and screen pixels that the backend draws with and the game reads pointer
// positions through.
//
// The game is authored for a 16:9 reference view. On any screen that view
// is fitted whole and centred, and the rest of the screen shows more of the
// world: more of the row on a wider screen, more sky and ground on a taller
// one. Screen pixels have their origin top-left, y down; world units are y
// up.
#include <array>
#include <vector>

#include "platform/object.h"

namespace vz {

constexpr float kViewAspect = 16.0f / 9.0f;

struct Viewport {
  float x = 0, y = 0, w = 0, h = 0;
};
// Where the 16:9 reference view lies on the screen, in screen pixels: as
// large as fits, centred. It sets the scale of cameras and canvases; the
// game draws on the whole screen around it.
Viewport ReferenceViewport(Vec2 screenSize);

// The backend's window size, or 1920 x 1080 when headless.
Vec2 ScreenSize(const Engine& engine);

class SpriteRenderer : public Component {
  VZ_COMPONENT(SpriteRenderer)
 public:
  SpriteRef Sprite;
  vz::Color Color;
  int SortingOrder = 0;
  bool FlipX = false;
  bool FlipY = false;
  float PixelsPerUnit = 250;

  static void Describe(TypeBuilder<SpriteRenderer>& t) {
    t.Field("Sprite", &SpriteRenderer::Sprite)
        .Field("Color", &SpriteRenderer::Color)
        .Field("SortingOrder", &SpriteRenderer::SortingOrder)
        .Field("FlipX", &SpriteRenderer::FlipX)
        .Field("FlipY", &SpriteRenderer::FlipY)
        .Field("PixelsPerUnit", &SpriteRenderer::PixelsPerUnit);
  }
  bool OnLoaded(std::string& error) override;

  // The sprite's size in the object's local units (before its scale):
  // catalog pixels / PixelsPerUnit. (0,0) without a sprite.
  Vec2 LocalSize() const;
  // The drawn quad in world units, centred on the object: bottom-left,
  // bottom-right, top-right, top-left of the unflipped sprite. False when
  // there is nothing to draw.
  bool WorldQuad(std::array<Vec2, 4>& out) const;
};

// A ribbon through the recent world positions of its object. Positions are
// sampled after each frame's updates and live `Time` seconds of unscaled
// time; showing the object starts a fresh trail.
class TrailRenderer : public Component {
  VZ_COMPONENT(TrailRenderer)
 public:
  float Time = 0.25f;
  float StartWidth = 0.1f;
  float EndWidth = 0.0f;
  Color StartColor;
  Color EndColor{1, 1, 1, 0};
  int SortingOrder = 0;

  static void Describe(TypeBuilder<TrailRenderer>& t) {
    t.Field("Time", &TrailRenderer::Time)
        .Field("StartWidth", &TrailRenderer::StartWidth)
        .Field("EndWidth", &TrailRenderer::EndWidth)
        .Field("StartColor", &TrailRenderer::StartColor)
        .Field("EndColor", &TrailRenderer::EndColor)
        .Field("SortingOrder", &TrailRenderer::SortingOrder)
        .Op("Clear", &TrailRenderer::Clear);
  }

  struct Point {
    Vec2 position;
    double born = 0;  // unscaled time
  };
  static constexpr int kCapacity = 128;

  void Clear() { count_ = 0; }
  int PointCount() const { return count_; }
  // 0 is the oldest point, PointCount() - 1 the newest.
  const Point& PointAt(int i) const { return ring_[(head_ + kCapacity - count_ + i) % kCapacity]; }
  // Width and colour of a point of the given age: Start* at age 0, End* at
  // age Time.
  float WidthAt(double age) const;
  ::vz::Color ColorAt(double age) const;

  void OnShow() override { Clear(); }
  void OnLateUpdate() override;
  // Samples the object's position now (OnLateUpdate does this every frame).
  void Sample(double now);

 private:
  std::array<Point, kCapacity> ring_{};
  int head_ = 0;  // where the next point goes
  int count_ = 0;
};

class Camera : public Component {
  VZ_COMPONENT(Camera)
 public:
  // Half the view height in world units; 2.16 makes 250 px one unit on a
  // 1080-line screen.
  float OrthographicSize = 2.16f;
  Color Background{0, 0, 0, 1};
  bool ScreenEffect = false;  // the old-television effect
  int Depth = 0;              // cameras draw in increasing depth

  static void Describe(TypeBuilder<Camera>& t) {
    t.Field("OrthographicSize", &Camera::OrthographicSize)
        .Field("Background", &Camera::Background)
        .Field("ScreenEffect", &Camera::ScreenEffect)
        .Field("Depth", &Camera::Depth);
  }
  bool OnLoaded(std::string& error) override;

  // The world point at the centre of the view.
  Vec2 Center() const;
  // Screen pixels per world unit on a screen of this size.
  float PixelsPerUnit(Vec2 screenSize) const;
  // The world rectangle the reference view shows (16:9).
  Vec2 ViewSize() const { return {OrthographicSize * 2 * kViewAspect, OrthographicSize * 2}; }
  // The world rectangle a whole screen of this size shows: the reference
  // view and more along the screen's longer side.
  Vec2 ViewSize(Vec2 screenSize) const;
  Vec2 WorldToScreen(Vec2 world, Vec2 screenSize) const;
  Vec2 ScreenToWorld(Vec2 screen, Vec2 screenSize) const;
  // World units -> screen pixels as one transform.
  Affine2D WorldToScreenMatrix(Vec2 screenSize) const;
};

// Enabled cameras on active objects, in drawing order (increasing Depth,
// then tree order).
void CamerasByDepth(Scene& scene, std::vector<Camera*>& out);
// The enabled camera tagged "MainCamera", else the first one in drawing order.
Camera* MainCamera(Scene& scene);

// Enabled sprite and trail renderers on active objects that are not under a
// canvas, in drawing order: increasing SortingOrder, then farther (greater
// world z) first, then tree order.
void CollectWorldRenderers(Scene& scene, std::vector<Component*>& out);

}  // namespace vz
