/*
 * Tagged objects are collected first and activated afterwards, so no object changes state during
 * the walk over the scene.
 */
#include "app/debug_aids.h"

#include <vector>

#include "platform/object.h"
#include "platform/scene.h"

namespace vz {

int ShowDebugAids(Scene& scene) {
  std::vector<GameObject*> aids;
  scene.ForEachObject([&](GameObject* o) {
    if (o->tag == kDebugAidTag) aids.push_back(o);
  });
  for (GameObject* o : aids) o->SetActive(true);
  return static_cast<int>(aids.size());
}

}  // namespace vz
