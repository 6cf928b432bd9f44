// A small diagnostic component for the "SeamCheck" scene: it exercises the
// frame loop, timed sequences, the time scale and the save file, and says
// what it saw on the trace. Used to check a build end to end from outside.
#include "platform/engine.h"
#include "platform/prefs_store.h"
#include "platform/trace.h"
#include "profile/save_keys.h"

namespace vz {

class SeamProbe : public Component {
  VZ_COMPONENT(SeamProbe)
 public:
  float SlowScale = 0.5f;
  int Beats = 3;
  GameObject* Blink = nullptr;

  static void Describe(TypeBuilder<SeamProbe>& t) {
    t.Single();
    t.Field("SlowScale", &SeamProbe::SlowScale).Field("Beats", &SeamProbe::Beats).Field("Blink", &SeamProbe::Blink);
    t.Op("Beat", &SeamProbe::Beat);
  }

  void OnStart() override { StartSequence(Run()); }
  void OnUpdate() override { ++frames_; }

  void Beat(int n) {
    Trace("probe", "beat " + std::to_string(n));
    WriteKey(engine().prefs, keys::SeamProbeBeats, n);
  }

 private:
  Seq Run() {
    for (int i = 1; i <= Beats; ++i) {
      co_await Wait(1.0);
      Beat(i);
      if (Blink) Blink->SetActive(!Blink->activeSelf());
    }
    engine().time.timeScale = SlowScale;
    const double before = engine().time.unscaledTime;
    co_await Wait(0.5);
    Trace("probe", "slow wait took " + std::to_string(engine().time.unscaledTime - before) + " s");
    engine().time.timeScale = 1;
    WriteKey(engine().prefs, keys::SeamProbeFrames, static_cast<int>(frames_));
    WriteKey(engine().prefs, keys::SeamProbeGameTime, static_cast<float>(engine().time.time));
  }
  long frames_ = 0;
};
VZ_REGISTER(SeamProbe)

}  // namespace vz
