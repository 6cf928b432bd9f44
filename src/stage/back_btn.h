#pragma once
// The device's back and menu keys (Escape on a desktop): open and close
// the exit pop-up, which freezes the game (time scale 0) and, in the play
// scene, the stage clocks (the profile's TimePause) until it is closed.
// Its yes quits the app through the platform, its no closes it.
//
// In the play scene (the profile's SceneNo 2) the keys are ignored while
// GM2.NoPopUP is set: during the opening, a slash check, an area change
// and the hero's death, when a frozen game would leave a sequence halfway.
// Closing always sets the time scale back to 1, slow motion or not: the
// slow-motion item sets its own scale again while it runs.
//
// It sits on the stage flow's object, and in the boss scene, where only
// the freeze applies (SceneNo 3).
#include "links/stage_links.h"
#include "platform/object.h"

namespace vz {

class BackBtn : public Component, public ExitPopUpLink {
  VZ_COMPONENT(BackBtn)
 public:
  static constexpr int kPlaySceneNo = 2;

  GameObject* ExitGUI = nullptr;
  bool _isExitPopup = false;

  void ExitPopUp() override;
  void CloseExit();
  void Exit_Yes();

  void OnUpdate() override;

  static void Describe(TypeBuilder<BackBtn>& t);

 private:
  bool InPlayScene() const;
};

}  // namespace vz
