/*
 * Turns contacts, animation events and slash-check calls into animator triggers, kill counts,
 * sounds and small pose effects. A check runs in a fixed order: Flinch clears touched_, a contact
 * with "Morun" sets it, and MarkIfMissed reads it. Flinch and lift are temporary: OnLateUpdate
 * adds the offset and tint and records them in shifted_ and tinted_, and the next OnUpdate takes
 * them off again, so they do not pile up from frame to frame.
 */
#include "world/enemy2.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/audio.h"
#include "platform/engine.h"
#include "profile/varko_data_check.h"
#include "links/stage_links.h"
#include "platform/object_ops.h"
#include "platform/render.h"
#include "world/enemy_sprite_change.h"

namespace vz {

void Enemy2::Describe(TypeBuilder<Enemy2>& t) {
  t.NeedsSingle<VarkoDataCheck>(TypeBuilder<Enemy2>::Need::Optional);  // the pattern checker plays an area without one
  t.Needs<StageFlowLink>().Needs<HeroLink>();
  t.Field("DieSound", &Enemy2::DieSound).Length(2).Field("BoomEffect", &Enemy2::BoomEffect).Field("MissMark", &Enemy2::MissMark);
  t.Op("LookAni", &Enemy2::LookAni)
      .Op("EnemyIdle", &Enemy2::EnemyIdle)
      .Op("MorunDie", &Enemy2::MorunDie)
      .Op("EnemyDie", &Enemy2::EnemyDie)
      .Op("turn", &Enemy2::turn)
      .Op("BoomStart", &Enemy2::BoomStart)
      .Op("BoomEnd", &Enemy2::BoomEnd);
}

// The tag decides the meaning: "Morun" counts as a touch only while the maps are stopped, and
// "Player" kills only while the hero is attacking. Outside those states the contact does nothing.
void Enemy2::OnContactBegin(GameObject& other) {
  if (other.tag == "Morun") {
    if (!Link<StageFlowLink>(scene()).MapsStopped()) return;
    touched_ = true;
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
  Show(MissMark, false);
  if (auto* p = scene().Single<VarkoDataCheck>()) {
    ++p->CurrentKill;
    // At the int maximum the total stays put, because incrementing a signed int past it is
    // undefined.
    if (p->TotalKill < std::numeric_limits<int>::max()) ++p->TotalKill;  // the saved total may be anything
  }
}

void Enemy2::PlayHit() {
  if (auto* a = gameObject->GetComponent<AudioSource>(); a && !DieSound.empty()) a->PlayOneShot(DieSound[0]);
}

void Enemy2::LookAni() { FireTrigger(gameObject, "Look"); }

void Enemy2::EnemyIdle() { FireTrigger(gameObject, "Idle"); }

// The number becomes part of the trigger name, so 2 fires "Death2".
void Enemy2::MorunDie(int _no) {
  CountKill();
  FireTrigger(gameObject, "Death" + std::to_string(_no));
  StartSequence(DieSoundDelay());
}

// Unlike MorunDie, this counts no kill and does not start DieSoundDelay.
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
  // The audio source is looked up again after this wait instead of keeping the old pointer across
  // the pause.
  co_await Wait(0.05);
  if ((a = gameObject->GetComponent<AudioSource>())) a->Play();
  co_await Wait(0.5);
  // About 0.55 s after the start the golden flag is dropped; the sprites themselves are not
  // switched here.
  if (auto* s = gameObject->GetComponent<EnemySpriteChange>(); s && s->IsGolding) s->IsGolding = false;
}

// ------------------------------------------------------------ reactions

namespace {
void CollectRenderers(GameObject* o, std::vector<SpriteRenderer*>& out) {
  if (!o) return;
  if (auto* r = o->GetComponent<SpriteRenderer>()) out.push_back(r);
  for (auto* c : o->children()) CollectRenderers(c, out);
}
// The start: a quick sideways jerk away from the blade, settling by the end.
constexpr float kFlinchShift = 0.03f;
constexpr float kLiftHeight = 0.03f;
const Color kFlinchTint{1, 0.55f, 0.5f, 1};
}  // namespace

// The sign flips every thirtieth of a second while the size fades linearly. At 0.05 s the step is
// 1, so dir is -0.6 and fade 0.75, giving -0.0135; at 0 s it is the full 0.03.
Vec3 Enemy2::FlinchShift(float t) {
  if (t < 0 || t >= kFlinchTime) return {};
  const float fade = 1 - t / kFlinchTime;
  const float dir = (static_cast<int>(t * 30) % 2 == 0) ? 1.0f : -0.6f;
  return {kFlinchShift * fade * dir, 0, 0};
}

Vec3 Enemy2::LiftShift(float t) {
  if (t < 0 || t >= kLiftTime) return {};
  return {0, kLiftHeight * std::sin(3.14159265f * t / kLiftTime), 0};
}

void Enemy2::Flinch() {
  touched_ = false;
  flinch_ = 0;
  lift_ = -1;
}

// A flinch has priority: a lift asked for during one is ignored, and Flinch cancels a lift already
// running.
void Enemy2::Lift() {
  if (flinch_ < 0) lift_ = 0;
}

void Enemy2::MarkIfMissed() {
  if (!touched_) StartSequence(MarkDelay());
}

Seq Enemy2::MarkDelay() {
  Show(MissMark, true);
  co_await Wait(kMarkTime);
  Show(MissMark, false);
}

void Enemy2::UndoFlinch() {
  // Only what is still as the flinch left it: an animation that set a
  // colour or a position since keeps its own.
  for (auto& t : tinted_)
    if (t.renderer->Color == t.shown) t.renderer->Color = t.was;
  tinted_.clear();
  for (auto& [group, by] : shifted_) group->localPosition = group->localPosition - by;
  shifted_.clear();
}

void Enemy2::OnUpdate() { UndoFlinch(); }

void Enemy2::OnLateUpdate() {
  // The clocks advance at the end of this method, so the first frame is drawn at time 0 and an
  // effect is ended on the frame after its clock runs out.
  if (flinch_ >= kFlinchTime) flinch_ = -1;
  if (lift_ >= kLiftTime) lift_ = -1;
  if (flinch_ < 0 && lift_ < 0) return;
  const Vec3 by = flinch_ >= 0 ? FlinchShift(flinch_) : LiftShift(lift_);
  for (auto* group : gameObject->children()) {
    if (group == MissMark || group == BoomEffect || !group->activeSelf()) continue;
    group->localPosition = group->localPosition + by;
    shifted_.emplace_back(group, by);
  }
  if (flinch_ >= 0) {
    const float fade = 1 - flinch_ / kFlinchTime;
    std::vector<SpriteRenderer*> rs;
    CollectRenderers(gameObject, rs);
    for (auto* r : rs) {
      if (r->gameObject->parent() == gameObject) continue;  // the shadow and the marks keep their colour
      const Color was = r->Color;
      Color shown = was;
      // Blends from the renderer's own colour towards the tint. With fade 0.5 green is scaled by
      // 0.5 + 0.5 * 0.55 = 0.775; red keeps its value and alpha is not touched.
      shown.r = was.r * (1 - fade + fade * kFlinchTint.r);
      shown.g = was.g * (1 - fade + fade * kFlinchTint.g);
      shown.b = was.b * (1 - fade + fade * kFlinchTint.b);
      r->Color = shown;
      tinted_.push_back({r, was, shown});
    }
    flinch_ += engine().time.deltaTime;
  } else {
    lift_ += engine().time.deltaTime;
  }
}

VZ_REGISTER(Enemy2)

}  // namespace vz
