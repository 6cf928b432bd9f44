#include "platform/physics2d.h"

#include <algorithm>
#include <cmath>

#include "platform/scene.h"
#include "platform/systems.h"

namespace vz {

VZ_REGISTER(BoxCollider2D)
VZ_REGISTER(Rigidbody2D)

namespace {

// A hair of slack so that boxes whose edges touch exactly still count after
// rotation and integration rounding: absolute on the bounds, relative to the
// extents on the turned axes.
constexpr float kSlack = 1e-5f;

// Most objects are not rotated; skipping the trigonometry for them keeps the
// per-step transform work small.
Affine2D LocalMatrixOf(const GameObject& o) {
  if (o.localRotation == 0) return {o.localScale.x, 0, 0, o.localScale.y, o.localPosition.x, o.localPosition.y};
  return o.LocalMatrix();
}

Affine2D WorldMatrixOf(const GameObject& o) {
  Affine2D m = LocalMatrixOf(o);
  for (const GameObject* p = o.parent(); p; p = p->parent()) m = LocalMatrixOf(*p) * m;
  return m;
}

void BoxCorners(const Affine2D& m, Vec2 offset, Vec2 size, Vec2 out[4]) {
  const float hx = size.x * 0.5f, hy = size.y * 0.5f;
  out[0] = m.Apply({offset.x - hx, offset.y - hy});
  out[1] = m.Apply({offset.x + hx, offset.y - hy});
  out[2] = m.Apply({offset.x + hx, offset.y + hy});
  out[3] = m.Apply({offset.x - hx, offset.y + hy});
}

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// A box in the world is a parallelogram (a parent's uneven scale under a
// turned child skews it): a centre and two half edges. The separating axes
// are its two edge normals, left unnormalised (no square roots): every
// extent along an axis then carries the same factor, and so does the
// relative slack.
struct Shape {
  Vec2 c, u, v;
  Vec2 n[2];
  float r[2];     // its own half extent along n[k]
  bool axis[2];   // false for a side of length zero: the other shape's axes decide
  bool aligned;   // its edges run along x and y: the bounds test is exact

