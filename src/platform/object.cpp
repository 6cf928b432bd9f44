/*
 * Keeps the object tree consistent as objects are shown, hidden, moved and reparented. Activity
 * and world transforms are worked out by walking up the parents. A change of flag or parent bumps
 * a shared epoch, which makes cached activity stale, and the scene is told to activate or
 * deactivate components if the object's effective activity flipped. Components reach sequences and
 * the engine through their object's scene.
 */
#include "platform/object.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/scene.h"

namespace vz {

GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), scene_(&scene) {}
GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  if (activeEpoch_ == hierarchyEpoch_) return activeCached_;
  bool active = !destroyed_;
  // One inactive ancestor is enough: with A switched off, A/B/C answers false for C although C's
  // own flag is on.
  for (const GameObject* o = this; o && active; o = o->parent_)
    if (!o->active_) active = false;
  activeCached_ = active;
  activeEpoch_ = hierarchyEpoch_;
  return active;
}

void GameObject::SetActive(bool active) {
  if (destroyed_ || active_ == active) return;
  const bool was = activeInHierarchy();
  active_ = active;
  // Must come between the two questions, or the second would return the cached first answer and
  // the change would never propagate.
  ++hierarchyEpoch_;
  const bool now = activeInHierarchy();
  // Switching on a child of a hidden parent changes the flag but not the effective state, so
  // nothing is activated yet.
  if (was != now) PropagateActivation(now);
}

void GameObject::PropagateActivation(bool nowActive) {
  scene_->MarkStructureDirty();
  if (!scene_->awake_) return;  // the scene's own awakening creates everything at once
  if (nowActive) {
    scene_->ActivateComponents(this);
  } else {
    scene_->DeactivateComponents(this);
  }
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // Activity, matrix and depth are read while the old parent is still linked; afterwards they
  // would describe the new place.
  const bool wasActive = activeInHierarchy();
  const Affine2D world = WorldMatrix();
  const float worldZ = WorldPosition().z;
  auto& oldList = parent_ ? parent_->children_ : scene_->roots_;
  oldList.erase(std::remove(oldList.begin(), oldList.end(), this), oldList.end());
  parent_ = parent;
  ++hierarchyEpoch_;
  (parent_ ? parent_->children_ : scene_->roots_).push_back(this);
  if (worldPositionStays) {
    const Affine2D parentWorld = parent_ ? parent_->WorldMatrix() : Affine2D{};
    // World is parent times local, so local is the parent's inverse times world: world x 10 under
    // a parent at x 4 with scale 2 gives local x 3.
    const Affine2D local = parentWorld.Inverse() * world;
    const float parentZ = parent_ ? parent_->WorldPosition().z : 0.0f;
    localPosition = {local.tx, local.ty, worldZ - parentZ};
    localRotation = local.RotationDegrees();
    // Angle and scale cannot express skew, so any that a turned, unevenly scaled parent causes is
    // lost here.
    const Vec2 s = local.Scale();
    localScale = {s.x, s.y, localScale.z};
  }
  scene_->MarkStructureDirty();
  const bool nowActive = activeInHierarchy();
  if (wasActive != nowActive) PropagateActivation(nowActive);
}

Affine2D GameObject::LocalMatrix() const {
  return Affine2D::TRS(localPosition.xy(), localRotation, {localScale.x, localScale.y});
}

Affine2D GameObject::WorldMatrix() const {
  Affine2D m = LocalMatrix();
  // Ancestors multiply from the left, nearest first, giving A * B * C for A/B/C.
  for (const GameObject* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
  return m;
}

Vec3 GameObject::WorldPosition() const {
  const Affine2D m = WorldMatrix();
  float z = localPosition.z;
  // Depth is a plain sum, untouched by rotation or scale: z 1 under a parent at z 5 is 6.
  for (const GameObject* p = parent_; p; p = p->parent_) z += p->localPosition.z;
  return {m.tx, m.ty, z};
}

void GameObject::SetWorldPosition(Vec3 p) {
  const Affine2D parentWorld = parent_ ? parent_->WorldMatrix() : Affine2D{};
  const Vec2 local = parentWorld.Inverse().Apply(p.xy());
  float parentZ = 0;
  for (const GameObject* q = parent_; q; q = q->parent_) parentZ += q->localPosition.z;
  localPosition = {local.x, local.y, p.z - parentZ};
}

float GameObject::WorldRotation() const { return WorldMatrix().RotationDegrees(); }

GameObject* GameObject::Find(std::string_view path) {
  GameObject* cur = this;
  while (!path.empty() && cur) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // Empty parts are skipped, so "B//C/" finds the same object as "B/C", and an empty path
    // returns this object.
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // Going above a root gives null, which ends the loop and is returned.
      cur = cur->parent_;
      continue;
    }
    GameObject* next = nullptr;
    // Among children of the same name the first in order wins.
    for (auto* c : cur->children_)
      if (c->name == part) {
        next = c;
        break;
      }
    cur = next;
  }
  return cur;
}

std::string GameObject::Path() const {
  std::string p = name;
  // Starts with the root's own name, whereas Find looks below the object it is called on.
  for (const GameObject* o = parent_; o; o = o->parent_) p = o->name + "/" + p;
  return p;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> c) {
  // Set before activation, because scene() and engine() go through this pointer.
  c->gameObject = this;
  components_.push_back(std::move(c));
  Component* added = components_.back().get();
  scene_->MarkStructureDirty();
  if (scene_->awake_ && activeInHierarchy()) scene_->ActivateComponents(this);
  return added;
}

SeqId Component::StartSequence(Seq seq) { return scene().Start(gameObject, std::move(seq)); }
void Component::StopSequence(SeqId id) { scene().Stop(id); }
// Passes the object rather than this component, so sequences started by its other components are
// addressed too.
void Component::StopAllSequences() { scene().StopAllOn(gameObject); }
Engine& Component::engine() const { return scene().engine(); }

}  // namespace vz
