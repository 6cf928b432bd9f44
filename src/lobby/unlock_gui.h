#pragma once
// The pop-up that announces a newly unlocked ninja in the play scene: each
// time it is shown its icon wears the picture of the profile's UnlockedNo
// and it traces "popup UnlockGUI". Both buttons close it 0.2 s later.
#include <vector>

#include "platform/assets.h"
#include "platform/object.h"
#include "platform/seq.h"

namespace vz {

class Image;

class Label;

// Puts the picture of the profile's UnlockedNo from `hero` on `icon`; a
// ninja without a picture is logged naming the pop-up `owner`.
void ShowUnlockedIcon(const Component& owner, Image* icon, const std::vector<SpriteRef>& hero);
// Writes the ninja's name and bonus, from the ninja table, on the labels
// given (either may be missing): an unlock says who joins and what he
// brings.
void ShowUnlockedNinja(const Component& owner, Label* name, Label* bonus);

class UnlockGUI : public Component {
  VZ_COMPONENT(UnlockGUI)
 public:
  static constexpr double kCloseWait = 0.2;

  Image* HeroIcon = nullptr;
  std::vector<SpriteRef> Hero;  // the icon of each ninja, by number
  Label* NameText = nullptr;    // optional: the ninja's name
  Label* BonusText = nullptr;   // optional: his bonus

  void OnShow() override;
  void Close();
  void ChangeClose();

  static void Describe(TypeBuilder<UnlockGUI>& t);

 private:
  Seq CloseDelay();
};

}  // namespace vz