  static Shape From(const Vec2 q[4]) {
    Shape s;
    s.c = (q[0] + q[2]) * 0.5f;
    s.u = (q[1] - q[0]) * 0.5f;
    s.v = (q[3] - q[0]) * 0.5f;
    s.aligned = (s.u.y == 0 && s.v.x == 0) || (s.u.x == 0 && s.v.y == 0);
    s.n[0] = {-s.u.y, s.u.x};
    s.n[1] = {-s.v.y, s.v.x};
    for (int k = 0; k < 2; ++k) {
      s.axis[k] = std::abs(s.n[k].x) + std::abs(s.n[k].y) > 1e-12f;
      s.r[k] = std::abs(Dot(s.u, s.n[k])) + std::abs(Dot(s.v, s.n[k]));
    }
    return s;
  }
};

bool SeparatedAlongAxesOf(const Shape& a, const Shape& b) {
  const Vec2 d = b.c - a.c;
  for (int k = 0; k < 2; ++k) {
    if (!a.axis[k]) continue;
    const Vec2 n = a.n[k];
    const float rb = std::abs(Dot(b.u, n)) + std::abs(Dot(b.v, n));
    if (std::abs(Dot(d, n)) > (a.r[k] + rb) * (1 + kSlack)) return true;
  }
  return false;
}

// For shapes whose bounds are already known to meet.
bool ShapesOverlap(const Shape& a, const Shape& b) {
  if (a.aligned && b.aligned) return true;
  return !SeparatedAlongAxesOf(a, b) && !SeparatedAlongAxesOf(b, a);
}

}  // namespace

bool QuadsOverlap(const Vec2 a[4], const Vec2 b[4]) {
  float box[2][4];
  const Vec2* q[2] = {a, b};
  for (int i = 0; i < 2; ++i) {
    box[i][0] = box[i][1] = q[i][0].x;
    box[i][2] = box[i][3] = q[i][0].y;
    for (int k = 1; k < 4; ++k) {
      box[i][0] = std::min(box[i][0], q[i][k].x);
      box[i][1] = std::max(box[i][1], q[i][k].x);
      box[i][2] = std::min(box[i][2], q[i][k].y);
      box[i][3] = std::max(box[i][3], q[i][k].y);
    }
  }
  if (box[1][0] > box[0][1] + kSlack || box[0][0] > box[1][1] + kSlack) return false;
  if (box[1][2] > box[0][3] + kSlack || box[0][2] > box[1][3] + kSlack) return false;
  return ShapesOverlap(Shape::From(a), Shape::From(b));
}

void BoxCollider2D::WorldCorners(Vec2 out[4]) const { BoxCorners(WorldMatrixOf(*gameObject), Offset, Size, out); }

bool BoxCollider2D::OnLoaded(std::string& error) {
  if (!(Size.x >= 0) || !(Size.y >= 0)) {
    error = "Size must not be negative";
    return false;
  }
  // Each number is bounded when read, but the scales of a chain of objects
  // multiply: a box that ends up infinite (or NaN) in the world would
  // overlap everything or nothing, and every check that uses it would fail
  // far from here.
  Vec2 corners[4];
  WorldCorners(corners);
  for (const Vec2& c : corners) {
    if (!std::isfinite(c.x) || !std::isfinite(c.y)) {
      error = "Size: the box is not of finite size in the world (its Size, Offset and the positions and scales "
              "of its object and those above multiply past a float)";
      return false;
    }
  }
  return true;
}

bool Rigidbody2D::OnLoaded(std::string& error) {
  if (!(Mass > 0)) {
    error = "Mass must be above 0";
    return false;
  }
  return true;
}

struct PhysicsWorld {
  struct Entry {
    BoxCollider2D* collider;
    const Rigidbody2D* body;
    GameObject* object;
    Shape shape;
    float minX, maxX, minY, maxY;
  };
  // Reused from step to step so that a scene in steady state allocates nothing.
  std::vector<Rigidbody2D*> bodies;
  std::vector<BoxCollider2D*> colliders;
  std::vector<Entry> entries;
  std::vector<int> byMinX;
  std::vector<std::pair<int, int>> began;

  static bool Contains(const std::vector<const BoxCollider2D*>& v, const BoxCollider2D* c) {
    return std::find(v.begin(), v.end(), c) != v.end();
  }

  const Rigidbody2D* NearestBody(const GameObject* o) const {
    if (bodies.empty()) return nullptr;
    for (; o; o = o->parent())
      for (const Rigidbody2D* b : bodies)
        if (b->gameObject == o) return b;
    return nullptr;
  }

  // In tree order a collider's parent is often the previous collider's
  // object or parent (a part under its enemy, siblings on one mount).
  const GameObject* memoObj = nullptr;
  const GameObject* memoParent = nullptr;
  Affine2D memoObjWorld, memoParentWorld;
  Affine2D WorldOf(const GameObject& o) {
    const GameObject* p = o.parent();
    Affine2D parentWorld;
    if (p && p == memoObj) parentWorld = memoObjWorld;
    else if (p && p == memoParent) parentWorld = memoParentWorld;
    else if (p) parentWorld = WorldMatrixOf(*p);
    const Affine2D world = p ? parentWorld * LocalMatrixOf(o) : LocalMatrixOf(o);
    memoParent = p;
    memoParentWorld = parentWorld;
    memoObj = &o;
    memoObjWorld = world;
    return world;
  }

  static void Deliver(GameObject& to, GameObject& other) {
    // By index: a callback may add components to its own object.
    for (size_t i = 0; i < to.components().size(); ++i) {
      if (!to.activeInHierarchy()) return;
      to.components()[i]->OnContactBegin(other);
    }
  }

