/*
 * Runs one loaded scene: its object tree, the callbacks of its components and its coroutine
 * sequences. A component goes from created to shown to started, each step kept by a flag on it;
 * Awaken takes the tree through these steps, and the later phases start what has been shown since.
 * The phases walk a copy of the flattened tree, so a callback may add, hide or destroy objects on
 * the way. Sequences live in slots that are first marked cancelled and erased later by Compact.
 */
#include "platform/scene.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/log.h"

namespace vz {

Scene::Scene(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

Scene::~Scene() {
  // No sequence may resume once the scene is gone, and none may outlive the
  // components whose `this` it holds.
  for (auto& s : slots_)
    if (s->h) s->h.destroy();
  slots_.clear();
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject* o = objects_.back().get();
  o->parent_ = parent;
  ++GameObject::hierarchyEpoch_;
  (parent ? parent->children_ : roots_).push_back(o);
  dirty_ = true;
  return o;
}

void Scene::Destroy(GameObject* obj) {
  if (!obj || obj->destroyed_) return;
  // Hiding comes before the unlinking below, so OnHide handlers still see the object under its
  // parent and with its children.
  if (awake_ && obj->activeInHierarchy()) DeactivateComponents(obj);
  auto& list = obj->parent_ ? obj->parent_->children_ : roots_;
  // Just the top object leaves its list; its descendants stay linked to it, which is how Visit
  // reaches them for burying.
  list.erase(std::remove(list.begin(), list.end(), obj), list.end());
  auto bury = [this](GameObject* o) {
    o->destroyed_ = true;
    ++GameObject::hierarchyEpoch_;
    StopAllOn(o);
    for (auto it = singles_.begin(); it != singles_.end();) {
      if (it->second->gameObject == o) it = singles_.erase(it);
      else ++it;
    }
    for (auto it = links_.begin(); it != links_.end();) {
      if (it->second.provider->gameObject == o) it = links_.erase(it);
      else ++it;
    }
  };
  Visit(obj, bury);
  dirty_ = true;
}

// "Canvas/Panel" splits into the head "Canvas" and the rest "Panel". When several roots share the
// head's name, a root without the rest does not end the search; the next one is tried.
GameObject* Scene::Find(std::string_view path) const {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (auto* r : roots_) {
    if (r->name != head) continue;
    if (slash == std::string_view::npos) return r;
    if (GameObject* f = r->Find(path.substr(slash + 1))) return f;
  }
  return nullptr;
}

// The key is the component's most derived type, so Single<T> finds it by that exact type and not
// by a base class.
void Scene::RegisterSingle(Component* c) { singles_[std::type_index(typeid(*c))] = c; }

void Scene::Create(Component* c) {
  // Set before OnCreate runs: if the creation hides and shows its own object, ActivateComponents
  // must not create the component a second time.
  c->created_ = true;
  // Registered before its own creation runs, so that a provider is there
  // for everything its creation sets going.
  for (const LinkInfo& l : c->Type().provides) links_[l.type] = LinkSlot{c, l.cast(*c)};
  // A single instance is registered as its creation starts, not before:
  // until then its own state is not there to be asked.
  if (c->Type().single) RegisterSingle(c);
  c->OnCreate();
}

const std::vector<Component*>& Scene::ActiveComponents() {
  if (dirty_) {
    active_.clear();
    // Roots and children are pushed in reverse, so the first is popped first: roots A (with
    // children B, C) and D come out as A, B, C, D. The children of an inactive object are not
    // pushed, which leaves out its whole subtree.
    std::vector<GameObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      if (!o->active_ || o->destroyed_) continue;
      for (auto& c : o->components_) active_.push_back(c.get());
      for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
    dirty_ = false;
  }
  return active_;
}

void Scene::ActivateComponents(GameObject* root) {
  // Every component of the newly shown subtree is created (once) and shown,
  // in tree order; it is started before its first update.
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (!o->activeInHierarchy()) continue;
    // Goes by index and reads the size each round, because OnCreate or OnShow may add components
    // to this same object.
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (!c->created_) Create(c);
      if (!o->activeInHierarchy()) break;  // a creation hid its own object
      if (!c->shown_) {
        c->shown_ = true;
        c->OnShow();
      }
      if (!o->activeInHierarchy()) break;
    }
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
}

// Sequences end before OnHide is called. Only shown_ is reset; created_ and started_ stay, so
// showing the object again brings OnShow without a second OnCreate or OnStart.
void Scene::DeactivateComponents(GameObject* root) {
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    StopAllOn(o);
    for (auto& c : o->components_) {
      if (c->shown_) {
        c->shown_ = false;
        c->OnHide();
      }
    }
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
      if ((*it)->active_) stack.push_back(*it);
  }
}

void Scene::Awaken() {
  // Every object is created before any of them starts.
  awake_ = true;
  std::vector<Component*> order = ActiveComponents();
  for (Component* c : order) {
    if (c->created_ || !c->gameObject->activeInHierarchy()) continue;
    Create(c);
  }
  std::vector<Component*> hidden;
  ForEachObject([&](GameObject* o) {
    if (o->activeInHierarchy()) return;
    for (auto& c : o->components_)
      if (c->Type().startsWithScene && !c->created_) hidden.push_back(c.get());
  });
  for (Component* c : hidden)
    if (!c->created_) Create(c);
  // Fetched again, because the creations above may have shown, hidden or destroyed objects.
  order = ActiveComponents();
  for (Component* c : order) {
    if (c->shown_ || !c->created_ || !c->gameObject->activeInHierarchy()) continue;
    c->shown_ = true;
    c->OnShow();
  }
  // The hidden ones start first: what they apply holds before anything
  // shown starts.
  for (Component* c : hidden) {
    if (c->started_ || c->gameObject->destroyed()) continue;
    c->started_ = true;
    c->OnStart();
  }
  RunStarts();
}

