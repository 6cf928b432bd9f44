/*
 * Shows the unlocked ninja through the helpers of unlock_gui.cpp and, on closing, settles whether
 * the lobby restores its theme map. Both buttons share CloseDelay and differ only in chagngClose,
 * which is set at the press and read after the wait.
 */
#include "lobby/unlock_gui_in_lobby.h"

#include "links/lobby_links.h"
#include "lobby/unlock_gui.h"
#include "platform/scene.h"
#include "platform/trace.h"
#include "platform/ui.h"

namespace vz {

void UnlockGUIInLobby::OnShow() {
  Trace("popup", "UnlockGUIInLobby");
  Link<LobbyLink>(scene()).OffBlackHoleEffect();
  ShowUnlockedIcon(*this, HeroIcon, Hero);
  ShowUnlockedNinja(*this, NameText, BonusText);
}

void UnlockGUIInLobby::Close() {
  chagngClose = false;
  StartSequence(CloseDelay());
}

void UnlockGUIInLobby::ChangeClose() {
  chagngClose = true;
  StartSequence(CloseDelay());
}

Seq UnlockGUIInLobby::CloseDelay() {
  co_await Wait(kCloseWait);
  LobbyLink& lobby = Link<LobbyLink>(scene());
  // After a ChangeClose the lobby is not even asked about its view.
  if (!chagngClose && lobby.OpenMissionListGUI() == 0) lobby.ThemeCheck();
  chagngClose = false;
  // Comes last because a window's sequences end when it is hidden; the lobby call and the reset
  // must be done by then.
  gameObject->SetActive(false);
}

void UnlockGUIInLobby::Describe(TypeBuilder<UnlockGUIInLobby>& t) {
  t.Needs<LobbyLink>();
  t.Field("HeroIcon", &UnlockGUIInLobby::HeroIcon).Required()
      .Field("Hero", &UnlockGUIInLobby::Hero).Required()
      .Field("chagngClose", &UnlockGUIInLobby::chagngClose)
      .Field("NameText", &UnlockGUIInLobby::NameText)
      .Field("BonusText", &UnlockGUIInLobby::BonusText);
  t.Op("Close", &UnlockGUIInLobby::Close).Op("ChangeClose", &UnlockGUIInLobby::ChangeClose);
}

VZ_REGISTER(UnlockGUIInLobby)

}  // namespace vz
