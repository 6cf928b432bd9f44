/*
 * Drains the hero's clock, which is kept in Hero2, and mirrors it to a bar, a label and a warning
 * flash. OnShow takes the clock's value at that moment as full and derives the other levels from
 * it, so the clock must be filled before this object is shown. OnUpdate then drains it and ends
 * the run, while bonuses and penalties change the same value between updates.
 */
#include "stage/limitime.h"

#include <string>

#include "platform/audio.h"
#include "platform/engine.h"
#include "profile/varko_data_check.h"
#include "stage/gm2.h"
#include "stage/hero2.h"
#include "platform/object_ops.h"

namespace vz {

namespace {
Label* LabelOf(GameObject* o) { return o ? o->GetComponentInChildren<Label>() : nullptr; }
}  // namespace

void Limitime::ShowOnBar(float v) {
  if (LimitTimeBar) LimitTimeBar->Value = v;
}

// Only the "0" is written or removed here; any other text in the label stays while the clock is
// above zero.
void Limitime::ShowEmpty(float v) {
  if (Label* l = LabelOf(LimitTimeText)) {
    if (v <= 0)
      l->Text = "0";
    else if (l->Text == "0")
      l->Text.clear();  // a continue filled the clock again
  }
}

void Limitime::OnShow() {
  Hero2* hero = scene().Single<Hero2>();
  const float full = hero->LimitTime;
  if (LimitTimeBar) {
    LimitTimeBar->MaxValue = full;
    LimitTimeBar->Value = full;
  }
  MaxLimitTime = full;
  // With a full clock of 10 the warning starts at 3 and each AttackDamage takes 1.
  _cautionlimitTime = full * 0.3f;
  _damage = full * 0.1f;
}

void Limitime::OnUpdate() {
  GM2* gm = scene().Single<GM2>();
  Hero2* hero = scene().Single<Hero2>();
  auto* p = scene().Single<VarkoDataCheck>();
  // The bar shows the clock whether or not it runs: a continue's five units
  // show as they are given, not when play resumes an area later.
  if ((p && p->TimePause) || !gm->IsGameStart || !gm->IsPlayTime) {
    ShowOnBar(hero->LimitTime);
    return;
  }

  // A clock of 10 lasts about 20 seconds at the normal rate and 100 in slow motion.
  hero->LimitTime -= engine().time.deltaTime * (gm->IsSlow ? kSlowRunRate : kRunRate);
  // _isCautionStart lets this run once for each fall into the band. flashRunning_ is checked apart
  // from it: after a refill the old flash may still be finishing its round, and it simply carries
  // on if the clock falls again, where a second loop would fight it over the colour.
  if (hero->LimitTime <= _cautionlimitTime && !_isCautionStart) {
    _isCaution = true;
    _isCautionStart = true;
    if (!flashRunning_) StartSequence(CautionFlash());
  }
  if (hero->LimitTime > _cautionlimitTime && _isCautionStart) {
    _isCaution = false;
    _isCautionStart = false;
  }
  ShowOnBar(hero->LimitTime);
  // IsDie is set first, so the end comes once and the round timer, which tests the same flag, does
  // not add its own. The clock goes back to 0 so that a later bonus counts from zero and not from
  // a debt.
  if (hero->LimitTime <= -0.1f && !hero->IsDie) {
    hero->IsDie = true;
    if (gm->InGameBGM) gm->InGameBGM->Pause();
    hero->LimitTime = 0;
    if (auto* sound = gameObject->GetComponent<AudioSource>()) sound->Stop();
    hero->TimeOut();
  }
}

void Limitime::OnLateUpdate() {
  // The label follows the clock itself, after everything of the frame that
  // may have changed it (a continue's refill, a sequence's penalty), so
  // nobody has to tell it.
  if (Hero2* hero = scene().Single<Hero2>()) ShowEmpty(hero->LimitTime);
}

// A round takes 0.3 seconds and _isCaution is read only at its end, so the flash can outlast a
// refill by that long before colour 0 returns.
Seq Limitime::CautionFlash() {
  flashRunning_ = true;
  auto colour = [this](size_t i) {
    if (TimeGauge && i < Caution.size()) TimeGauge->FillColor = Caution[i];
  };
  for (;;) {
    colour(1);
    co_await Wait(0.1);
    colour(2);
    co_await Wait(0.1);
    colour(3);
    co_await Wait(0.1);
    auto* sound = gameObject->GetComponent<AudioSource>();
    if (_isCaution) {
      if (sound) sound->Play();
      continue;
    }
    colour(0);
    if (sound) sound->Stop();
    break;
  }
  flashRunning_ = false;
}

void Limitime::TimeBonus(float value) { StartSequence(TimeBonusDelay(value)); }

// The penalty may push the clock below zero; ending the run is left to the next OnUpdate that
// drains it.
void Limitime::AttackDamage() {
  Hero2* hero = scene().Single<Hero2>();
  hero->LimitTime -= _damage;
  ShowOnBar(hero->LimitTime);
}

// The label counts in tenths of a unit: a bonus of 0.5 reads "+ 5". A value of zero or less shows
// no label but is still added. The clock is capped at its full value before the wait, which only
// delays hiding the label.
Seq Limitime::TimeBonusDelay(float value) {
  if (value > 0) {
    Show(LimitTimeBonus, true);
    if (Label* l = LabelOf(LimitTimeBonus)) l->Text = "+ " + std::to_string(static_cast<int>(value * 10));
  }
  Hero2* hero = scene().Single<Hero2>();
  hero->LimitTime += value;
  if (hero->LimitTime >= MaxLimitTime) hero->LimitTime = MaxLimitTime;
  ShowOnBar(hero->LimitTime);
  co_await Wait(1.5);
  Show(LimitTimeBonus, false);
}

void Limitime::Describe(TypeBuilder<Limitime>& t) {
  t.NeedsSingle<VarkoDataCheck>();
  t.NeedsSingle<GM2>().NeedsSingle<Hero2>();
  t.Field("LimitTimeBar", &Limitime::LimitTimeBar)
      .Field("LimitTimeText", &Limitime::LimitTimeText)
      .Field("LimitTimeBonus", &Limitime::LimitTimeBonus)
      .Field("TimeGauge", &Limitime::TimeGauge)
      .Field("Caution", &Limitime::Caution).Length(4)
      .Field("MaxLimitTime", &Limitime::MaxLimitTime)
      .Field("_cautionlimitTime", &Limitime::_cautionlimitTime)
      .Field("_damage", &Limitime::_damage)
      .Field("_isCaution", &Limitime::_isCaution)
      .Field("_isCautionStart", &Limitime::_isCautionStart);
  t.Op("TimeBonus", &Limitime::TimeBonus).Op("AttackDamage", &Limitime::AttackDamage);
}

VZ_REGISTER(Limitime)

}  // namespace vz
