#include "profile/mission_clear_gui.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "links/scene_links.h"
#include "links/service_links.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object_ops.h"
#include "platform/prefs_store.h"
#include "platform/scene.h"
#include "platform/trace.h"
#include "platform/ui.h"
#include "profile/total_exp_gui.h"
#include "profile/varko_data_check.h"
#include "profile/save_keys.h"

namespace vz {

std::string GroupThousands(long long value) {
  const bool negative = value < 0;
  std::string digits = std::to_string(negative ? -value : value);
  std::string out;
  const int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    // A comma goes in when the digits still to come divide by three: 1234567 gets one at i = 1 and
    // i = 4, giving 1,234,567. The i > 0 test keeps 123456 from starting with one.
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

std::string ClearTimeText(float seconds) {
  // A non-finite time reads as 0, and the clamp keeps llround within the range of long long.
  const double s = std::isfinite(seconds) ? std::clamp<double>(seconds, -1e15, 1e15) : 0.0;
  return "CLEAR TIME:  " + GroupThousands(std::llround(s)) + " SECONDS";
}

VarkoDataCheck* MissionClearGUI::profile() const { return scene().Single<VarkoDataCheck>(); }

void MissionClearGUI::OnShow() {
  Trace("popup", "MissionClearGUI");
  {
    // Everything this game earned is saved at once, before it is counted in.
    PrefsStore::Batch change(engine().prefs);
    if (auto* p = profile()) p->SettleGameEnd();
    if (auto* panel = gameObject->GetComponentInChildren<vz::TotalEXPGUI>()) panel->Settle();
  }
  // On top of this screen, and where the player saw it a moment ago.
  for (GameObject* o : MnCountGUI)
    if (o) ReparentInPlace(*o, *gameObject);
  StartSequence(ClearDelay());
}

Seq MissionClearGUI::ClearDelay() {
  co_await Wait(0.1);
  if (auto* p = profile()) {
    p->MissionSaveData();
    if (ClearTimeText) ClearTimeText->Text = vz::ClearTimeText(p->MissionClearTime);
  }
  co_await Wait(0.05);
  StartSequence(StarDelay());
  co_await Wait(2.5);
  if (Face && FaceOff) Face->Sprite = FaceOff;
  co_await Wait(0.5);
  if (auto* p = profile()) p->GoldCheck();
  Show(Treasure, true);
  co_await Wait(0.8);
  if (auto* p = profile()) {
    // Told, not bound: the badge reveals the gold earned 0.8 s after it is
    // paid, with the treasure already open (the gold counter above shows
    // the new total from the payment on).
    if (GoldText) GoldText->Text = std::to_string(p->GetGold);
    Show(GoldGet, true);
    if (p->GoldAdsBoxTime >= kGoldBoxPlayTime && Link<AdvertLink>(scene()).VideoADSReady()) {
      Show(GoldBoxEventGUI, true);
      p->GoldAdsBoxTime = 0;
      WriteKey(engine().prefs, keys::GoldAdsBoxTime, 0.0f);
    }
  }
  co_await Wait(0.5);
  if (auto* p = profile(); p && p->StageNo == kLastThemedStage) Show(NextButton, false);
  Show(BottomButton, true);
  co_await Wait(0.5);
  // A ninja's unlock is a moment of its own: it waits for the gold box
  // to be answered.
  while (GoldBoxEventGUI && GoldBoxEventGUI->activeInHierarchy()) co_await Wait(0.1);
  Show(UnlockCheck, true);
}

Seq MissionClearGUI::StarDelay() {
  const int stars = profile() ? profile()->CurrentStarGet : 0;
  for (int i = 0; i < stars && i < static_cast<int>(Star.size()); ++i) {
    Show(Star[i], true);
    Trace("star", std::to_string(i + 1));
    co_await Wait(0.5);
  }
}

void MissionClearGUI::NextStage() { StartSequence(NextStageDelay()); }

Seq MissionClearGUI::NextStageDelay() {
  Show(Treasure, false);
  Show(LoadingGUI, true);
  // Next after the stage that was played, which is the profile's: a save
  // that named no playable stage played stage 1 of theme 0.
  if (auto* p = profile())
    if (PrefsStore* store = engine().prefs) {
      PrefsStore::Batch change(store);
      WriteKey(store, keys::CurrentThemeNo, p->CurrentThemeNo);
      WriteKey(store, keys::StageNo, p->StageNo + 1);
    }
  co_await Wait(0.5);
  Link<SceneChangeLink>(scene()).Goto("Play2");
}

bool MissionClearGUI::OnLoaded(std::string& error) {
  // Only the stars are checked on load; the labels and the face are tested where they are used.
  if (Star.size() != 3) {
    error = "Star: needs the three star objects (has " + std::to_string(Star.size()) + ")";
    return false;
  }
  for (size_t i = 0; i < Star.size(); ++i)
    if (!Star[i]) {
      error = "Star: entry " + std::to_string(i) + " names no object";
      return false;
    }
  return true;
}

void MissionClearGUI::Describe(TypeBuilder<MissionClearGUI>& t) {
  t.NeedsSingle<VarkoDataCheck>();
  t.Needs<AdvertLink>().Needs<SceneChangeLink>();
  t.Field("GoldBoxEventGUI", &MissionClearGUI::GoldBoxEventGUI)
      .Field("NextButton", &MissionClearGUI::NextButton)
      .Field("UnlockCheck", &MissionClearGUI::UnlockCheck)
      .Field("LoadingGUI", &MissionClearGUI::LoadingGUI)
      .Field("MnCountGUI", &MissionClearGUI::MnCountGUI)
      .Field("Star", &MissionClearGUI::Star)
      .Field("Treasure", &MissionClearGUI::Treasure)
      .Field("GoldGet", &MissionClearGUI::GoldGet)
      .Field("ClearTimeText", &MissionClearGUI::ClearTimeText)
      .Field("GoldText", &MissionClearGUI::GoldText)
      .Field("BottomButton", &MissionClearGUI::BottomButton)
      .Field("Face", &MissionClearGUI::Face)
      .Field("FaceOff", &MissionClearGUI::FaceOff);
  t.Op("NextStage", &MissionClearGUI::NextStage);
}

VZ_REGISTER(MissionClearGUI)

}  // namespace vz
