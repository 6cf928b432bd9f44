/*
 * Works out where sprites, trails and cameras sit and in what order they come; it computes
 * geometry and lists and draws nothing itself. ReferenceViewport fits a centred rectangle of fixed
 * aspect into the screen, the camera derives its pixels per unit from that height, and one matrix
 * built from both serves world-to-screen and, inverted, screen-to-world. Trails take a sample in
 * each late update and keep their points in a ring.
 */
#include "platform/render.h"

#include <algorithm>

#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/scene_order.h"
#include "platform/ui.h"

namespace vz {

VZ_REGISTER(SpriteRenderer)
VZ_REGISTER(TrailRenderer)
VZ_REGISTER(Camera)

Viewport ReferenceViewport(Vec2 screen) {
  Viewport v;
  if (screen.x <= 0 || screen.y <= 0) return v;
  // A screen wider than the aspect is bound by its height and leaves equal bars left and right.
  // Were the aspect 1.5, a 2000 by 1000 screen would give w = 1500 and x = 250.
  if (screen.x / screen.y > kViewAspect) {
    v.h = screen.y;
    v.w = screen.y * kViewAspect;
    v.x = (screen.x - v.w) * 0.5f;
  } else {
    v.w = screen.x;
    v.h = screen.x / kViewAspect;
    v.y = (screen.y - v.h) * 0.5f;
  }
  return v;
}

Vec2 ScreenSize(const Engine& engine) {
  if (engine.backend) return {static_cast<float>(engine.backend->ScreenWidth()), static_cast<float>(engine.backend->ScreenHeight())};
  return {1920, 1080};
}

// ---- SpriteRenderer

bool SpriteRenderer::OnLoaded(std::string& error) {
  if (!(PixelsPerUnit > 0)) {
    error = "PixelsPerUnit must be above 0";
    return false;
  }
  return true;
}

Vec2 SpriteRenderer::LocalSize() const {
  // Tested again without relying on OnLoaded, so a value set later cannot cause a division by
  // zero.
  if (!Sprite || !(PixelsPerUnit > 0)) return {};
  const Vec2 px = AssetCatalog::Get().SpriteSize(Sprite.name);
  return {px.x / PixelsPerUnit, px.y / PixelsPerUnit};
}

bool SpriteRenderer::WorldQuad(std::array<Vec2, 4>& out) const {
  const Vec2 size = LocalSize();
  if (size.x <= 0 || size.y <= 0) return false;
  const Affine2D m = gameObject->WorldMatrix();
  const float hx = size.x * 0.5f, hy = size.y * 0.5f;
  // Corners run around the quad from local (-hx, -hy), centred on the object's origin, so
  // neighbours in the array share an edge.
  out = {m.Apply({-hx, -hy}), m.Apply({hx, -hy}), m.Apply({hx, hy}), m.Apply({-hx, hy})};
  return true;
}

// ---- TrailRenderer

namespace {
// Closer samples than this add nothing visible and would only crowd out
// older points.
constexpr float kTrailMinStep = 1e-3f;

float AgeFraction(double age, float life) {
  // A lifetime of zero, below zero or NaN counts as fully aged, which also avoids the division.
  // Otherwise age 0.5 of life 2 gives 0.25.
  if (!(life > 0)) return 1;
  return static_cast<float>(std::clamp(age / life, 0.0, 1.0));
}
}  // namespace

float TrailRenderer::WidthAt(double age) const { return Lerp(StartWidth, EndWidth, AgeFraction(age, Time)); }

Color TrailRenderer::ColorAt(double age) const { return Lerp(StartColor, EndColor, AgeFraction(age, Time)); }

// Unscaled time keeps a point's lifetime independent of the time scale.
void TrailRenderer::OnLateUpdate() { Sample(engine().time.unscaledTime); }

// PointAt(0) is the oldest point, so expiry can stop at the first one still young enough; this
// needs now never to run backwards between calls.
void TrailRenderer::Sample(double now) {
  while (count_ > 0 && now - PointAt(0).born > Time) --count_;
  const Vec2 p = gameObject->WorldPosition().xy();
  // An object at rest adds no point until its last one has expired, and then a single fresh one.
  if (count_ > 0 && (PointAt(count_ - 1).position - p).Length() <= kTrailMinStep) return;
  ring_[head_] = {p, now};
  // Once the ring is full, head_ lands on the oldest point, which the next sample overwrites while
  // count_ stays at kCapacity.
  head_ = (head_ + 1) % kCapacity;
  count_ = std::min(count_ + 1, kCapacity);
}

// ---- Camera

bool Camera::OnLoaded(std::string& error) {
  if (!(OrthographicSize > 0)) {
    error = "OrthographicSize must be above 0";
    return false;
  }
  return true;
}

Vec2 Camera::Center() const { return gameObject->WorldPosition().xy(); }

float Camera::PixelsPerUnit(Vec2 screenSize) const {
  if (!(OrthographicSize > 0)) return 0;
  // OrthographicSize is half the visible height in world units: a viewport 1080 high with size 5
  // gives 108 pixels per unit.
  return ReferenceViewport(screenSize).h / (2 * OrthographicSize);
}

Vec2 Camera::ViewSize(Vec2 screenSize) const {
  const float ppu = PixelsPerUnit(screenSize);
  if (!(ppu > 0)) return ViewSize();
  // Measured over the whole screen, bars included, so it can exceed what the viewport alone shows.
  return {screenSize.x / ppu, screenSize.y / ppu};
}

Affine2D Camera::WorldToScreenMatrix(Vec2 screenSize) const {
  const Viewport v = ReferenceViewport(screenSize);
  const float ppu = PixelsPerUnit(screenSize);
  const Vec2 c = Center();
  // Screen y grows downwards, hence -ppu; the offsets put Center() in the middle of the viewport.
  // With a 1920 by 1080 viewport at the origin, ppu 108 and centre (2, 1), world (3, 2) lands at
  // (1068, 432).
  return {ppu, 0, 0, -ppu, v.x + v.w * 0.5f - c.x * ppu, v.y + v.h * 0.5f + c.y * ppu};
}

Vec2 Camera::WorldToScreen(Vec2 world, Vec2 screenSize) const { return WorldToScreenMatrix(screenSize).Apply(world); }

Vec2 Camera::ScreenToWorld(Vec2 screen, Vec2 screenSize) const {
  const float ppu = PixelsPerUnit(screenSize);
  // With a scale of zero the matrix has no inverse.
  if (!(ppu > 0)) return Center();
  return WorldToScreenMatrix(screenSize).Inverse().Apply(screen);
}

void CamerasByDepth(Scene& scene, std::vector<Camera*>& out) {
  out.clear();
  for (Component* c : scene.ActiveComponents())
    if (Camera* cam = As<Camera>(c); cam && cam->enabled) out.push_back(cam);
  // The stable sort keeps cameras of equal depth in the scene's order.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->Depth < b->Depth; });
}

Camera* MainCamera(Scene& scene) {
  Camera* first = nullptr;
  for (Component* c : scene.ActiveComponents()) {
    Camera* cam = As<Camera>(c);
    if (!cam || !cam->enabled) continue;
    // The tag wins whatever the depth; without it the lowest depth is taken, and the strict
    // comparison below keeps the earlier of two equals.
    if (cam->gameObject->tag == "MainCamera") return cam;
    if (!first || cam->Depth < first->Depth) first = cam;
  }
  return first;
}

void CollectWorldRenderers(Scene& scene, std::vector<Component*>& out) {
  // Keyed (order, -z): negating is exact, so farther first is increasing -z.
  CollectInOrder(scene, out, [](Component* c) -> std::optional<std::pair<int, float>> {
    int order;
    if (auto* s = As<SpriteRenderer>(c)) order = s->SortingOrder;
    else if (auto* t = As<TrailRenderer>(c)) order = t->SortingOrder;
    else return std::nullopt;
    // Disabled renderers and those under a canvas are left out of the world list.
    if (!c->enabled || CanvasOf(*c->gameObject)) return std::nullopt;
    return std::pair{order, -c->gameObject->WorldPosition().z};
  });
}

}  // namespace vz
