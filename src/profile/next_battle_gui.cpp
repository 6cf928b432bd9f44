/*
 * Writes the round label only on show, so a round change made meanwhile waits for the next one;
 * without a profile the old text stays.
 */
#include "profile/next_battle_gui.h"

#include <string>

#include "platform/scene.h"
#include "platform/ui.h"
#include "profile/varko_data_check.h"

namespace vz {

void NextBattleGUI::OnShow() {
  auto* p = scene().Single<VarkoDataCheck>();
  if (p && RoundNameText) RoundNameText->Text = "ROUND " + std::to_string(p->CurrentGameRoundNo);
}

void NextBattleGUI::Describe(TypeBuilder<NextBattleGUI>& t) {
  t.NeedsSingle<VarkoDataCheck>();
  t.Field("RoundNameText", &NextBattleGUI::RoundNameText);
}

VZ_REGISTER(NextBattleGUI)

}  // namespace vz
