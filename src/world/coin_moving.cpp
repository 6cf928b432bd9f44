/*
 * Flies a shown coin towards its goal and pays out when the two touch. OnShow notes the start
 * position and sets the coin moving, OnPhysicsStep draws it closer, and OnContactBegin starts
 * Arrival, which pays, swaps the coin for the sparkle and puts it back. The coin must stand at its
 * start position before it is shown, because that is where it returns to.
 */
#include "world/coin_moving.h"

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics2d.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "profile/varko_data_check.h"
#include "links/stage_links.h"
#include "platform/object_ops.h"

namespace vz {

// Objects already given are kept, and the test inside the walk lets the first tagged object win.
// If only the effect is missing, CoinGoal stays set and the coin can still fly.
bool CoinMoving::FindGoal(std::string* error) {
  if (!CoinGoal) {
    scene().ForEachObject([&](GameObject* o) {
      if (!CoinGoal && o->tag == kGoalTag) CoinGoal = o;
    });
  }
  if (!CoinGoal) {
    if (error) *error = "CoinGoal: no object given and none in the scene is tagged \"coinGoal\"";
    return false;
  }
  if (!CoinEffect) CoinEffect = CoinGoal->Find("CoinEffect");
  if (!CoinEffect) {
    if (error)
      *error = "CoinEffect: no object given and the coin goal \"" + CoinGoal->Path() +
               "\" has no child \"CoinEffect\"";
    return false;
  }
  return true;
}

bool CoinMoving::OnLoaded(std::string& error) { return FindGoal(&error); }

void CoinMoving::OnCreate() {
  // Scenes built in code never pass through the loader's wiring check.
  if (!CoinGoal || !CoinEffect) {
    std::string err;
    if (!FindGoal(&err)) LogError("coin \"" + gameObject->Path() + "\": " + err);
  }
}

void CoinMoving::OnShow() {
  if (auto* r = gameObject->GetComponent<SpriteRenderer>()) r->enabled = true;
  if (auto* c = gameObject->GetComponent<BoxCollider2D>()) {
    // A contact leaves the collider off. Switching it off first makes the next line a real change
    // even when it was still on.
    c->enabled = false;
    c->enabled = true;
  }
  DefalutPosion = gameObject->localPosition;
  _isMove = true;
}

namespace {
bool IsUnder(const GameObject* o, const GameObject* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}
}  // namespace

void CoinMoving::OnHide() {
  // A coin put away before its sparkle ran out takes the sparkle with it (a
  // sparkle below the coin goes out with the coin anyway).
  if (effectShown_ && !IsUnder(CoinEffect, gameObject)) Show(CoinEffect, false);
  effectShown_ = false;
}

void CoinMoving::OnPhysicsStep() {
  if (!_isMove || !CoinGoal) return;
  // A share of the distance left, so the coin slows as it nears: with a step of 0.02 and Speed 5,
  // t is 0.1 and 10 units become 9, then 8.1.
  const float t = engine().time.deltaTime * Speed;
  const Vec3 p = gameObject->WorldPosition();
  gameObject->SetWorldPosition(p + (CoinGoal->WorldPosition() - p) * t);
}

void CoinMoving::OnContactBegin(GameObject& other) {
  if (other.tag != kGoalTag) return;
  if (auto* a = other.GetComponent<AudioSource>()) a->Play();
  // The coin keeps flying while Arrival waits 0.2 seconds; with its collider off it cannot touch
  // the goal again and pay twice.
  if (auto* c = gameObject->GetComponent<BoxCollider2D>()) c->enabled = false;
  StartSequence(Arrival());
}

Seq CoinMoving::Arrival() {
  if (auto* p = scene().Single<VarkoDataCheck>()) {
    if (const NinjaRow* ninja = p->NinjaRowOf(p->HeroNo))
      p->GoldCount(ninja->coinBonus);
    else
      LogError("CoinMoving: no ninja row for ninja " + std::to_string(p->HeroNo) + "; the coin pays nothing");
  }
  Link<StageFlowLink>(scene()).MnCounting();
  co_await Wait(0.2);

  // Only the sprite goes: hiding the whole object would run OnHide, which puts the sparkle out.
  if (auto* r = gameObject->GetComponent<SpriteRenderer>()) r->enabled = false;
  Show(CoinEffect, true);
  effectShown_ = CoinEffect != nullptr;
  // Without this the next physics step would draw the coin away from its start position again.
  _isMove = false;
  gameObject->localPosition = DefalutPosion;
  co_await Wait(1);

  Show(CoinEffect, false);
  effectShown_ = false;
}

void CoinMoving::Describe(TypeBuilder<CoinMoving>& t) {
  t.NeedsSingle<VarkoDataCheck>();
  t.Needs<StageFlowLink>();
  t.Field("CoinGoal", &CoinMoving::CoinGoal)
      .Field("Speed", &CoinMoving::Speed)
      .Field("CoinEffect", &CoinMoving::CoinEffect)
      .Field("DefalutPosion", &CoinMoving::DefalutPosion)
      .Field("_isMove", &CoinMoving::_isMove);
}

VZ_REGISTER(CoinMoving)

}  // namespace vz
