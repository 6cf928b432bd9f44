/*
 * Borrows the lobby's title and option button while the stage list is up and gives them back when
 * it goes. The back button clears the list's stored flag and the lobby's live ones, then
 * deactivates the object; the giving back sits in OnHide, so closing the list by another route
 * ends the same way.
 */
#include "lobby/mission_list_gui.h"

#include "links/lobby_links.h"
#include "platform/engine.h"
#include "platform/object_ops.h"
#include "platform/prefs_store.h"
#include "platform/scene.h"
#include "platform/trace.h"
#include "platform/ui.h"
#include "profile/varko_data_check.h"
#include "profile/save_keys.h"

namespace vz {

void MissionListGUI::OnShow() {
  Trace("popup", "MissionListGUI");
  const auto* p = scene().Single<VarkoDataCheck>();
  const int theme = p ? p->CurrentThemeNo : 0;
  // Widened before adding 1, so the largest int theme number cannot overflow; theme 0 reads "AREA
  // 1".
  if (MainTitleText) MainTitleText->Text = "AREA " + std::to_string(static_cast<long long>(theme) + 1);
  if (StarCountText)
    StarCountText->Text = std::to_string(p && theme >= 0 && theme < kProfileSlots ? p->ThemeStarCount[theme] : 0);
  Show(OptionButton, false);
}

void MissionListGUI::OnHide() {
  if (MainTitleText) MainTitleText->Text = kLobbyTitle;
  Show(OptionButton, true);
  Link<LobbyLink>(scene()).ThemeCheck();
}

void MissionListGUI::BackBtn() {
  WriteKey(engine().prefs, keys::OpenMissionListGUI, 0);
  LobbyLink& lobby = Link<LobbyLink>(scene());
  lobby.SetIsPopUp(false);
  lobby.SetOpenMissionListGUI(0);
  gameObject->SetActive(false);
}

void MissionListGUI::Describe(TypeBuilder<MissionListGUI>& t) {
  t.NeedsSingle<VarkoDataCheck>();
  t.Needs<LobbyLink>();
  t.Field("MainTitleText", &MissionListGUI::MainTitleText)
      .Field("StarCountText", &MissionListGUI::StarCountText)
      .Field("OptionButton", &MissionListGUI::OptionButton);
  t.Op("BackBtn", &MissionListGUI::BackBtn);
}

VZ_REGISTER(MissionListGUI)

}  // namespace vz
