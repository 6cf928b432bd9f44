#pragma once
// Scene objects and the components that give them behaviour.
//
// A scene is a tree of objects. Each object has a name, a tag, an active
// flag, a local transform and a list of components. Components receive the
// engine's callbacks only while their object is active in the hierarchy.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/reflect.h"
#include "platform/seq.h"

namespace vz {

class Engine;
class Scene;
class Component;
class SpriteReach;

class GameObject {
 public:
  std::string name;
  std::string tag;
  Vec3 localPosition{};
  float localRotation = 0;  // degrees about the screen's normal
  Vec3 localScale{1, 1, 1};

  GameObject(Scene& scene, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  Scene& scene() const { return *scene_; }
  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  // Showing an object that was never active creates its components then.
  void SetActive(bool active);
  bool destroyed() const { return destroyed_; }

  // Keeps the world transform when `worldPositionStays`, else keeps the local one.
  void SetParent(GameObject* parent, bool worldPositionStays = true);

  Affine2D LocalMatrix() const;
  Affine2D WorldMatrix() const;
  Vec3 WorldPosition() const;
  void SetWorldPosition(Vec3 p);
  float WorldRotation() const;

  // "A/B/C" below this object.
  GameObject* Find(std::string_view path);
  std::string Path() const;

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  Component* AddComponent(std::unique_ptr<Component> c);
  template <class T>
  T* AddComponent() {
    return static_cast<T*>(AddComponent(std::make_unique<T>()));
  }

 private:
  friend class Scene;
  void PropagateActivation(bool nowActive);
  Scene* scene_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool active_ = true;
  bool destroyed_ = false;
  // activeInHierarchy() is asked for every component in every phase of
  // every frame; the answer is kept until any object's activity, parent or
  // life changes anywhere (which bumps the epoch), rarely more than a few
  // times a frame.
  static inline std::uint64_t hierarchyEpoch_ = 1;
  mutable std::uint64_t activeEpoch_ = 0;
  mutable bool activeCached_ = false;
};

class Component {
 public:
  virtual ~Component() = default;
  virtual const TypeInfo& Type() const = 0;

  GameObject* gameObject = nullptr;
  // A disabled component gets no frame or physics callbacks.
  bool enabled = true;

  // Engine callbacks. All default to nothing.
  virtual void OnCreate() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnPhysicsStep() {}
  virtual void OnShow() {}
  virtual void OnHide() {}
  virtual void OnContactBegin(GameObject& /*other*/) {}
  virtual void OnAppPause(bool /*paused*/) {}
  // After the scene file has set every field, before anything is created:
  // a component checks its wiring here (an animator its clips, a button its
  // operation). False with `error` set makes the scene a content error.
  virtual bool OnLoaded(std::string& /*error*/) { return true; }
  // The sprites this component can put on screen (platform/scene_sprites.h):
  // by default every sprite its fields name.
  virtual void ShownSprites(SpriteReach& reach) const;

  // Timed sequences, owned by this component's object.
  SeqId StartSequence(Seq seq);
  void StopSequence(SeqId id);
  void StopAllSequences();

  Scene& scene() const { return gameObject->scene(); }
  Engine& engine() const;

 private:
  friend class Scene;
  friend class GameObject;
  bool created_ = false;
  bool started_ = false;
  bool shown_ = false;
};

template <class T>
T* GameObject::GetComponentInChildren() const {
  if (auto* t = GetComponent<T>()) return t;
  for (auto* ch : children_)
    if (auto* t = ch->GetComponentInChildren<T>()) return t;
  return nullptr;
}

template <class T>
void FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>>::Encode(T* const& v, json& out) {
  FieldCodec<GameObject*>::Encode(v ? v->gameObject : nullptr, out);
}

}  // namespace vz
