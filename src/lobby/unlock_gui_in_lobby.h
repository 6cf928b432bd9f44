#pragma once
// The lobby's pop-up announcing a newly unlocked ninja (the lobby's unlock
// check shows it, 1.5 s after the lobby starts at the earliest). Each time
// it is shown it hides the lobby's infinite-mode entries, puts the picture
// of the profile's UnlockedNo on its icon and traces
// "popup UnlockGUIInLobby".
//
// Both buttons close it 0.2 s later. Close hands the lobby back: the theme
// map is restored unless the stage list is the lobby's view. ChangeClose
// leaves it for another window (the roster), which does its own restoring
// when it closes, so the map is left alone.
#include <vector>

#include "platform/assets.h"
#include "platform/object.h"
#include "platform/seq.h"

namespace vz {

class Label;

class Image;

class UnlockGUIInLobby : public Component {
  VZ_COMPONENT(UnlockGUIInLobby)
 public:
  static constexpr double kCloseWait = 0.2;

  Image* HeroIcon = nullptr;
  Label* NameText = nullptr;   // optional: the ninja's name
  Label* BonusText = nullptr;  // optional: his bonus
  std::vector<SpriteRef> Hero;  // the icon of each ninja, by number
  bool chagngClose = false;     // the closing under way is a ChangeClose

  void OnShow() override;
  void Close();
  void ChangeClose();

  static void Describe(TypeBuilder<UnlockGUIInLobby>& t);

 private:
  Seq CloseDelay();
};

}  // namespace vz
