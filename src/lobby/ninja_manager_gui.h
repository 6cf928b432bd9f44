#pragma once
// The roster window: three pages of five ninja cards, page arrows that
// wrap, and a small jumping figure of the chosen ninja.
//
// Each time the window is shown it reads the stored "HeroNo", opens the
// page that holds that ninja (HeroNo / 5) and dresses the jumping figure in
// it. Showing a page hides the other two; a page number outside 0 to 2
// changes nothing.
//
// In the lobby the roster button opens it (OpenNinjaGUI: the infinite-mode
// entries and the shop window hidden, the lobby's IsPopUp set) and its
// close button closes it (CloseNinjaGUI: IsPopUp cleared, the theme map
// restored unless the stage list is the lobby's view); the lobby's back
// key handles it there. Elsewhere (OpenNinjaGUIInGame) the window closes
// itself on the back or menu key.
//
// HeroChoose(no), bound to the cards' select buttons, dresses the jumping
// figure in ninja `no` and stores "HeroNo".
#include <vector>

#include "platform/assets.h"
#include "platform/object.h"
#include "platform/scene_sprites.h"

namespace vz {

class NinjaManagerGUI : public Component {
  VZ_COMPONENT(NinjaManagerGUI)
 public:
  static constexpr int kPages = 3;
  static constexpr int kCardsPerPage = 5;

  std::vector<GameObject*> NinjaList;  // the three page objects
  GameObject* NinjaGUI = nullptr;      // the window
  GameObject* ShopGUI = nullptr;       // the shop window; none before the shop exists
  std::vector<GameObject*> HeroJump;   // the jumping figure's three parts
  std::vector<SpriteRef> HeroJump0, HeroJump1, HeroJump2;
  int HeroNo = 0;
  int PageNo = 0;
  bool IsInGameNinJaPopUp = false;

  // The page a ninja's card is on.
  static int PageOf(int heroNo) { return heroNo / kCardsPerPage; }
  // The page `step` pages away (+1 Right, -1 Left), wrapping; from a page
  // number out of range (a save naming no ninja) it still lands on one.
  static int Turn(int page, int step) {
    return static_cast<int>(((static_cast<long long>(page) + step) % kPages + kPages) % kPages);
  }

  void OnShow() override;
  // The jumping figure's pictures of the stored "HeroNo" only, as the
  // window opens with; a ninja chosen later loads when he is first put on.
  void ShownSprites(SpriteReach& reach) const override;
  void OnUpdate() override;
  void OpenNinjaGUI();
  void CloseNinjaGUI();
  void OpenNinjaGUIInGame();
  void CloseNinjaGUIInGame();
  void Left();
  void Right();
  void HeroChoose(int no);
  bool OnLoaded(std::string& error) override;

  static void Describe(TypeBuilder<NinjaManagerGUI>& t);

 private:
  void PageChange(int page);
  void DressPreview(int no);
};

}  // namespace vz
