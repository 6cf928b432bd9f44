#include "world/mn_count_gui.h"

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
  if (MNCountText) MNCountText->Text = GoldText(p->MNCount);
  p->SaveData();
}

void MnCountGUI::Describe(TypeBuilder<MnCountGUI>& t) {
  t.Provides<CoinCounterLink>();
  t.Field("MNCountText", &MnCountGUI::MNCountText).Required();
  t.Op("MnCounting", &MnCountGUI::MnCounting);
}

VZ_REGISTER(MnCountGUI)

}  // namespace vz
