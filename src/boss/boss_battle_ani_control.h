#pragma once
// Fires the two fighters' animation triggers for the battle animation's
// timeline events (and for the battle's rules: the hero's slash and death,
// the boss's attack, hit and death). When the scene starts it dresses the
// hero as the player's ninja (the profile's HeroNo) through the hero's
// artwork.
#include "platform/object.h"

namespace vz {

class BossBattleAniControl : public Component {
  VZ_COMPONENT(BossBattleAniControl)
 public:
  GameObject* Hero = nullptr;
  GameObject* Boss = nullptr;

  void HeroRun();
  void HeroIdle();
  void HeroJump();
  void HeroLanding();
  void HeroMorun();
  void HeroDie();
  void HeroDisapear();
  void HeroAttack();
  void BossRun();
  void BossIdle();
  void BossMorun();
  void BossJump();
  void BossLanding();
  void BossDisapear();
  void BossAttack();
  void BossHit();
  void BossDie();

  void OnStart() override;
  static void Describe(TypeBuilder<BossBattleAniControl>& t);
};

}  // namespace vz
