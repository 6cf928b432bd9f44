/*
 * Counts a stage's round time down and ends the game when it runs out. StartDelay reads the time
 * from the mission row and only then sets running_, which OnUpdate waits for. With no row, or with
 * the type "Muhan", the countdown does not begin.
 */
#include "stage/round_time_gui.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "profile/varko_data_check.h"
#include "stage/gm2.h"
#include "stage/hero2.h"
#include "platform/object_ops.h"

namespace vz {

void RoundTimeGUI::OnStart() { StartSequence(StartDelay()); }

Seq RoundTimeGUI::StartDelay() {
  co_await Wait(0.1);
  auto* p = scene().Single<VarkoDataCheck>();
  const MissionRow* row = p ? p->MissionRowOf(p->TotalStageNo) : nullptr;
  if (!row) {
    LogError("RoundTimeGUI: no mission row for stage " + std::to_string(p ? p->TotalStageNo : 0));
    co_return;
  }
  if (row->MissionType == "Muhan") co_return;
  _roundTime = row->RoundTime;
  ShowTime();
  running_ = true;
}

void RoundTimeGUI::ShowTime() {
  if (!RoundTimeText) return;
  char buf[32];
  // The time is rounded, not cut off: 12.6 shows as 13.
  std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(_roundTime));
  RoundTimeText->Text = buf;
}

void RoundTimeGUI::OnUpdate() {
  if (!running_) return;
  GM2* gm = scene().Single<GM2>();
  Hero2* hero = scene().Single<Hero2>();
  auto* p = scene().Single<VarkoDataCheck>();
  if (!p) return;

  if (gm->IsGameStart && !p->TimePause && !gm->IsCleared && !hero->IsVorazAvivo) {
    _roundTime -= engine().time.deltaTime;
    // ClearTime holds the seconds left, not those used, and is written before StarGet so that this
    // frame's value is in place. A CurrentStarGet of 2 then lights entries 0 and 1.
    p->ClearTime = _roundTime;
    ShowTime();
    p->StarGet();
    for (int i = 0; i < static_cast<int>(StarOn.size()); ++i) Show(StarOn[i], i < p->CurrentStarGet);
  }
  // A time just below zero, such as -0.05, would print as "-0", so a plain zero replaces it.
  if (_roundTime <= 0 && RoundTimeText) RoundTimeText->Text = "0";
  // IsDie is shared with the hero's clock, so whichever runs out first ends the stage and the
  // other stays quiet.
  if (_roundTime <= -0.1f && !hero->IsDie) {
    hero->IsDie = true;
    if (gm->InGameBGM) gm->InGameBGM->Pause();
    hero->LimitTime = 0;
    gm->GameOver(kEndGameOver);
  }
}

void RoundTimeGUI::Describe(TypeBuilder<RoundTimeGUI>& t) {
  t.NeedsSingle<VarkoDataCheck>();
  t.NeedsSingle<GM2>().NeedsSingle<Hero2>();
  t.Field("RoundTimeText", &RoundTimeGUI::RoundTimeText)
      .Field("_roundTime", &RoundTimeGUI::_roundTime)
      .Field("StarOn", &RoundTimeGUI::StarOn);
}

VZ_REGISTER(RoundTimeGUI)

}  // namespace vz
