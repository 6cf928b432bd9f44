#pragma once
// The opening story, the scene "Tutorial": played once before the first
// stage ever, and again whenever the lobby's stage 1 of theme 0 is chosen.
//
// Before the first frame: a saved "CrtOnCheckOn" of 1 switches the screen
// effect on; _skipNo = "Theme0StageClear_2"; 1920 x 1080 full screen; the
// skip button shows when _skipNo is 1 (a player who has cleared stage 1 may
// skip, a first-time player may not); trigger "Opening" on the object's own
// animator, which plays the story.
//
// The story's timeline calls SkipButtonOff / SkipButtonOn (hide the skip
// button; show it again only if skipping is allowed) and, at its end,
// GotoLobby, which the skip button calls too. Despite its name GotoLobby
// always leads to stage 1 of theme 0 in the play scene, whose own tutorial
// takes over: "StageNo" = 1, "CurrentThemeNo" = 0; wait 0.5 s (game time);
// load "Play2".
#include <string>

#include "platform/object.h"
#include "platform/seq.h"

namespace vz {

class Opening : public Component {
  VZ_COMPONENT(Opening)
 public:
  static constexpr double kLeaveWait = 0.5;

  GameObject* MainCamera = nullptr;  // carries the screen effect
  GameObject* SkipButton = nullptr;
  int _skipNo = 0;  // "Theme0StageClear_2": 1 once stage 2 of theme 0 is open

  void GotoLobby();
  void SkipButtonOff();
  void SkipButtonOn();

  bool OnLoaded(std::string& error) override;
  void OnStart() override;
  static void Describe(TypeBuilder<Opening>& t);

 private:
  Seq Leave();
};

}  // namespace vz
