#include "world/mn_count_gui.h"

#include <string>
#include <utility>

#include "platform/log.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "profile/varko_data_check.h"

namespace vz {

void MnCountGUI::OnStart() { StartSequence(FirstCount()); }

Seq MnCountGUI::FirstCount() {
  // The profile has loaded the saved gold by then.
  co_await Wait(0.1);
  MnCounting();
}

void MnCountGUI::MnCounting() {
  auto* p = scene().Single<VarkoDataCheck>();
  if (!p) {
    LogError("MnCountGUI: no profile in the scene; the gold cannot be shown");
    return;
  }
  counted_ = true;
  ShowGold();
  p->SaveData();
}

void MnCountGUI::ShowGold() {
  auto* p = scene().Single<VarkoDataCheck>();
  if (!p) return;
  std::string text = GoldText(p->MNCount);
  if (MNCountText->Text != text) MNCountText->Text = std::move(text);
}

void MnCountGUI::OnLateUpdate() {
  // Until the first count the label keeps the scene's text, as the
  // profile may not have loaded yet.
  if (counted_) ShowGold();
}

void MnCountGUI::Describe(TypeBuilder<MnCountGUI>& t) {
  t.NeedsSingle<VarkoDataCheck>();
  t.Provides<CoinCounterLink>();
  t.Field("MNCountText", &MnCountGUI::MNCountText).Required();
  t.Op("MnCounting", &MnCountGUI::MnCounting);
}

VZ_REGISTER(MnCountGUI)

}  // namespace vz
