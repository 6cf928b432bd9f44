#pragma once
// The scans the renderer and the UI make of a scene every frame: pick some
// of its active components, in an order of their own, ties in tree order.
#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/object.h"
#include "platform/scene.h"

namespace vz {

// `c` as a T when its type is exactly T, else nullptr. A comparison of type
// records, no dynamic_cast: the per-frame scans ask it of every component.
template <class T>
T* As(Component* c) {
  return &c->Type() == &T::StaticType() ? static_cast<T*>(c) : nullptr;
}

// The scene's active components that `keyOf` gives a key for (an
// std::optional<Key>, Key ordered by <), by increasing key, ties in tree
// order, into `out`. The scratch list lives as long as the process, one per
// call site, so a frame allocates nothing once it has been sized; main
// thread only, never nested.
template <class KeyOf>
void CollectInOrder(Scene& scene, std::vector<Component*>& out, KeyOf keyOf) {
  using Key = typename std::invoke_result_t<KeyOf, Component*>::value_type;
  struct Item {
    Component* c;
    Key key;
    size_t index;
  };
  static std::vector<Item> items;
  items.clear();
  const auto& all = scene.ActiveComponents();
  for (size_t i = 0; i < all.size(); ++i)
    if (std::optional<Key> k = keyOf(all[i])) items.push_back({all[i], *k, i});
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.key < b.key) return true;
    if (b.key < a.key) return false;
    return a.index < b.index;
  });
  out.clear();
  for (const Item& it : items) out.push_back(it.c);
}

}  // namespace vz
