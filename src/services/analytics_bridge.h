#pragma once
// Opens the analytics client and keeps its sessions in step with the app:
// a session starts when the bridge is created and when the app comes back,
// and ends when the app goes to the background. The game's named events
// are sent where they happen, through the platform's analytics client.
#include "platform/object.h"

namespace vz {

class AnalyticsBridge : public Component {
  VZ_COMPONENT(AnalyticsBridge)
 public:
  void OnCreate() override;
  void OnAppPause(bool paused) override;
  static void Describe(TypeBuilder<AnalyticsBridge>&) {}
};

}  // namespace vz
