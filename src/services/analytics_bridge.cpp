/*
 * Initializes the analytics client before its first session, then ends and restarts sessions as
 * the app pauses and resumes.
 */
#include "services/analytics_bridge.h"

#include "platform/engine.h"

namespace vz {

VZ_REGISTER(AnalyticsBridge)

void AnalyticsBridge::OnCreate() {
  Analytics& a = *engine().services.analytics;
  a.Initialize();
  a.StartSession();
}

void AnalyticsBridge::OnAppPause(bool paused) {
  Analytics& a = *engine().services.analytics;
  if (paused) a.EndSession();
  else a.StartSession();
}

}  // namespace vz