void Scene::RunStarts() {
  // Starting may show further objects; those start in the same pass.
  for (int pass = 0; pass < 8; ++pass) {
    iter_ = ActiveComponents();
    bool any = false;
    for (Component* c : iter_) {
      if (c->started_ || !c->shown_ || !c->gameObject->activeInHierarchy()) continue;
      c->started_ = true;
      any = true;
      c->OnStart();
    }
    // If A's start shows B, pass one starts A, pass two starts B and pass three finds nothing and
    // ends. A chain longer than eight passes goes on at the next RunUpdate.
    if (!any) break;
  }
}

void Scene::RunUpdate() {
  RunStarts();
  iter_ = ActiveComponents();
  for (Component* c : iter_)
    if (c->enabled && c->started_ && c->gameObject->activeInHierarchy()) c->OnUpdate();
}

void Scene::RunLateUpdate() {
  iter_ = ActiveComponents();
  for (Component* c : iter_)
    if (c->enabled && c->started_ && c->gameObject->activeInHierarchy()) c->OnLateUpdate();
}

void Scene::RunPhysicsStep() {
  iter_ = ActiveComponents();
  for (Component* c : iter_)
    if (c->enabled && c->started_ && c->gameObject->activeInHierarchy()) c->OnPhysicsStep();
}

void Scene::DeliverAppPause(bool paused) {
  iter_ = ActiveComponents();
  for (Component* c : iter_)
    if (c->started_ && c->gameObject->activeInHierarchy()) c->OnAppPause(paused);
}

SeqId Scene::Start(GameObject* owner, Seq seq) {
  Seq::Handle h = seq.Release();
  if (!h) return {};
  if (!owner || !owner->activeInHierarchy()) {
    // A hidden object runs no sequences; starting one there is dropped.
    LogDebug("sequence not started: its object is hidden: " + (owner ? owner->Path() : std::string("?")));
    h.destroy();
    return {};
  }
  // Slots are allocated one by one so that the reference Resume holds stays valid when the
  // sequence starts another and slots_ grows.
  auto slot = std::make_unique<Slot>();
  slot->id = nextSeqId_++;
  slot->h = h;
  slot->owner = owner;
  Slot* s = slot.get();
  slots_.push_back(std::move(slot));
  const SeqId id{s->id};
  Resume(*s, engine_->time.frameCount);
  return id;
}

// A coroutine must not be destroyed while it runs. While running is set, Stop and StopAllOn just
// mark the slot, and the handle is destroyed here once the coroutine has suspended.
void Scene::Resume(Slot& s, uint64_t frame) {
  s.running = true;
  s.h.resume();
  s.running = false;
  s.waitFrame = frame;
  if (s.h.promise().kind == WaitKind::Done || s.cancelled) {
    s.h.destroy();
    s.h = {};
    s.cancelled = true;
  }
}

void Scene::Stop(SeqId id) {
  for (auto& s : slots_) {
    if (s->id != id.value || s->cancelled) continue;
    s->cancelled = true;
    if (!s->running && s->h) {
      s->h.destroy();
      s->h = {};
    }
  }
}

void Scene::StopAllOn(const GameObject* owner) {
  for (auto& s : slots_) {
    if (s->owner != owner || s->cancelled) continue;
    s->cancelled = true;
    if (!s->running && s->h) {
      s->h.destroy();
      s->h = {};
    }
  }
}

size_t Scene::RunningSequences() const {
  size_t n = 0;
  for (auto& s : slots_)
    if (!s->cancelled) ++n;
  return n;
}

void Scene::RunSequences(bool endOfFrame, double scaledDt, uint64_t frame) {
  // The count is taken once: sequences started during this pass have already had their first run
  // in Start.
  const size_t n = slots_.size();
  for (size_t i = 0; i < n; ++i) {
    Slot& s = *slots_[i];
    if (s.cancelled || !s.h) continue;
    auto& p = s.h.promise();
    if (endOfFrame) {
      if (p.kind == WaitKind::EndOfFrame) Resume(s, frame);
      continue;
    }
    if (s.waitFrame >= frame) continue;  // suspended during this frame: its wait starts next frame
    if (p.kind == WaitKind::NextFrame) {
      Resume(s, frame);
    } else if (p.kind == WaitKind::Time) {
      p.remaining -= scaledDt;
      // A wait of 0.05 at 0.02 a frame goes 0.03, 0.01, -0.01 and resumes on the third frame. The
      // tolerance keeps a rounding remainder from costing one frame more.
      if (p.remaining <= 1e-6) Resume(s, frame);
    }
  }
  Compact();
}

void Scene::Compact() {
  slots_.erase(std::remove_if(slots_.begin(), slots_.end(), [](const std::unique_ptr<Slot>& s) { return s->cancelled && !s->running; }),
               slots_.end());
}

}  // namespace vz
