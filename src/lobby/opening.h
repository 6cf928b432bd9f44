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
//
// A player who may skip has seen the story: for him a tap anywhere (the
// full-screen NextPictureButton, shown with the skip button) turns the
// story on to the next of PictureStarts, the story clip's times at which
// each picture begins.
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/seq.h"

namespace vz {

class Opening : public Component {
  VZ_COMPONENT(Opening)
 public:
  static constexpr double kLeaveWait = 0.5;

  GameObject* MainCamera = nullptr;  // carries the screen effect
  GameObject* SkipButton = nullptr;
  GameObject* NextPictureButton = nullptr;
  std::vector<float> PictureStarts;  // story clip seconds, increasing
  int _skipNo = 0;  // "Theme0StageClear_2": 1 once stage 2 of theme 0 is open

  // The first picture start after story time `t` (with a little slack, so
  // a tap just as a picture begins goes on to the next); below 0 when `t`
  // is in the last picture.
  static float NextStart(const std::vector<float>& starts, float t);
  void NextPicture();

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
