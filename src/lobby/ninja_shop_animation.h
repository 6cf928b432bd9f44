#pragma once
// The roster's big picture of a ninja: four parts stacked back to front,
// in the idle pose or the win pose. Seleclt(no), bound to the cards' select
// buttons, puts ninja `no` in the win pose and fires "Select" on the
// picture's animator; the animation hands back to the idle pose with an
// event at its end (IdleAgain). Each time the picture is shown it stands
// in the idle pose of the stored "HeroNo".
#include <vector>

#include "platform/assets.h"
#include "platform/object.h"
#include "platform/scene_sprites.h"

namespace vz {

class NinjaShopAnimation : public Component {
  VZ_COMPONENT(NinjaShopAnimation)
 public:
  static constexpr const char* kSelectTrigger = "Select";

  std::vector<GameObject*> HeroIdle;  // the four parts, back to front
  std::vector<SpriteRef> HeroIdle0, HeroIdle1, HeroIdle2, HeroIdle3;
  std::vector<SpriteRef> HeroWin0, HeroWin1, HeroWin2, HeroWin3;

  void OnShow() override;
  // The stored "HeroNo"'s idle and win pictures only, as the picture is
  // shown with; a ninja chosen later loads when he is first put on.
  void ShownSprites(SpriteReach& reach) const override;
  void Seleclt(int no);
  void NinjaWinChange(int no);
  void NinjaIdleChange(int no);
  // The ninja last shown, back in the idle pose (the "Select" animation's
  // closing event).
  void IdleAgain() { NinjaIdleChange(shown_); }
  bool OnLoaded(std::string& error) override;

  int shown() const { return shown_; }

  static void Describe(TypeBuilder<NinjaShopAnimation>& t);

 private:
  int shown_ = 0;
};

}  // namespace vz
