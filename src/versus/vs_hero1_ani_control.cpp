/*
 * Gives a hero's poses and the two button cues names that a scene can call, and sends each on: a
 * pose becomes a trigger on the Animator, a button cue a call to the scene's VSGUI. Calls run both
 * ways, since VSGUI uses the same pose operations for a strike and for the return to idle. No
 * state is kept here between calls.
 */
#include "versus/vs_hero1_ani_control.h"

#include "platform/scene.h"
#include "versus/vsgui.h"

namespace vz {

// With no animator set the trigger is dropped without a log line.
void VsHero1AniControl::Fire(const char* trigger) {
  if (Hero1) Hero1->SetTrigger(trigger);
}

void VsHero1AniControl::Hero1PIdle() { Fire("Idle"); }
void VsHero1AniControl::Hero1PRun() { Fire("Run"); }
void VsHero1AniControl::Hero1PJump() { Fire("Jump"); }
void VsHero1AniControl::Hero1PVarko() { Fire("Varko"); }
void VsHero1AniControl::Hero1PAttack() { Fire("Attack"); }
void VsHero1AniControl::Hero1PIdleRight() { Fire("IdleRight"); }
void VsHero1AniControl::Hero1PRunRight() { Fire("RunRight"); }
void VsHero1AniControl::Hero1PJumpRight() { Fire("JumpRight"); }
void VsHero1AniControl::Hero1PVarkoRight() { Fire("VarkoRight"); }
void VsHero1AniControl::Hero1PAttackRight() { Fire("AttackRight"); }

// A request rather than a command: VSGUI ignores it once the round or the match is won, while
// ButtonOff is obeyed at once.
void VsHero1AniControl::ButtonOn() {
  scene().Single<VSGUI>()->ButtonOn();
}
void VsHero1AniControl::ButtonOff() {
  scene().Single<VSGUI>()->ButtonOff();
}

void VsHero1AniControl::Describe(TypeBuilder<VsHero1AniControl>& t) {
  t.NeedsSingle<VSGUI>();
  t.Field("Hero1", &VsHero1AniControl::Hero1).Required();
  t.Op("Hero1PIdle", &VsHero1AniControl::Hero1PIdle)
      .Op("Hero1PRun", &VsHero1AniControl::Hero1PRun)
      .Op("Hero1PJump", &VsHero1AniControl::Hero1PJump)
      .Op("Hero1PVarko", &VsHero1AniControl::Hero1PVarko)
      .Op("Hero1PAttack", &VsHero1AniControl::Hero1PAttack)
      .Op("Hero1PIdleRight", &VsHero1AniControl::Hero1PIdleRight)
      .Op("Hero1PRunRight", &VsHero1AniControl::Hero1PRunRight)
      .Op("Hero1PJumpRight", &VsHero1AniControl::Hero1PJumpRight)
      .Op("Hero1PVarkoRight", &VsHero1AniControl::Hero1PVarkoRight)
      .Op("Hero1PAttackRight", &VsHero1AniControl::Hero1PAttackRight)
      .Op("ButtonOn", &VsHero1AniControl::ButtonOn)
      .Op("ButtonOff", &VsHero1AniControl::ButtonOff);
}

VZ_REGISTER(VsHero1AniControl)

}  // namespace vz
