#pragma once
// A loaded scene: its object tree, its running timed sequences and its
// single-instance registry. Loading another scene replaces the whole Scene.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/object.h"

namespace vz {

class Engine;

class Scene {
 public:
  Scene(Engine& engine, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return *engine_; }
  const std::string& name() const { return name_; }

  // A new object, active, at the end of `parent`'s children (or the roots).
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // Hides the object, ends its sequences and takes it out of the tree. The
  // object itself stays allocated until the scene ends, so references to it
  // remain safe to test with destroyed().
  void Destroy(GameObject* obj);

  // "Canvas/Panel/Label" from the roots.
  GameObject* Find(std::string_view path) const;
  const std::vector<GameObject*>& roots() const { return roots_; }

  // The single instance of a component type that declares itself one
  // (TypeBuilder::Single), registered by the engine when it is created and
  // reachable while the scene is loaded. A scene file that holds a type
  // needing it (TypeBuilder::NeedsSingle) starts with one, so from the
  // scene's first start on it answers.
  void RegisterSingle(Component* c);
  template <class T>
  T* Single() const {
    auto it = singles_.find(std::type_index(typeid(T)));
    return it == singles_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // The component that provides link `I` (src/links/link.h), registered
  // when its object was created; nullptr when none has been. The latest
  // provider created wins, as for single instances.
  template <class I>
  I* Provider() const {
    auto it = links_.find(std::type_index(typeid(I)));
    return it == links_.end() ? nullptr : static_cast<I*>(it->second.iface);
  }
  // The scene's one stand-in `S` for link `I`, made when first asked for.
  template <class I, class S>
  I& StandIn() {
    auto& slot = standIns_[std::type_index(typeid(I))];
    if (!slot) slot = std::make_shared<S>(*this);
    return *static_cast<S*>(slot.get());
  }
  // True the first time `key` is asked in this scene (messages reported
  // once a scene).
  bool FirstTime(std::string_view key) { return reported_.emplace(key).second; }

  // Links the scene file leaves to the code that loads it (a test fixture
  // completed in code): the content check asks no provider for them.
  std::vector<std::string> linksLeftOut;

  // Frame phases, driven by the engine.
  void Awaken();                 // creates and shows every active object, then starts them
  void RunStarts();
  void RunUpdate();
  void RunLateUpdate();
  void RunPhysicsStep();
  void RunSequences(bool endOfFrame, double scaledDt, uint64_t frame);
  void DeliverAppPause(bool paused);

  // Components of active objects in tree order (cached).
  const std::vector<Component*>& ActiveComponents();
  void MarkStructureDirty() { dirty_ = true; }

  // Sequences.
  SeqId Start(GameObject* owner, Seq seq);
  void Stop(SeqId id);
  void StopAllOn(const GameObject* owner);
  size_t RunningSequences() const;

  // Visits every live object in tree order.
  template <class F>
  void ForEachObject(F&& f) const {
    for (auto* r : roots_) Visit(r, f);
  }

 private:
  friend class GameObject;
  template <class F>
  static void Visit(GameObject* o, F& f) {
    f(o);
    for (auto* c : o->children_) Visit(c, f);
  }
  void Create(Component* c);
  void ActivateComponents(GameObject* o);
  void DeactivateComponents(GameObject* o);
  struct Slot;
  void Resume(Slot& s, uint64_t frame);
  void Compact();

  Engine* engine_;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  std::unordered_map<std::type_index, Component*> singles_;
  struct LinkSlot {
    Component* provider;
    void* iface;
  };
  std::unordered_map<std::type_index, LinkSlot> links_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> standIns_;
  std::unordered_set<std::string> reported_;
  std::vector<Component*> active_;
  std::vector<Component*> iter_;
  bool dirty_ = true;
  bool awake_ = false;

  struct Slot {
    uint64_t id;
    Seq::Handle h;
    GameObject* owner;
    uint64_t waitFrame;
    bool running = false;
    bool cancelled = false;
  };
  std::vector<std::unique_ptr<Slot>> slots_;
  uint64_t nextSeqId_ = 1;
};

}  // namespace vz
