#pragma once
// Drives one duelling hero's animator from the events of a cue animation
// that plays beside the duel: each operation fires one trigger on `Hero1`.
// The "Right" family is the hero who stands on the right and faces left.
// `ButtonOn` and `ButtonOff` pass the duel's button cues on to the scene's
// controller, so a cue can open the buttons as well as the duel can.
#include "platform/animator.h"
#include "platform/object.h"

namespace vz {

class VsHero1AniControl : public Component {
  VZ_COMPONENT(VsHero1AniControl)
 public:
  Animator* Hero1 = nullptr;

  void Hero1PIdle();
  void Hero1PRun();
  void Hero1PJump();
  void Hero1PVarko();
  void Hero1PAttack();
  void Hero1PIdleRight();
  void Hero1PRunRight();
  void Hero1PJumpRight();
  void Hero1PVarkoRight();
  void Hero1PAttackRight();
  void ButtonOn();
  void ButtonOff();

  static void Describe(TypeBuilder<VsHero1AniControl>& t);

 private:
  void Fire(const char* trigger);
};

}  // namespace vz
