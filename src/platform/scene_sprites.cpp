/*
 * Walks object trees and gathers the names of the sprites their components can show. Walk sets
 * current_ to each component before calling its ShownSprites, so an entry records who named it.
 * Nothing is dropped while walking: a component met late can still mark an earlier one as dressed,
 * so the filtering waits for Names().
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

// An empty sprite adds no entry but still marks the target as dressed. With a null target the
// sprite is kept as a plain entry that no redress can drop.
void SpriteReach::AddOnto(const Component* target, const SpriteRef& sprite, bool last) {
  Dressed(target);
  if (last && target) redressed_.insert(target);
  if (sprite) entries_.push_back({current_, sprite.name, target, last});
}

void SpriteReach::Dress(const Component* target, const SpriteRef& sprite) { AddOnto(target, sprite, false); }

void SpriteReach::Redress(const Component* target, const SpriteRef& sprite) { AddOnto(target, sprite, true); }

std::vector<std::string> SpriteReach::Names() const {
  std::vector<std::string> names;
  names.reserve(entries_.size());
  for (const Entry& e : entries_) {
    // Skips whatever a dressed component named, its picks for other components included.
    if (dressed_.count(e.from)) continue;
    // Components walked in any order: a pick replaced later never shows.
    if (e.onto && !e.last && redressed_.count(e.onto)) continue;
    names.push_back(e.name);
  }
  std::sort(names.begin(), names.end());
  // unique removes only adjacent repeats, hence the sort before it.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

void Component::ShownSprites(SpriteReach& reach) const { reach.AddFields(*this); }

namespace {

// A hidden object ends the descent, so its children need no look at their parents' state.
void Walk(const GameObject& o, SpriteReach& reach, const Component*& current, bool activeOnly) {
  if (activeOnly && !o.activeSelf()) return;
  for (const auto& c : o.components()) {
    current = c.get();
    c->ShownSprites(reach);
  }
  for (const GameObject* child : o.children()) Walk(*child, reach, current, activeOnly);
}

}  // namespace

// Runs inside a component's ShownSprites, in the middle of a walk. The nested Walk overwrites
// current_, so it is put back for what the caller adds next.
void SpriteReach::AddSoon(const GameObject* o) {
  if (!o) return;
  const Component* caller = current_;
  const bool activeOnly = activeOnly_;
  activeOnly_ = false;
  Walk(*o, *this, current_, false);
  activeOnly_ = activeOnly;
  current_ = caller;
}

std::vector<std::string> SceneSprites(const Scene& scene) {
  SpriteReach reach;
  for (const GameObject* root : scene.roots()) Walk(*root, reach, reach.current_, false);
  return reach.Names();
}

std::vector<std::string> ObjectSprites(const GameObject& o) {
  SpriteReach reach;
  Walk(o, reach, reach.current_, false);
  return reach.Names();
}

std::vector<std::string> ActiveSceneSprites(const Scene& scene) {
  SpriteReach reach;
  // The flag informs the components; Walk's argument prunes the hidden objects.
  reach.activeOnly_ = true;
  for (const GameObject* root : scene.roots()) Walk(*root, reach, reach.current_, true);
  return reach.Names();
}

}  // namespace vz
