#pragma once
// Small operations on scene objects that components of every subsystem use.
#include <string_view>

#include "platform/object.h"

namespace vz {

// Fires an animation trigger on the object's animator; an object without
// one is a scene fault, logged once per object and trigger.
void FireTrigger(GameObject* obj, std::string_view trigger);

// Shows or hides an object that may be missing from a trimmed scene.
inline void Show(GameObject* obj, bool on) {
  if (obj && !obj->destroyed()) obj->SetActive(on);
}

}  // namespace vz
