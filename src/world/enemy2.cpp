/*
 * Turns contacts and timeline cues into an enemy's animation triggers, sounds and kill count. A
 * touch by "Morun" is handed to the hero's link, a touch by an attacking "Player" kills at once,
 * and MorunDie is the death that is cued by name; the last two share CountKill and DieSoundDelay.
 * The kill numbers live in VarkoDataCheck, so without one in the scene a death still plays but is
 * not counted.
 */
#include "world/enemy2.h"

#include <limits>

#include "platform/audio.h"
#include "platform/engine.h"
#include "profile/varko_data_check.h"
#include "links/stage_links.h"
#include "platform/object_ops.h"
#include "world/enemy_sprite_change.h"

namespace vz {

void Enemy2::Describe(TypeBuilder<Enemy2>& t) {
  t.Needs<StageFlowLink>().Needs<HeroLink>();
  t.Field("DieSound", &Enemy2::DieSound).Field("BoomEffect", &Enemy2::BoomEffect);
  t.Op("LookAni", &Enemy2::LookAni)
      .Op("EnemyIdle", &Enemy2::EnemyIdle)
      .Op("MorunDie", &Enemy2::MorunDie)
      .Op("EnemyDie", &Enemy2::EnemyDie)
      .Op("turn", &Enemy2::turn)
      .Op("BoomStart", &Enemy2::BoomStart)
      .Op("BoomEnd", &Enemy2::BoomEnd);
}

bool Enemy2::OnLoaded(std::string& error) {
  if (DieSound.size() != 2) {
    error = "DieSound: expected 2 sounds (hit, fall), found " + std::to_string(DieSound.size());
    return false;
  }
  return true;
}

void Enemy2::OnContactBegin(GameObject& other) {
  if (other.tag == "Morun") {
    // Touches made while the maps are not stopped are dropped.
    if (!Link<StageFlowLink>(scene()).MapsStopped()) return;
    Link<HeroLink>(scene()).MorunTouch(*gameObject);
  } else if (other.tag == "Player") {
    if (!Link<HeroLink>(scene()).Attacking()) return;
    CountKill();
    FireTrigger(gameObject, "Attack");
    PlayHit();
    StartSequence(DieSoundDelay());
  }
}

void Enemy2::CountKill() {
  if (auto* p = scene().Single<VarkoDataCheck>()) {
    ++p->CurrentKill;
    // Held at the largest int, since adding one more would be signed overflow.
    if (p->TotalKill < std::numeric_limits<int>::max()) ++p->TotalKill;  // the saved total may be anything
  }
}

void Enemy2::PlayHit() {
  if (auto* a = gameObject->GetComponent<AudioSource>(); a && !DieSound.empty()) a->PlayOneShot(DieSound[0]);
}

void Enemy2::LookAni() { FireTrigger(gameObject, "Look"); }

void Enemy2::EnemyIdle() { FireTrigger(gameObject, "Idle"); }

// _no picks the trigger: 2 fires "Death2".
void Enemy2::MorunDie(int _no) {
  CountKill();
  FireTrigger(gameObject, "Death" + std::to_string(_no));
  StartSequence(DieSoundDelay());
}

// Leaves the kill count alone and plays the hit sound without the fall.
void Enemy2::EnemyDie() {
  const int k = engine().random.Range(0, 2);
  FireTrigger(gameObject, "Death3");
  PlayHit();
  FireTrigger(gameObject, "Death" + std::to_string(k));
}

void Enemy2::turn() { gameObject->localRotation = 0; }

void Enemy2::BoomStart() { Show(BoomEffect, true); }

void Enemy2::BoomEnd() { Show(BoomEffect, false); }

Seq Enemy2::DieSoundDelay() {
  auto* a = gameObject->GetComponent<AudioSource>();
  if (a && DieSound.size() > 1) a->Clip = DieSound[1];
  co_await Wait(0.05);
  // Fetched again because the source may have gone during the wait.
  if ((a = gameObject->GetComponent<AudioSource>())) a->Play();
  co_await Wait(0.5);
  // Reached 0.55 s after the start, so a golden enemy keeps its flag for that long.
  if (auto* s = gameObject->GetComponent<EnemySpriteChange>(); s && s->IsGolding) s->IsGolding = false;
}

VZ_REGISTER(Enemy2)

}  // namespace vz
