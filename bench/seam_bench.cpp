// Cost per frame of the engine seam, headless: the BenchSeam scene (5 area
// templates x 12 animated pieces with trigger colliders, a probe sweeping
// through them, 40 UI widgets) stepped on the virtual clock, with pattern
// triggers fired the way the stage fires them.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_loader.h"

namespace {

void BM_SeamFrame(benchmark::State& state) {
  vz::Engine engine;
  vz::UseSceneFiles(engine);
  std::string err;
  if (!engine.LoadSceneNow("BenchSeam", &err)) {
    state.SkipWithError(err.c_str());
    return;
  }
  std::vector<vz::Animator*> animators;
  engine.scene()->ForEachObject([&](vz::GameObject* o) {
    if (auto* a = o->GetComponent<vz::Animator>()) animators.push_back(a);
  });
  vz::GameObject* probe = engine.scene()->Find("Probe");
  long frame = 0;
  for (auto _ : state) {
    if (frame % 15 == 0) {
      const char* trig = (frame / 15) % 2 ? "Bob" : "Sway";
      for (auto* a : animators) a->SetTrigger(trig);
    }
    if (probe->localPosition.x > 32) probe->localPosition.x = -2;  // sweep again
    engine.Step(1.0 / 30);
    ++frame;
  }
  state.counters["animators"] = static_cast<double>(animators.size());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SeamFrame)->Iterations(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
