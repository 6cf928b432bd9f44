/*
 * Judges each slash and carries the hero from area to area. MorunCheckDelay opens the check,
 * MorunTouch counts the enemies under it, and PerfectCheck turns the count into a result. A miss
 * sets IsAttack and a perfect slash IsPerfect, the two flags that make OnPhysicsStep move the
 * hero. The dash ends at kDashEndX, the run at a contact; both reach the next area through
 * AreaAdd, after which a GM2 sequence takes over. Death and time-out meet in ContinueSelectDelay,
 * which ends the stage or offers a continue.
 */
#include "stage/hero2.h"

#include <algorithm>
#include <string>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics2d.h"
#include "platform/prefs_store.h"
#include "platform/trace.h"
#include "profile/varko_data_check.h"
#include "stage/gm2.h"
#include "links/service_links.h"
#include "links/stage_links.h"
#include "platform/object_ops.h"
#include "profile/save_keys.h"

namespace vz {

GM2* Hero2::gm() const { return scene().Single<GM2>(); }
VarkoDataCheck* Hero2::profile() const { return scene().Single<VarkoDataCheck>(); }

const NinjaRow* Hero2::GetData(int id) const { return NinjaData ? NinjaData->GetData(id) : nullptr; }

void Hero2::OnCreate() {
  std::vector<TableError> errors;
  NinjaData = LoadNinjaTable(errors);
  // With no table GetData returns null for any id, and StartUp then stops before it sets
  // LimitTime, perfectvarkoNo or the hero's art.
  if (!NinjaData) LogError("Hero2: the ninja table cannot be used:\n" + FormatErrors(errors));
  FirstAttack = ReadKey(engine().prefs, keys::FirstAttack);
}

void Hero2::OnStart() {
  // AreaAdd puts the hero back at this local position for each new area.
  DefaultPosiotion = gameObject->localPosition;
  StartSequence(StartUp());
}

Seq Hero2::StartUp() {
  co_await Wait(0.01);
  auto* p = profile();
  HeroNo = p ? p->HeroNo : 0;
  const NinjaRow* rec = GetData(HeroNo);
  if (!rec) {
    LogError("Hero2: no ninja row for HeroNo " + std::to_string(HeroNo));
    co_return;
  }
  perfectvarkoNo = rec->perfectvarkoNo;
  LimitTime = rec->limitTime;
  Link<HeroArtLink>(scene()).HeroSpriteChanging(HeroNo);
}

void Hero2::OnPhysicsStep() {
  const float dt = engine().time.deltaTime;
  _y = gameObject->WorldPosition().y;
  if (IsPerfect && !IsDie) {
    // Taken before the move, so the end of the dash is seen on the step after the one that crosses
    // it. At speed 22 and a step of 0.02 seconds the hero covers 0.44 units a step.
    _x = gameObject->localPosition.x;
    gameObject->localPosition.x += speed * dt;
    if (_x >= kDashEndX) {
      // Cleared first, so one dash adds one area.
      IsPerfect = false;
      FireTrigger(HeroSprite, "Win");
      AreaAdd();
    }
  }
  if (IsAttack && !IsDie) gameObject->localPosition.x += speed * dt;
}

// ------------------------------------------------------------ slash check

Seq Hero2::MorunCheckDelay() {
  // Enemies are remembered for one check only; the same object may count again in the next.
  counted_.clear();
  if (!_varkoArtAsked && HeroVarkoEffect && engine().backend) {
    // A perfect slash's effect shows half a second after the check starts,
    // the super slash's at once: the effect's art loads from the first check
    // on, rather than when its first frame is due.
    _varkoArtAsked = true;
    engine().backend->PrepareArt(*HeroVarkoEffect);
  }
  // The super slash needs no touches: both counts are filled, so PerfectCheck takes the full-hit
  // branch at once.
  if (IsVorazAvivo) {
    MorunCount = kAreaEnemies;
    PerfectCount = kAreaEnemies;
    PerfectCheck();
    co_return;
  }
  co_await Wait(0.2);
  // Enemies can be touched only during the 0.3 seconds this object is shown; the judgement follows
  // as soon as it is hidden.
  Show(MorunCheck, true);
  co_await Wait(0.3);
  Show(MorunCheck, false);
  PerfectCheck();
}

void Hero2::MorunTouch(const GameObject& enemy) {
  GM2* g = gm();
  if (!g || !g->IsMapStop) return;
  // One enemy can report several touches during a check; its address makes it count once.
  if (std::find(counted_.begin(), counted_.end(), &enemy) != counted_.end()) return;
  // PerfectCheck has a branch for fewer than kAreaEnemies and one for exactly that many. A higher
  // count would match neither and leave the slash without a result.
  if (MorunCount >= kAreaEnemies) {
    LogDebug("Hero2: a sixth enemy under the slash check is not counted: " + enemy.Path());
    return;
  }
  counted_.push_back(&enemy);
  ++MorunCount;
  // Rises together with MorunCount but lives longer: each judgement zeroes MorunCount, while this
  // lasts until a miss, a death, a time-out or AreaClear.
  ++PerfectCount;
}

void Hero2::PerfectCheck() {
  auto* p = profile();
  GM2* g = gm();
  if (p) ++p->CurrentGameRoundNo;
  // Kept for the trace below, because VarkoEffectChoose zeroes MorunCount before it is written.
  const int count = MorunCount;

  if (MorunCount < kAreaEnemies) {
    // Once the super slash is ready a miss does not cost it; before that, a miss throws away the
    // fever gathered so far.
    if (!_IsSuperVarkoOn) {
      Show(FeverKi, false);
      FeverCount = 0;
      if (g) g->FeverMarkCheck(0);
    }
    if (g) g->IsPlayTime = true;
    IsMorun = false;
    IsVarkoFail = true;
    PerfectCount = 0;
    if (g) g->SlashJudged(false);
    speed = 4;
    FireTrigger(HeroSprite, "Run");
    // The hero now runs at speed 4 until he meets a "Stop" or "Dead" object; an "Enemy" on the way
    // hurts and slows him.
    IsAttack = true;
  } else if (MorunCount == kAreaEnemies) {
    IsMorun = true;
    if (g) g->SlashJudged(true);
    if (p) {
      ++p->CurrentMorunCombo;
      ++p->CurrentPerfectCount;
    }
    if (PerfectCount == kAreaEnemies) {
      speed = 22;
      JudgeNo = kJudgeVarko;
      ++PerfectGet;
      if (!_IsSuperVarkoOn) {
        // The super slash becomes ready on the step from 2 to 3: at the third perfect slash from
        // 0, or at the first if GM2::FeverCountCheck started the count at 2.
        const int before = FeverCount;
        ++FeverCount;
        if (before == 2 && FeverCount == 3) {
          _IsSuperVarkoOn = true;
          Show(FeverKi, true);
        }
        if (FeverCount <= 3 && g) g->FeverMarkCheck(FeverCount);
      }
      // Needs both the pressed button (IsVorazAvivo) and a full fever. The judgement set above is
      // then replaced, which adds 2.5 to the time bonus in GM2::SlashDelay.
      if (IsVorazAvivo && _IsSuperVarkoOn) {
        JudgeNo = kJudgeSuperVarko;
        Show(FeverKi, false);
        ++VorazAvivoGet;
        if (p) ++p->CurrentSuperVarkoCount;
        if (g) g->IsPlayTime = false;
        Link<StageCameraLink>(scene()).PerfectVarkoCamera();
        Show(FallingLeafes, true);
        if (g) g->FeverMarkCheck(0);
        VarkoEffectChoose(perfectvarkoNo);
      } else {
        // Starts the dash in OnPhysicsStep. The super slash branch above sets no movement flag.
        IsPerfect = true;
        if (p && p->TotalStageNo == 1 && _firstVarko == 0) {
          _firstVarko = 1;
          if (g) g->StartSequence(g->TutorialDelay(2));
        }
        FireTrigger(HeroSprite, "Morun");
        FireTrigger(HeroVarkoEffect, "Pattern_0");
      }
    }
    if (g) g->StartSequence(g->SlashDelay());
  }
  Trace("judge", std::to_string(JudgeNo) + " " + std::to_string(count));
  MorunCount = 0;
}

void Hero2::VarkoEffectChoose(int no) {
  MorunCount = 0;
  FireTrigger(HeroSprite, "Morun2");
  // _y is the hero's world height from the last physics step, so the effect appears level with
  // him.
  if (HeroVarkoEffectPos) HeroVarkoEffectPos->localPosition = {-3.255f, _y, 10};
  Show(HeroVarkoEffect, true);
  StartSequence(Varko1Delay(no));
}

Seq Hero2::Varko1Delay(int no) {
  // Numbers not listed, such as 9, fall to 3.
  switch (no) {
    case 5: VarkoEffectNo = 2; break;
    case 6:
    case 7:
    case 8: VarkoEffectNo = 4; break;
    case 10: VarkoEffectNo = 5; break;
    default: VarkoEffectNo = 3; break;
  }
  FireTrigger(HeroVarkoEffect, "Pattern_" + std::to_string(no));
  // The fever is spent when the effect ends, not when it starts. The count and the flag are
  // cleared together, so PerfectCheck can begin counting again.
  co_await Wait(3);
  FeverCount = 0;
  Show(FallingLeafes, false);
  FireTrigger(HeroSprite, "Jump");
  FireTrigger(HeroVarkoEffect, "Idle");
  _IsSuperVarkoOn = false;
}

// ------------------------------------------------------------ areas

void Hero2::AreaAdd() {
  // Raised before any sequence starts, because GM2::NextAreaDelay reads AreaNo as the new area.
  ++AreaNo;
  Link<AreaMaps>(scene()).HeroPosSelect();
  gameObject->localPosition = DefaultPosiotion;
  // After a full hit the area change runs through AllEnemyDieDelay, which starts NextAreaDelay
  // itself. After a miss IsMorun is false and the caller starts NextAreaDelay.
  if (IsMorun)
    if (GM2* g = gm()) g->StartSequence(g->AllEnemyDieDelay(0));
}

void Hero2::AreaClear() {
  PerfectCount = 0;
  IsMorun = false;
  if (IsVorazAvivo) {
    FeverCount = 0;
    if (GM2* g = gm()) g->FeverMarkCheck(0);
  }
  // PerfectCheck does not set JudgeNo on a miss, so without this reset a miss would be traced with
  // the previous area's judgement.
  JudgeNo = kJudgeMiss;
}

void Hero2::MorunChecking() { StartSequence(MorunCheckDelay()); }

void Hero2::VarkoAreaCheck() {
  if (MorunCheck) MorunCheck->localScale = {10, 0.04f, 0};
}

// ------------------------------------------------------------ contacts

void Hero2::SetHeroBodyOn(bool on) {
  // Collider and rigid body are switched together: off at death, on again in ContinueDelay.
  GameObject* body = HeroSprite ? HeroSprite : gameObject;
  if (auto* c = body->GetComponent<BoxCollider2D>()) c->enabled = on;
  if (auto* b = body->GetComponent<Rigidbody2D>()) b->Simulated = on;
}

Seq Hero2::NextAreaAfterFrame() {
  // Puts the area change one frame after the "Stop" contact instead of inside its callback.
  co_await NextFrame();
  if (GM2* g = gm()) g->StartSequence(g->NextAreaDelay());
}

void Hero2::OnContactBegin(GameObject& other) {
  GM2* g = gm();
  if (other.tag == "Stop") {
    // Only a hero running after a miss stops here; a dash ends at kDashEndX instead. Clearing
    // IsAttack keeps a second contact from adding another area.
    if (!IsAttack || IsDie) return;
    IsAttack = false;
    JudgeNo = kJudgeMiss;
    FireTrigger(HeroSprite, "Idle");
    AreaAdd();
    StartSequence(NextAreaAfterFrame());
  } else if (other.tag == "Dead") {
    IsAttack = false;
    IsDie = true;
    IsMorun = false;
    IsVarkoFail = true;
    FeverCount = 0;
    JudgeNo = kJudgeMiss;
    PerfectCount = 0;
    if (g) {
      g->TimeAdd(-100);
      Show(g->CautionGUI, true);
      g->FeverMarkCheck(0);
      g->IsPlayTime = false;
    }
    // Continue adds 5 to this, so a negative rest is lifted to 0 first: -3 becomes 0 and then 5,
    // not 2.
    LimitTime = std::max(LimitTime, 0.0f);
    Show(FeverKi, false);
    SetHeroBodyOn(false);
    FireTrigger(HeroSprite, "Die3");
    StartSequence(ContinueSelectDelay());
  } else if (other.tag == "Enemy") {
    if (!IsAttack || IsPerfect) return;
    auto* p = profile();
    const int stage = p ? p->TotalStageNo : 0;
    // The hint shows once, in stages 1 to 3. FirstAttack is written to the preferences and read
    // back in OnCreate, so it does not return in a later session.
    if (stage >= 1 && stage <= 3 && FirstAttack == 0) {
      FirstAttack = 1;
      WriteKey(engine().prefs, keys::FirstAttack, 1);
      if (g) g->StartSequence(g->TutorialDelay(1));
    }
    StartSequence(AttackDelay());
  }
}

Seq Hero2::AttackDelay() {
  GM2* g = gm();
  if (g) g->IsPlayTime = false;
  // The hit is played slowed down, with speed 2 at time scale 0.7. After the wait the hero runs on
  // at 4 and normal time.
  engine().time.timeScale = 0.7f;
  speed = 2;
  FireTrigger(HeroSprite, "Attack");
  if (g) g->Damage();
  co_await Wait(0.2);
  if ((g = gm())) Show(g->CautionGUI, false);
  speed = 4;
  engine().time.timeScale = 1;
}

// ------------------------------------------------------------ death

void Hero2::TimeOut() {
  GM2* g = gm();
  // A round lost to the clock counts like a judged one, since PerfectCheck does not run for it.
  if (auto* p = profile()) ++p->CurrentGameRoundNo;
  if (g) {
    g->NoPopUP = true;
    g->Available = false;
    g->IsPlayTime = false;
    Show(g->BottomButtons, false);
  }
  IsDie = true;
  FeverCount = 0;
  speed = 0;
  PerfectCount = 0;
  if (g) g->FeverMarkCheck(0);
  Show(FeverKi, false);
  // A tenth of normal speed while the hero falls; ContinueSelectDelay restores 1 after its first
  // wait.
  engine().time.timeScale = 0.1f;
  FireTrigger(HeroSprite, "Die3");
  StartSequence(ContinueSelectDelay());
}

Seq Hero2::ContinueSelectDelay() {
  if (auto* p = profile()) p->TimePause = true;
  if (GM2* g = gm(); g && g->InGameBGM) g->InGameBGM->Pause();
  co_await Wait(0.1);
  engine().time.timeScale = 1;
  co_await Wait(1.3);

  GM2* g = gm();
  if (!g) co_return;
  const bool ready = Link<AdvertLink>(scene()).VideoADSReady();
  // A continue is offered once: Continue sets ContinueYes, so the next death ends the stage. With
  // no advert ready it ends at the first.
  if (g->ContinueYes || !ready)
    g->GameOver(g->IsMuhan ? kEndMuhanOver : kEndGameOver);
  else
    Show(g->ContinueGUI, true);
}

void Hero2::Continue() {
  GM2* g = gm();
  if (g) {
    g->ContinueYes = true;
    g->IsPlayTime = false;
    Show(g->CautionGUI, false);
  }
  LimitTime += 5;
  // Death hid FeverKi but left a ready super slash ready, so its sign comes back.
  if (_IsSuperVarkoOn) Show(FeverKi, true);
  IsDie = false;
  StartSequence(ContinueDelay());
}

Seq Hero2::ContinueDelay() {
  Show(CoutinueFogGUI, true);
  FireTrigger(HeroSprite, "Change");
  // A continue goes on with the next area instead of repeating the one where the hero fell.
  AreaAdd();
  co_await Wait(0.5);
  // Switched on only after AreaAdd has moved the hero to his start position, so the body does not
  // come back where he died.
  SetHeroBodyOn(true);
  co_await Wait(0.5);
  if (GM2* g = gm()) g->StartSequence(g->NextAreaDelay());
  co_await Wait(1);
  Show(CoutinueFogGUI, false);
}

// ------------------------------------------------------------ reflection

void Hero2::Describe(TypeBuilder<Hero2>& t) {
  t.NeedsSingle<VarkoDataCheck>(TypeBuilder<Hero2>::Need::Optional);  // the pattern checker plays an area without one
  // Optional, hence the null tests on gm() throughout these methods.
  t.NeedsSingle<GM2>(TypeBuilder<Hero2>::Need::Optional);
  t.Single();
  t.Provides<HeroLink>()
      .Needs<AreaMaps>()
      .Needs<StageCameraLink>()
      .Needs<HeroArtLink>()
      .Needs<AdvertLink>();
  t.Field("HeroNo", &Hero2::HeroNo)
      .Field("LimitTime", &Hero2::LimitTime)
      .Field("speed", &Hero2::speed)
      .Field("AreaNo", &Hero2::AreaNo)
      .Field("MorunCount", &Hero2::MorunCount)
      .Field("PerfectCount", &Hero2::PerfectCount)
      .Field("JudgeNo", &Hero2::JudgeNo)
      .Field("IsMorun", &Hero2::IsMorun)
      .Field("IsVarkoFail", &Hero2::IsVarkoFail)
      .Field("IsPerfect", &Hero2::IsPerfect)
      .Field("IsAttack", &Hero2::IsAttack)
      .Field("IsDie", &Hero2::IsDie)
      .Field("FeverCount", &Hero2::FeverCount)
      .Field("_IsSuperVarkoOn", &Hero2::_IsSuperVarkoOn)
      .Field("IsVorazAvivo", &Hero2::IsVorazAvivo)
      .Field("VarkoEffectNo", &Hero2::VarkoEffectNo)
      .Field("PerfectGet", &Hero2::PerfectGet)
      .Field("VorazAvivoGet", &Hero2::VorazAvivoGet)
      .Field("FirstAttack", &Hero2::FirstAttack)
      .Field("_firstVarko", &Hero2::_firstVarko)
      .Field("DefaultPosiotion", &Hero2::DefaultPosiotion)
      .Field("_x", &Hero2::_x)
      .Field("_y", &Hero2::_y)
      .Field("perfectvarkoNo", &Hero2::perfectvarkoNo)
      .Field("HeroSprite", &Hero2::HeroSprite)
      .Field("MorunCheck", &Hero2::MorunCheck)
      .Field("HeroVarkoEffect", &Hero2::HeroVarkoEffect)
      .Field("HeroVarkoEffectPos", &Hero2::HeroVarkoEffectPos)
      .Field("FeverKi", &Hero2::FeverKi)
      .Field("FallingLeafes", &Hero2::FallingLeafes)
      .Field("MainCamera", &Hero2::MainCamera)
      .Field("CoutinueFogGUI", &Hero2::CoutinueFogGUI);
  t.Op("PerfectCheck", &Hero2::PerfectCheck)
      .Op("VarkoEffectChoose", &Hero2::VarkoEffectChoose)
      .Op("AreaAdd", &Hero2::AreaAdd)
      .Op("AreaClear", &Hero2::AreaClear)
      .Op("TimeOut", &Hero2::TimeOut)
      .Op("Continue", &Hero2::Continue)
      .Op("MorunChecking", &Hero2::MorunChecking)
      .Op("VarkoAreaCheck", &Hero2::VarkoAreaCheck);
}

VZ_REGISTER(Hero2)

}  // namespace vz
