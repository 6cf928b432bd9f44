/*
 * Sends a trigger to an object's Animator, logging a warning if it has none and ignoring a null
 * object.
 */
#include "platform/object_ops.h"

#include <string>

#include "platform/animator.h"
#include "platform/log.h"
#include "platform/process_caches.h"

namespace vz {

void FireTrigger(GameObject* obj, std::string_view trigger) {
  if (!obj) return;
  if (auto* a = obj->GetComponent<Animator>()) {
    a->SetTrigger(std::string(trigger));
    return;
  }
  const std::string fault = "object \"" + obj->Path() + "\" has no Animator for trigger \"" + std::string(trigger) + "\"";
  // The message itself is the key that ReportOnce checks.
  if (ReportOnce(fault)) LogWarn(fault);
}

}  // namespace vz
