/*
 * Runs the ninja roster window: it turns the pages of cards, keeps a small preview figure dressed
 * in the chosen ninja, and opens and closes the window in the lobby and elsewhere. The stored
 * "HeroNo" ties this together: HeroChoose writes it, and OnShow and ShownSprites read it back
 * through ChosenNinja. HeroNo and PageNo are working copies that OnShow sets afresh. The lobby
 * pair of open and close methods works through LobbyLink, while the in-game pair touches only the
 * window and the flag that OnUpdate reads.
 */
#include "lobby/ninja_manager_gui.h"

#include "links/lobby_links.h"
#include "lobby/ninja_pictures.h"
#include "platform/engine.h"
#include "platform/object_ops.h"
#include "platform/prefs_store.h"
#include "platform/scene.h"
#include "platform/trace.h"
#include "profile/ninja_data_check.h"
#include "profile/save_keys.h"

namespace vz {

void NinjaManagerGUI::OnShow() {
  // The same checked choice as the profile's: a ninja not owned, or not in
  // the table, opens on ninja 0's page.
  HeroNo = ChosenNinja(engine().prefs);
  // With five cards to a page, ninja 7 gives 7 / 5 = page 1.
  PageNo = PageOf(HeroNo);
  PageChange(PageNo);
  DressPreview(HeroNo);
}

void NinjaManagerGUI::PageChange(int page) {
  // The list's own length is checked as well as kPages, since NinjaList[page] below would read
  // past the end of a shorter list.
  if (page < 0 || page >= kPages || page >= static_cast<int>(NinjaList.size())) return;
  // Hide before showing, so the cards coming in find the selection mark
  // already taken down by the cards going out.
  for (int i = 0; i < static_cast<int>(NinjaList.size()); ++i)
    if (i != page) Show(NinjaList[i], false);
  Show(NinjaList[page], true);
  Trace("ninja-page", std::to_string(page));
}

void NinjaManagerGUI::Left() {
  // Left from page 0 gives (-1 % 3 + 3) % 3 = 2, the last page; the added 3 is needed because %
  // keeps the minus sign.
  PageNo = Turn(PageNo, -1);
  PageChange(PageNo);
}

void NinjaManagerGUI::Right() {
  PageNo = Turn(PageNo, +1);
  PageChange(PageNo);
}

void NinjaManagerGUI::OpenNinjaGUI() {
  LobbyLink& lobby = Link<LobbyLink>(scene());
  lobby.OffBlackHoleEffect();
  Show(ShopGUI, false);
  lobby.SetIsPopUp(true);
  Show(NinjaGUI, true);
}

void NinjaManagerGUI::CloseNinjaGUI() {
  LobbyLink& lobby = Link<LobbyLink>(scene());
  lobby.SetIsPopUp(false);
  Show(NinjaGUI, false);
  if (lobby.OpenMissionListGUI() == 0) lobby.ThemeCheck();
}

void NinjaManagerGUI::OpenNinjaGUIInGame() {
  IsInGameNinJaPopUp = true;
  Show(NinjaGUI, true);
}

void NinjaManagerGUI::CloseNinjaGUIInGame() {
  IsInGameNinJaPopUp = false;
  Show(NinjaGUI, false);
}

void NinjaManagerGUI::OnUpdate() {
  const Input& in = engine().input;
  // OpenNinjaGUI leaves this flag false, so in the lobby these keys do nothing here. Closing
  // clears it, so a key still held on the next frame does not close the window twice.
  if (IsInGameNinJaPopUp && (in.backKey || in.menuKey)) CloseNinjaGUIInGame();
}

void NinjaManagerGUI::HeroChoose(int no) {
  HeroNo = no;
  DressPreview(no);
  WriteKey(engine().prefs, keys::HeroNo, no);
}

// List k dresses part k, so the lists must stand in the order of the objects in HeroJump: for
// ninja 2, HeroJump[1] takes HeroJump1[2].
void NinjaManagerGUI::DressPreview(int no) {
  DressFigure(*gameObject, "HeroJump", HeroJump,
              {{"HeroJump0", &HeroJump0}, {"HeroJump1", &HeroJump1}, {"HeroJump2", &HeroJump2}}, no);
}

void NinjaManagerGUI::ShownSprites(SpriteReach& reach) const {
  const PrefsStore* store = engine().prefs;
  // This must name the same lists as DressPreview and the same ninja as OnShow, or the window
  // would open with pictures that were not counted here.
  ReachFigure(reach, HeroJump, {{"HeroJump0", &HeroJump0}, {"HeroJump1", &HeroJump1}, {"HeroJump2", &HeroJump2}},
              ChosenNinja(store));
}

bool NinjaManagerGUI::OnLoaded(std::string& error) {
  return CheckFigure("HeroJump", HeroJump,
                     {{"HeroJump0", &HeroJump0}, {"HeroJump1", &HeroJump1}, {"HeroJump2", &HeroJump2}}, error);
}

void NinjaManagerGUI::Describe(TypeBuilder<NinjaManagerGUI>& t) {
  // Only OpenNinjaGUI and CloseNinjaGUI use the lobby link, so a scene that calls just the in-game
  // pair can do without it.
  t.Needs<LobbyLink>(TypeBuilder<NinjaManagerGUI>::Need::Optional);
  // The cards read and store ownership through the ninja table's holder.
  t.NeedsSingle<NinjaDataCheck>();
  // The length is fixed at kPages because Turn wraps over that number: with fewer objects, some
  // turns would lead to a page that PageChange refuses.
  t.Field("NinjaList", &NinjaManagerGUI::NinjaList).Length(kPages).Required()
      .Field("NinjaGUI", &NinjaManagerGUI::NinjaGUI).Required()
      .Field("ShopGUI", &NinjaManagerGUI::ShopGUI)
      .Field("HeroJump", &NinjaManagerGUI::HeroJump)
      .Field("HeroJump0", &NinjaManagerGUI::HeroJump0)
      .Field("HeroJump1", &NinjaManagerGUI::HeroJump1)
      .Field("HeroJump2", &NinjaManagerGUI::HeroJump2)
      .Field("HeroNo", &NinjaManagerGUI::HeroNo)
      .Field("PageNo", &NinjaManagerGUI::PageNo)
      .Field("IsInGameNinJaPopUp", &NinjaManagerGUI::IsInGameNinJaPopUp);
  t.Op("OpenNinjaGUI", &NinjaManagerGUI::OpenNinjaGUI)
      .Op("CloseNinjaGUI", &NinjaManagerGUI::CloseNinjaGUI)
      .Op("OpenNinjaGUIInGame", &NinjaManagerGUI::OpenNinjaGUIInGame)
      .Op("CloseNinjaGUIInGame", &NinjaManagerGUI::CloseNinjaGUIInGame)
      .Op("Left", &NinjaManagerGUI::Left)
      .Op("Right", &NinjaManagerGUI::Right)
      .Op("HeroChoose", &NinjaManagerGUI::HeroChoose);
}

VZ_REGISTER(NinjaManagerGUI)

}  // namespace vz
