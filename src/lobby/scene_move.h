#pragma once
// Scene changes from the end screens' and other screens' buttons. Every
// change but the boss retry sets the game time scale back to 1 first, so a
// paused or slowed scene cannot stall it (the waits below run on game
// time); then assets of the old scene are released before the new one loads.
//
//   Goto(name)    scale 1; release; wait 0.5 s; load `name`
//   Restart()     scale 1; wait 0.1 s; release; wait 0.5 s; load "Play2"
//   BossRestart() release and load "Boss" at once, scale untouched
//
// Each change traces "scene-move NAME" when it is asked for. A scene this
// build cannot load (a missing or broken scene file) is not faked: the run
// logs which scene is missing and stops.
#include <string>

#include "links/scene_links.h"
#include "platform/object.h"
#include "platform/seq.h"

namespace vz {

class SceneMove : public Component, public SceneChangeLink {
  VZ_COMPONENT(SceneMove)
 public:
  static constexpr double kCleanUpWait = 0.5;
  static constexpr double kRestartWait = 0.1;

  void Goto(std::string SceneName) override;
  void Restart() override;
  void BossRestart();
  void GCClear();

  static void Describe(TypeBuilder<SceneMove>& t);

 private:
  Seq GotoDelay(std::string name);
  Seq RestartDelay();
  void Load(const std::string& name);
};

}  // namespace vz
