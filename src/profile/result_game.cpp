#include "profile/result_game.h"

#include <string>

#include "links/service_links.h"
#include "links/stage_links.h"
#include "platform/engine.h"
#include "platform/object_ops.h"
#include "platform/prefs_store.h"
#include "platform/scene.h"
#include "platform/trace.h"
#include "platform/ui.h"
#include "profile/total_exp_gui.h"
#include "profile/varko_data_check.h"
#include "profile/save_keys.h"

namespace vz {

std::string CountUpText(int i) { return i - 1 <= 0 ? "0" : std::to_string(i - 1); }

VarkoDataCheck* Result_GAME::profile() const { return scene().Single<VarkoDataCheck>(); }

void Result_GAME::OnShow() {
  Trace("popup", "Result_GAME");
  {
    // Everything this game earned is saved at once, before it is counted in.
    PrefsStore::Batch change(engine().prefs);
    if (auto* p = profile()) p->SettleGameEnd();
    if (auto* panel = gameObject->GetComponentInChildren<vz::TotalEXPGUI>()) panel->Settle();
  }
  // On top of this screen, and where the player saw it a moment ago.
  for (GameObject* o : MnCountGUI)
    if (o) ReparentInPlace(*o, *gameObject);
  StartSequence(ResultDelay());
}

Seq Result_GAME::ResultDelay() {
  co_await Wait(0.1);
  co_await Wait(0.1);
  StartSequence(BestStageClearCheck());
  co_await Wait(1);
  Show(FallingLeafs, true);
  Link<StageFlowLink>(scene()).SetNoPopUP(true);
  co_await Wait(1);
  if (auto* p = profile()) p->GoldCheck();
  co_await Wait(0.1);
  if (auto* p = profile(); p && p->GetGold > 0) Show(Treasure, true);
  co_await Wait(1);
  if (auto* p = profile()) {
    // Told, not bound: the badge reveals the gold earned a second after the
    // treasure opens (the gold counter above shows the new total from the
    // payment on).
    if (GoldText) GoldText->Text = std::to_string(p->GetGold);
    Show(GoldGet, true);
    // The play time plays no part here: any ready advert brings the box.
    if (p->GoldAdsBoxTime >= 0 && Link<AdvertLink>(scene()).VideoADSReady()) {
      Show(GoldBoxEventGUI, true);
      p->GoldAdsBoxTime = 0;
      WriteKey(engine().prefs, keys::GoldAdsBoxTime, 0.0f);
    }
  }
  co_await Wait(0.5);
  Show(Buttons, true);
  BestComboCheck();
  if (auto* p = profile(); p && p->IsBestCombo && BestComboGUI) {
    const int t = p->CurrentThemeNo;
    const int combo = t >= 0 && t < kProfileSlots ? p->BestMorunCombo[t] : 0;
    if (BestComboText) BestComboText->Text = "NEW BEST COMBO: " + std::to_string(combo);
    Show(BestComboGUI, true);
  }
  co_await Wait(0.5);
  // A ninja's unlock is a moment of its own: it waits for the gold box
  // to be answered.
  while (GoldBoxEventGUI && GoldBoxEventGUI->activeInHierarchy()) co_await Wait(0.1);
  Show(UnlockCheck, true);
}

Seq Result_GAME::BestStageClearCheck() {
  const int r = profile() ? profile()->CurrentGameRoundNo : 0;
  for (int i = 0; i < r; ++i) {
    if (BestStageClearText) BestStageClearText->Text = CountUpText(i);
    co_await Wait(0.001);
  }
  auto* p = profile();
  if (!p) co_return;
  p->BestCheck();
  co_await Wait(0.5);
  p = profile();
  if (!p) co_return;
  // NEW RECORD is for the record this screen shows, not for a best combo.
  if (p->IsBestRecord) Show(BestMarkGUI, true);
  const int theme = p->CurrentThemeNo;
  const int best = theme >= 0 && theme < kProfileSlots ? p->BestStageClear[theme] : 0;
  if (BeforeBestText) BeforeBestText->Text = "(Best: " + std::to_string(best) + ")";
  if (BestRecordText) BestRecordText->Text = "BEST RECORD: " + std::to_string(best);
}

void Result_GAME::OpenRanking() { Link<GamesServiceLink>(scene()).OpenLeaderBoard(); }

void Result_GAME::ScreenShare() { Show(ShareGUI, true); }

void Result_GAME::BestComboCheck() {
  // The flag is not reset when the screen is shown again, so the combo is checked once per
  // component.
  if (comboChecked_) return;
  comboChecked_ = true;
  if (auto* p = profile()) p->BestVarkoComboCheck();
}

void Result_GAME::BestStageClearChecking() { StartSequence(BestStageClearCheck()); }

void Result_GAME::Describe(TypeBuilder<Result_GAME>& t) {
  t.NeedsSingle<VarkoDataCheck>();
  t.Needs<AdvertLink>().Needs<GamesServiceLink>().Needs<StageFlowLink>();
  t.Field("UnlockCheck", &Result_GAME::UnlockCheck)
      .Field("GoldBoxEventGUI", &Result_GAME::GoldBoxEventGUI)
      .Field("ShareGUI", &Result_GAME::ShareGUI)
      .Field("BeforeBestText", &Result_GAME::BeforeBestText)
      .Field("TotalEXPGUI", &Result_GAME::TotalEXPGUI)
      .Field("FallingLeafs", &Result_GAME::FallingLeafs)
      .Field("MnCountGUI", &Result_GAME::MnCountGUI)
      .Field("BestStageClearText", &Result_GAME::BestStageClearText)
      .Field("BestMarkGUI", &Result_GAME::BestMarkGUI)
      .Field("Buttons", &Result_GAME::Buttons)
      .Field("Treasure", &Result_GAME::Treasure)
      .Field("GoldText", &Result_GAME::GoldText)
      .Field("GoldGet", &Result_GAME::GoldGet)
      .Field("BestComboGUI", &Result_GAME::BestComboGUI)
      .Field("BestComboText", &Result_GAME::BestComboText)
      .Field("BestRecordText", &Result_GAME::BestRecordText);
  t.Op("OpenRanking", &Result_GAME::OpenRanking)
      .Op("ScreenShare", &Result_GAME::ScreenShare)
      .Op("BestComboCheck", &Result_GAME::BestComboCheck)
      .Op("BestStageClearChecking", &Result_GAME::BestStageClearChecking);
}

VZ_REGISTER(Result_GAME)

}  // namespace vz
