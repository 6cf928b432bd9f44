#include "platform/object_ops.h"

#include <set>
#include <string>
#include <utility>

#include "platform/animator.h"
#include "platform/log.h"

namespace vz {

void FireTrigger(GameObject* obj, std::string_view trigger) {
  if (!obj) return;
  if (auto* a = obj->GetComponent<Animator>()) {
    a->SetTrigger(std::string(trigger));
    return;
  }
  static std::set<std::pair<std::string, std::string>> reported;
  if (reported.insert({obj->Path(), std::string(trigger)}).second)
    LogWarn("object \"" + obj->Path() + "\" has no Animator for trigger \"" + std::string(trigger) + "\"");
}

}  // namespace vz
