/*
 * Carries out scene changes asked for by buttons or through SceneChangeLink. Goto and Restart run
 * as sequences that clean up, wait and load, while BossRestart does its work at once. All three
 * end in Load, which looks for the scene file before it asks the engine for the scene.
 */
#include "lobby/scene_move.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/scene_loader.h"
#include "platform/trace.h"

namespace vz {

void SceneMove::Goto(std::string SceneName) {
  Trace("scene-move", SceneName);
  engine().time.timeScale = 1;
  StartSequence(GotoDelay(std::move(SceneName)));
}

void SceneMove::Restart() {
  Trace("scene-move", "Play2");
  engine().time.timeScale = 1;
  StartSequence(RestartDelay());
}

void SceneMove::BossRestart() {
  Trace("scene-move", "Boss");
  // There is no timed wait on this path, so it goes through even at a time scale of 0.
  GCClear();
  Load("Boss");
}

void SceneMove::GCClear() {
  engine().CollectGarbage();
  engine().ReleaseUnusedAssets();
}

// The name is taken by value so that the sequence owns it across the wait, when the caller's
// string may be gone.
Seq SceneMove::GotoDelay(std::string name) {
  GCClear();
  co_await Wait(kCleanUpWait);
  Load(name);
}

Seq SceneMove::RestartDelay() {
  co_await Wait(kRestartWait);
  GCClear();
  co_await Wait(kCleanUpWait);
  Load("Play2");
}

void SceneMove::Load(const std::string& name) {
  if (SceneFile(name).empty()) {
    LogError("SceneMove: this build has no scene \"" + name + "\" (content/scenes/" + name +
             ".scene.json) to go to from " + gameObject->Path() + "; the run stops here");
    engine().Quit();
    return;
  }
  engine().LoadScene(name);
}

void SceneMove::Describe(TypeBuilder<SceneMove>& t) {
  t.Provides<SceneChangeLink>();
  t.Op("Goto", &SceneMove::Goto)
      .Op("Restart", &SceneMove::Restart)
      .Op("BossRestart", &SceneMove::BossRestart)
      .Op("GCClear", &SceneMove::GCClear);
}

VZ_REGISTER(SceneMove)

}  // namespace vz
