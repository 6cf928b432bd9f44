/*
 * Turns method calls into animator triggers on the two fighters. The battle animation's timeline
 * calls the methods as named operations, and BossBattle calls some directly for a tap, a strike or
 * a judgement; each goes through Fire to the fighter's own animator, which is separate from the
 * battle animator that BossBattle drives. No state is kept between calls.
 */
#include "boss/boss_battle_ani_control.h"

#include "links/stage_links.h"
#include "platform/animator.h"
#include "platform/scene.h"
#include "profile/varko_data_check.h"

namespace vz {

VZ_REGISTER(BossBattleAniControl)

namespace {
// A fighter that is null or has no Animator is passed over silently, so a trigger that seems to do
// nothing may point to the scene's wiring.
void Fire(GameObject* fighter, const char* trigger) {
  if (!fighter) return;
  if (auto* a = fighter->GetComponent<Animator>()) a->SetTrigger(trigger);
}
}  // namespace

void BossBattleAniControl::OnStart() {
  // Without a profile in the scene the hero keeps the artwork it already has.
  if (const auto* profile = scene().Single<VarkoDataCheck>()) Link<HeroArtLink>(scene()).HeroSpriteChanging(profile->HeroNo);
}

void BossBattleAniControl::HeroRun() { Fire(Hero, "Run"); }
void BossBattleAniControl::HeroIdle() { Fire(Hero, "Idle"); }
void BossBattleAniControl::HeroJump() { Fire(Hero, "Jump"); }
void BossBattleAniControl::HeroLanding() { Fire(Hero, "Landing"); }
// Fired by BossAttackCheck at the tap itself, before Judge settles the exchange.
void BossBattleAniControl::HeroMorun() { Fire(Hero, "Morun"); }
void BossBattleAniControl::HeroDie() { Fire(Hero, "Death"); }
void BossBattleAniControl::HeroDisapear() { Fire(Hero, "Disappear"); }
void BossBattleAniControl::HeroAttack() { Fire(Hero, "Attack"); }
void BossBattleAniControl::BossRun() { Fire(Boss, "Run"); }
void BossBattleAniControl::BossIdle() { Fire(Boss, "Idle"); }
void BossBattleAniControl::BossMorun() { Fire(Boss, "Morun"); }
void BossBattleAniControl::BossJump() { Fire(Boss, "Jump"); }
void BossBattleAniControl::BossLanding() { Fire(Boss, "Landing"); }
void BossBattleAniControl::BossDisapear() { Fire(Boss, "Disappear"); }
void BossBattleAniControl::BossAttack() { Fire(Boss, "Attack"); }
void BossBattleAniControl::BossHit() { Fire(Boss, "Hit"); }
void BossBattleAniControl::BossDie() { Fire(Boss, "Death"); }

void BossBattleAniControl::Describe(TypeBuilder<BossBattleAniControl>& t) {
  t.NeedsSingle<VarkoDataCheck>();
  using C = BossBattleAniControl;
  t.Needs<HeroArtLink>();
  t.Field("Hero", &C::Hero).Required().Carries<Animator>().Field("Boss", &C::Boss).Required().Carries<Animator>();
  // The operation names follow the methods, not the triggers: "HeroDisapear" has one p, while the
  // trigger it fires is "Disappear".
  t.Op("HeroRun", &C::HeroRun)
      .Op("HeroIdle", &C::HeroIdle)
      .Op("HeroJump", &C::HeroJump)
      .Op("HeroLanding", &C::HeroLanding)
      .Op("HeroMorun", &C::HeroMorun)
      .Op("HeroDie", &C::HeroDie)
      .Op("HeroDisapear", &C::HeroDisapear)
      .Op("HeroAttack", &C::HeroAttack)
      .Op("BossRun", &C::BossRun)
      .Op("BossIdle", &C::BossIdle)
      .Op("BossMorun", &C::BossMorun)
      .Op("BossJump", &C::BossJump)
      .Op("BossLanding", &C::BossLanding)
      .Op("BossDisapear", &C::BossDisapear)
      .Op("BossAttack", &C::BossAttack)
      .Op("BossHit", &C::BossHit)
      .Op("BossDie", &C::BossDie);
}

}  // namespace vz
