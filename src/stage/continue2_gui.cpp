/*
 * Runs the continue offer from its countdown to one of two ends: the hero continues, or GM2 is
 * told the game is over. _isCountStart gates the countdown, and every answer clears it, so time
 * running out cannot end the stage after the player has chosen. After a yes the offer waits for
 * the advert's outcome, which comes back through ContinueResult or ContinueRefused.
 */
#include "stage/continue2_gui.h"

#include "links/stage_codes.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object_ops.h"
#include "platform/trace.h"
#include "stage/gm2.h"
#include "stage/hero2.h"

namespace vz {

GM2* Continue2GUI::gm() const { return scene().Single<GM2>(); }

void Continue2GUI::OnShow() {
  if (TimeBar) {
    TimeBar->MaxValue = _second;
    TimeBar->Value = _second;
  }
  Trace("popup", gameObject->name);
  Trace("continue", "offer");
}

void Continue2GUI::ContinueStart() { _isCountStart = true; }

void Continue2GUI::OnUpdate() {
  if (!_isCountStart) return;
  _second -= engine().time.deltaTime;
  if (TimeBar) TimeBar->Value = _second;
  // Reaching zero counts as a no. The bar is written before this test, so it can receive a value
  // slightly below 0.
  if (_second <= 0) {
    _isCountStart = false;
    NoContinue();
  }
}

void Continue2GUI::EndStage() {
  GM2* g = gm();
  if (!g) {
    LogError("Continue2GUI: no GM2 in scene \"" + scene().name() + "\" to end the stage");
    return;
  }
  g->GameOver(g->IsMuhan ? kEndMuhanOver : kEndGameOver);
}

void Continue2GUI::NoContinue() {
  _isCountStart = false;
  Trace("continue", "no");
  EndStage();
}

void Continue2GUI::YesContinue() {
  // One answer per offer: the buttons go with the first.
  if (OptionButton && !OptionButton->activeSelf()) return;
  _isCountStart = false;
  Trace("continue", "yes");
  // Hidden before the advert is asked for: ShowRewardedAd can call ContinueRefused before it
  // returns, and that shows the row again. Hiding it afterwards could undo this.
  Show(OptionButton, false);
  engine().services.analytics->FirstTime("ContinueChoose");
  engine().services.analytics->Retention("DieafterContinueYes");
  if (GM2* g = gm())
    g->ContinuAds();
  else
    LogError("Continue2GUI: no GM2 in scene \"" + scene().name() + "\" to ask for the advert");
}

void Continue2GUI::ContinueResult() {
  _isCountStart = false;
  Trace("continue", "revive");
  // YesContinue ignores presses while the row is hidden, so it has to be shown again for a later
  // offer.
  Show(OptionButton, true);
  GM2* g = gm();
  if (g && g->InGameBGM) g->InGameBGM->Play();
  if (auto* h = scene().Single<Hero2>()) h->Continue();
}

void Continue2GUI::ContinueRefused() {
  _isCountStart = false;
  Show(OptionButton, true);
  Trace("continue", "refused");
  if (GM2* g = gm()) g->Adviewed = false;
  EndStage();
}

void Continue2GUI::Describe(TypeBuilder<Continue2GUI>& t) {
  t.NeedsSingle<GM2>().NeedsSingle<Hero2>();
  t.Single();
  t.Provides<ContinueRewardLink>();
  t.Field("OptionButton", &Continue2GUI::OptionButton)
      .Field("TimeBar", &Continue2GUI::TimeBar)
      .Field("_isCountStart", &Continue2GUI::_isCountStart)
      .Field("_second", &Continue2GUI::_second);
  t.Op("ContinueStart", &Continue2GUI::ContinueStart)
      .Op("YesContinue", &Continue2GUI::YesContinue)
      .Op("NoContinue", &Continue2GUI::NoContinue)
      .Op("ContinueResult", &Continue2GUI::ContinueResult);
}

VZ_REGISTER(Continue2GUI)

}  // namespace vz
