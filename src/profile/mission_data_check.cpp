/*
 * Shows the stage's mission and tells the stage flow when its target is met. The table is loaded
 * on creation; a delayed start then takes the stage number from the profile, and MissionClearCheck
 * uses it to pick the row, fill the two labels and compare the profile's counters with the target.
 * That check keeps no count of its own, so each run works everything out afresh.
 */
#include "profile/mission_data_check.h"

#include "links/stage_links.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/trace.h"
#include "profile/varko_data_check.h"

namespace vz {

// For "Kill" with V 30 and P 12 the statement is "MISSION: 30 KILLS UP" and the progress line
// "MISSION: 30 KILLS UP(12/30)".
MissionTexts MissionLabels(const std::string& type, int V, int P) {
  const std::string v = std::to_string(V);
  const std::string progress = "(" + std::to_string(P) + "/" + v + ")";
  MissionTexts out;
  out.known = true;
  if (type == "Varko") {
    out.MissionInfoText = "MISSION: VARKO X " + v;
    out.MissionText = out.MissionInfoText + progress;
  } else if (type == "SuperVarko") {
    // The progress line has no space before the number; the statement has.
    out.MissionText = "MISSION: SUPER VARKO X" + v + progress;
    out.MissionInfoText = "MISSION: SUPER VARKO X " + v;
  } else if (type == "Kill") {
    out.MissionInfoText = "MISSION: " + v + " KILLS UP";
    out.MissionText = out.MissionInfoText + progress;
  } else if (type == "Round") {
    out.MissionInfoText = "MISSION: " + v + " ROUND CLEAR";
    out.MissionText = out.MissionInfoText + progress;
  } else {
    // Both texts stay empty, so a caller tests `known` before showing them.
    out.known = false;
  }
  return out;
}

void MissionDataCheck::OnCreate() {
  std::vector<TableError> errors;
  MissionData = LoadMissionTable(errors);
  if (!MissionData) LogError("the mission holder has no mission table:\n" + FormatErrors(errors));
}

void MissionDataCheck::OnStart() { StartSequence(StartDelay()); }

const MissionRow* MissionDataCheck::GetData(int id) const {
  return MissionData ? MissionData->GetData(id) : nullptr;
}

Seq MissionDataCheck::StartDelay() {
  // By then the profile and the rest of the scene have been created.
  co_await Wait(0.1);
  auto* profile = scene().Single<VarkoDataCheck>();
  if (!profile) {
    LogError("MissionDataCheck: no profile in scene \"" + scene().name() + "\"; no mission");
    co_return;
  }
  _stageNo = profile->TotalStageNo;
  // Without a row RoundTime keeps the value it already had.
  if (const MissionRow* row = GetData(_stageNo)) RoundTime = row->RoundTime;
  MissionClearCheck();
}

void MissionDataCheck::MissionClearCheck() {
  const MissionRow* row = GetData(_stageNo);
  if (!row) {
    // The check can run many times in a stage; the flag keeps the log to one report.
    if (!reportedMissingRow_) {
      reportedMissingRow_ = true;
      LogError("MissionDataCheck: no mission row for stage " + std::to_string(_stageNo) +
               " (GameData/MissionData); the stage has no mission");
    }
    return;
  }
  if (row->MissionType.empty()) return;
  auto* profile = scene().Single<VarkoDataCheck>();
  if (!profile) return;

  // Leaves before the counting below, so this type does not reach MarkCleared.
  if (row->MissionType == "Muhan") {
    const int t = profile->CurrentThemeNo;
    const int best = t >= 0 && t < kProfileSlots ? profile->BestStageClear[t] : 0;
    if (MissionText) MissionText->Text = "BEST RECORD: " + std::to_string(best);
    if (MissionInfoText) MissionInfoText->Text = "CHALLANGE YOUR BEST!";
    Link<StageFlowLink>(scene()).MarkMuhan();
    return;
  }

  // "Round" takes one off the current round number: a target of 5 is met when that number reaches
  // 6.
  int P = 0;
  if (row->MissionType == "Varko") P = profile->CurrentPerfectCount;
  else if (row->MissionType == "SuperVarko") P = profile->CurrentSuperVarkoCount;
  else if (row->MissionType == "Kill") P = profile->CurrentKill;
  else if (row->MissionType == "Round") P = profile->CurrentGameRoundNo - 1;
  const MissionTexts texts = MissionLabels(row->MissionType, row->MissionValue, P);
  // Without this stop an unknown type would keep P at 0, and a target of 0 would count as cleared.
  if (!texts.known) return;
  if (MissionText) MissionText->Text = texts.MissionText;
  if (MissionInfoText) MissionInfoText->Text = texts.MissionInfoText;

  // Nothing here remembers an earlier success, so MarkCleared is called again on each later check
  // that still meets the target.
  if (P >= row->MissionValue) {
    Link<StageFlowLink>(scene()).MarkCleared();
  }
}

void MissionDataCheck::Describe(TypeBuilder<MissionDataCheck>& t) {
  t.NeedsSingle<VarkoDataCheck>();
  t.Single();
  t.Needs<StageFlowLink>();
  using M = MissionDataCheck;
  t.Field("MissionText", &M::MissionText).Required()
      .Field("MissionInfoText", &M::MissionInfoText).Required()
      .Field("RoundTime", &M::RoundTime)
      .Field("_stageNo", &M::_stageNo);
  t.Op("MissionClearCheck", &M::MissionClearCheck);
}

VZ_REGISTER(MissionDataCheck)

}  // namespace vz
