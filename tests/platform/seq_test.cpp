/*
 * Measures how long a sequence's Wait lasts in frames: a component counts one step before the wait
 * and one after it, and the test steps the engine by 1/30 s until the second step shows.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"

namespace vz {
namespace {

class Probe : public Component {
  VZ_COMPONENT(Probe)
 public:
  std::vector<std::string>* log = nullptr;
  int steps = 0;
  static void Describe(TypeBuilder<Probe>&) {}
  Seq Waits(double s) {
    ++steps;
    co_await Wait(s);
    ++steps;
  }
};
VZ_REGISTER(Probe)

TEST(Seq, WaitHonoursTimeScale) {
  struct Case { float scale; double wait; int frames; };
  // 0.2 s at 30 fps is 6 frames; at scale 0.2 it takes five times longer.
  for (Case c : {Case{1.0f, 0.2, 6}, Case{0.2f, 0.2, 30}, Case{1.0f, 0.001, 1}}) {
    Engine e;
    e.LoadSceneWith("t", [](Scene& s, std::string&) { s.CreateObject("o")->AddComponent<Probe>(); return true; });
    auto* p = e.scene()->Find("o")->GetComponent<Probe>();
    e.time.timeScale = c.scale;
    p->StartSequence(p->Waits(c.wait));
    int frames = 0;
    // The limit of 1000 frames turns a wait that never ends into a failed comparison instead of a
    // hang.
    while (p->steps < 2 && frames < 1000) { e.Step(1.0 / 30); ++frames; }
    EXPECT_EQ(frames, c.frames) << "scale " << c.scale << " wait " << c.wait;
  }
}

}  // namespace
}  // namespace vz