  void Step(Scene& scene, float dt) {
    bodies.clear();
    colliders.clear();
    const TypeInfo* bodyType = &Rigidbody2D::StaticType();
    const TypeInfo* colliderType = &BoxCollider2D::StaticType();
    for (Component* c : scene.ActiveComponents()) {
      const TypeInfo* t = &c->Type();
      if (t == colliderType) colliders.push_back(static_cast<BoxCollider2D*>(c));
      else if (t == bodyType) bodies.push_back(static_cast<Rigidbody2D*>(c));
    }

    for (Rigidbody2D* b : bodies) {
      if (b->Simulated) {
        const float invMass = b->Mass > 0 ? 1.0f / b->Mass : 0.0f;
        b->Velocity = b->Velocity + (b->force_ * invMass + kGravity2D * b->GravityScale) * dt;
        if (b->Velocity.x != 0 || b->Velocity.y != 0) {
          GameObject* o = b->gameObject;
          const Vec3 p = o->WorldPosition();
          o->SetWorldPosition({p.x + b->Velocity.x * dt, p.y + b->Velocity.y * dt, p.z});
        }
      }
      b->force_ = {};
    }

    entries.clear();
    memoObj = memoParent = nullptr;  // bodies may have moved
    for (BoxCollider2D* c : colliders) {
      if (!c->enabled) {
        c->touching_.clear();
        continue;
      }
      const Rigidbody2D* body = NearestBody(c->gameObject);
      if (body && !body->Simulated) {
        c->touching_.clear();
        continue;
      }
      Vec2 corners[4];
      BoxCorners(WorldOf(*c->gameObject), c->Offset, c->Size, corners);
      Entry& e = entries.emplace_back();
      e.collider = c;
      e.body = body;
      e.object = c->gameObject;
      e.shape = Shape::From(corners);
      const float ex = std::abs(e.shape.u.x) + std::abs(e.shape.v.x);
      const float ey = std::abs(e.shape.u.y) + std::abs(e.shape.v.y);
      e.minX = e.shape.c.x - ex;
      e.maxX = e.shape.c.x + ex;
      e.minY = e.shape.c.y - ey;
      e.maxY = e.shape.c.y + ey;
      c->nextTouching_.clear();
    }

    // Sweep along x: only boxes whose x ranges meet are tested further.
    const int n = static_cast<int>(entries.size());
    // The order of the last step is nearly right again: insertion sort.
    if (static_cast<int>(byMinX.size()) != n) {
      byMinX.resize(n);
      for (int i = 0; i < n; ++i) byMinX[i] = i;
    }
    auto before = [this](int a, int b) { return entries[a].minX < entries[b].minX || (entries[a].minX == entries[b].minX && a < b); };
    for (int i = 1; i < n; ++i) {
      const int v = byMinX[i];
      int j = i;
      for (; j > 0 && before(v, byMinX[j - 1]); --j) byMinX[j] = byMinX[j - 1];
      byMinX[j] = v;
    }
    began.clear();
    for (int ia = 0; ia < n; ++ia) {
      Entry& a = entries[byMinX[ia]];
      for (int ib = ia + 1; ib < n; ++ib) {
        Entry& b = entries[byMinX[ib]];
        if (b.minX > a.maxX + kSlack) break;
        if (b.minY > a.maxY + kSlack || a.minY > b.maxY + kSlack) continue;
        if (a.object == b.object || (a.body && a.body == b.body)) continue;
        if (!ShapesOverlap(a.shape, b.shape)) continue;
        a.collider->nextTouching_.push_back(b.collider);
        b.collider->nextTouching_.push_back(a.collider);
        const bool was = Contains(a.collider->touching_, b.collider) && Contains(b.collider->touching_, a.collider);
        if (!was) began.emplace_back(std::min(byMinX[ia], byMinX[ib]), std::max(byMinX[ia], byMinX[ib]));
      }
    }
    for (Entry& e : entries) std::swap(e.collider->touching_, e.collider->nextTouching_);

    if (began.empty()) return;
    std::sort(began.begin(), began.end());
    // Objects and components stay allocated for the scene's lifetime, so the
    // entries remain valid even if a callback hides or destroys something.
    for (auto [i, j] : began) {
      GameObject& a = *entries[i].object;
      GameObject& b = *entries[j].object;
      if (!a.activeInHierarchy() || !b.activeInHierarchy()) continue;
      Deliver(a, b);
      Deliver(b, a);
    }
  }
};

void PhysicsStep(Scene& scene, float stepTime) {
  // One scratch world: steps run on the main thread only, never nested.
  static PhysicsWorld world;
  world.Step(scene, stepTime);
}

}  // namespace vz
