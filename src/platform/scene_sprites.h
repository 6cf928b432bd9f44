#pragma once
// The sprites a scene can put on screen, so that the window backend loads
// the art pages of those and no others: a theme's stage holds its own sky,
// not the other themes', and the hero is drawn from one ninja's art of
// eleven.
//
// Every component says what it can show (Component::ShownSprites). By
// default that is every sprite its fields name, whole lists included; an
// animator adds every sprite its clips key. A component that picks one
// entry of a list by the save (the theme's sky, the chosen ninja's parts)
// names that entry alone and marks the renderers it dresses: their own
// field never shows, since they are dressed before they are drawn. When
// two components dress one renderer (the boss scene's looks over the play
// scene's backdrop), the one that dresses it last says so and the other's
// pick never shows.
//
// What the reach misses still shows (the backend then loads its page when
// it is first drawn, at the cost of a wait); the play scene's tests hold
// the reach to what the scene really draws.
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/assets.h"

namespace vz {

class Component;
class GameObject;
class Scene;

class SpriteReach {
 public:
  void Add(const SpriteRef& sprite);
  void Add(const std::vector<SpriteRef>& list);
  // Every sprite `c`'s reflected fields name (the default reach).
  void AddFields(const Component& c);
  // `c`'s own sprite fields never show: the caller dresses it first.
  void Dressed(const Component* c);
  // Everything `o` and its children can show, hidden or not: the caller
  // shows them a few seconds in, so their art loads with the scene rather
  // than keep them waiting a frame.
  void AddSoon(const GameObject* o);
  // The caller puts `sprite` on `target` before it is drawn: `sprite` shows,
  // `target`'s own fields do not.
  void Dress(const Component* target, const SpriteRef& sprite);
  // As Dress, and the caller dresses `target` after every other component
  // has: what those others put on it is replaced before it is drawn.
  void Redress(const Component* target, const SpriteRef& sprite);

  // Sorted, each name once.
  std::vector<std::string> Names() const;
  // Only what the objects active now can show is asked for: a component
  // leaves out what it would put on an object that is hidden now.
  bool activeOnly() const { return activeOnly_; }

 private:
  friend std::vector<std::string> SceneSprites(const Scene& scene);
  friend std::vector<std::string> ActiveSceneSprites(const Scene& scene);
  friend std::vector<std::string> ObjectSprites(const GameObject& o);
  struct Entry {
    const Component* from;
    std::string name;
    const Component* onto = nullptr;  // the renderer it dresses, if any
    bool last = false;                // dressed after every other dresser
  };
  void AddOnto(const Component* target, const SpriteRef& sprite, bool last);
  const Component* current_ = nullptr;
  bool activeOnly_ = false;
  std::vector<Entry> entries_;
  std::unordered_set<const Component*> dressed_;
  std::unordered_set<const Component*> redressed_;
};

// The reach of every object of `scene`, shown or hidden.
std::vector<std::string> SceneSprites(const Scene& scene);
// The reach of the objects active now, without the hidden ones and their
// children: what the next frame can show. The art of the rest can wait
// until it is first shown.
std::vector<std::string> ActiveSceneSprites(const Scene& scene);
// The reach of `o` and its children, shown or hidden.
std::vector<std::string> ObjectSprites(const GameObject& o);

}  // namespace vz
