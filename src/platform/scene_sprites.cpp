/*
 * Gathers the names of the sprites a scene can show by walking its object tree and asking each
 * component in turn. Walk records the component being asked, Add tags each name with it, and Names
 * drops the names of dressed components at the end. SceneSprites walks hidden objects too, while
 * ActiveSceneSprites stops at them.
 */
#include "platform/scene_sprites.h"

#include <algorithm>

#include "platform/object.h"
#include "platform/reflect.h"
#include "platform/scene.h"

namespace vz {

void SpriteReach::Add(const SpriteRef& sprite) {
  if (sprite) entries_.push_back({current_, sprite.name});
}

void SpriteReach::Add(const std::vector<SpriteRef>& list) {
  for (const SpriteRef& s : list) Add(s);
}

void SpriteReach::AddFields(const Component& c) {
  // Reading through the fields' addresses: the component is not changed.
  auto& mut = const_cast<Component&>(c);
  for (const FieldInfo& f : c.Type().fields) {
    if (const auto* one = f.As<SpriteRef>(mut)) Add(*one);
    else if (const auto* list = f.As<std::vector<SpriteRef>>(mut)) Add(*list);
  }
}

void SpriteReach::Dressed(const Component* c) {
  if (c) dressed_.insert(c);
}

std::vector<std::string> SpriteReach::Names() const {
  std::vector<std::string> names;
  names.reserve(entries_.size());
  // Filtering waits until here because a component can be marked as dressed after its own sprites
  // were added.
  for (const Entry& e : entries_)
    if (!dressed_.count(e.from)) names.push_back(e.name);
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

void Component::ShownSprites(SpriteReach& reach) const { reach.AddFields(*this); }

namespace {

// `current` refers to the reach's private current_, passed in by the two friend functions, so
// setting it before ShownSprites decides whose entries the following Add calls make.
void Walk(const GameObject& o, SpriteReach& reach, const Component*& current, bool activeOnly) {
  if (activeOnly && !o.activeSelf()) return;
  for (const auto& c : o.components()) {
    current = c.get();
    c->ShownSprites(reach);
  }
  for (const GameObject* child : o.children()) Walk(*child, reach, current, activeOnly);
}

}  // namespace

std::vector<std::string> SceneSprites(const Scene& scene) {
  SpriteReach reach;
  for (const GameObject* root : scene.roots()) Walk(*root, reach, reach.current_, false);
  return reach.Names();
}

std::vector<std::string> ActiveSceneSprites(const Scene& scene) {
  SpriteReach reach;
  reach.activeOnly_ = true;
  for (const GameObject* root : scene.roots()) Walk(*root, reach, reach.current_, true);
  return reach.Names();
}

}  // namespace vz
