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
// The stage's pause button opens the pause pop-up (PauseGUI), which
// freezes the game and the clocks the same way; it is offered only where
// the exit pop-up would be (running play of a stage not yet over), and its
// button is not pressable elsewhere. The back key closes it. While one of
// the two pop-ups is open the other does not open: the app going to the
// background under the pause keeps the pause.
//
// It sits on the stage flow's object, in the boss scene, where only the
// freeze applies (SceneNo 3), and in the versus scene.
#include "links/stage_links.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace vz {

class BackBtn : public Component, public ExitPopUpLink {
  VZ_COMPONENT(BackBtn)
 public:
  static constexpr int kPlaySceneNo = 2;

  GameObject* ExitGUI = nullptr;
  bool _isExitPopup = false;
  // The play scene's pause: its pop-up and the button that opens it (both
  // optional; scenes without a pause leave them empty).
  GameObject* PauseGUI = nullptr;
  Button* PauseButton = nullptr;
  bool _isPausePopup = false;

  void ExitPopUp() override;
  void CloseExit();
  void Exit_Yes();
  void PausePopUp();
  void ClosePause();

  void OnUpdate() override;
  bool OnLoaded(std::string& error) override;

  static void Describe(TypeBuilder<BackBtn>& t);

 private:
  bool InPlayScene() const;
  // Whether the play scene is where a pop-up may freeze it now.
  bool PopUpAllowed() const;
  void Freeze(bool on);
};

}  // namespace vz
