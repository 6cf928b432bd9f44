/*
 * Copies an adapter's enabled flag to the ScreenEffect of the camera on the same object. OnLoaded
 * finds that camera, OnCreate applies the starting state, and SetScreenEffect reaches a
 * StandaloneCRTEffect's SetOn for later switches.
 */
#include "lobby/crt_effect.h"

#include <string>

#include "platform/log.h"
#include "platform/process_caches.h"
#include "platform/render.h"

namespace vz {

namespace {

bool FindCamera(Component& adapter, Camera*& camera, std::string& error) {
  camera = adapter.gameObject->GetComponent<Camera>();
  if (!camera) error = std::string(adapter.Type().name) + " needs a Camera on the same object";
  return camera != nullptr;
}

}  // namespace

bool StandaloneCRTEffect::OnLoaded(std::string& error) { return FindCamera(*this, camera_, error); }
void StandaloneCRTEffect::OnCreate() { SetOn(enabled); }

// Without a camera only the flag changes, which On() still reports.
void StandaloneCRTEffect::SetOn(bool on) {
  enabled = on;
  if (camera_) camera_->ScreenEffect = on;
}

void StandaloneCRTEffect::Describe(TypeBuilder<StandaloneCRTEffect>&) {}

bool CRTEffect::OnLoaded(std::string& error) { return FindCamera(*this, camera_, error); }
void CRTEffect::OnCreate() {
  if (camera_) camera_->ScreenEffect = enabled;
}
// CRTEffect has no SetOn: its flag reaches the camera only in OnCreate.
void CRTEffect::Describe(TypeBuilder<CRTEffect>&) {}

void SetScreenEffect(GameObject* camera, bool on) {
  auto* adapter = camera ? camera->GetComponent<StandaloneCRTEffect>() : nullptr;
  if (!adapter) {
    // Both faults share one key: after a null camera is logged, a missing adapter is not.
    if (ReportOnce("screen-effect-adapter"))
      LogError(std::string("the screen effect cannot be switched: ") +
               (camera ? "object " + ObjectPathOf(camera) + " has no StandaloneCRTEffect" : "no camera object is set"));
    return;
  }
  adapter->SetOn(on);
}

VZ_REGISTER(StandaloneCRTEffect)
VZ_REGISTER(CRTEffect)

}  // namespace vz
