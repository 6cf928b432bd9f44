/*
 * Dresses a four-part figure of a ninja in an idle or a win pose. Each pose is a set of four
 * picture lists, and both go onto the same HeroIdle objects, so a change of pose only swaps
 * pictures. The shared state is shown_, the ninja last put on: Seleclt sets it through the win
 * pose, and IdleAgain uses it to bring the same ninja back to idle.
 */
#include "lobby/ninja_shop_animation.h"

#include "lobby/ninja_pictures.h"
#include "profile/ninja_data_check.h"
#include "platform/engine.h"
#include "platform/object_ops.h"
#include "platform/prefs_store.h"

namespace vz {

namespace {
// The order of the lists must follow the parts in HeroIdle, as list k dresses part k; the same
// holds for Win.
std::vector<PerNinjaPictures> Idle(NinjaShopAnimation& a) {
  return {{"HeroIdle0", &a.HeroIdle0}, {"HeroIdle1", &a.HeroIdle1}, {"HeroIdle2", &a.HeroIdle2},
          {"HeroIdle3", &a.HeroIdle3}};
}
std::vector<PerNinjaPictures> Win(NinjaShopAnimation& a) {
  return {{"HeroWin0", &a.HeroWin0}, {"HeroWin1", &a.HeroWin1}, {"HeroWin2", &a.HeroWin2}, {"HeroWin3", &a.HeroWin3}};
}
}  // namespace

void NinjaShopAnimation::OnShow() {
  NinjaIdleChange(ChosenNinja(engine().prefs));
}

void NinjaShopAnimation::NinjaIdleChange(int no) {
  // A number without a picture leaves both the figure and shown_ on the previous ninja, so
  // IdleAgain never asks for one that could not be put on.
  if (DressFigure(*gameObject, "HeroIdle", HeroIdle, Idle(*this), no)) shown_ = no;
}

void NinjaShopAnimation::NinjaWinChange(int no) {
  if (DressFigure(*gameObject, "HeroIdle", HeroIdle, Win(*this), no)) shown_ = no;
}

void NinjaShopAnimation::Seleclt(int no) {
  // The ninja goes on before the trigger, since this sets the shown_ that IdleAgain needs at the
  // animation's end.
  NinjaWinChange(no);
  FireTrigger(gameObject, kSelectTrigger);
}

void NinjaShopAnimation::ShownSprites(SpriteReach& reach) const {
  auto& self = const_cast<NinjaShopAnimation&>(*this);  // the lists are only read
  const PrefsStore* store = engine().prefs;
  const int no = ChosenNinja(store);
  ReachFigure(reach, HeroIdle, Idle(self), no);
  // Selecting the stored ninja puts on his win pictures, so they are counted along with the idle
  // ones.
  ReachFigure(reach, HeroIdle, Win(self), no);
}

bool NinjaShopAnimation::OnLoaded(std::string& error) {
  if (!CheckFigure("HeroIdle", HeroIdle, Idle(*this), error)) return false;
  if (!CheckFigure("HeroIdle", HeroIdle, Win(*this), error)) return false;
  // CheckFigure compares the lists within one pose only, so one list of each is compared here.
  // With 15 idle pictures and 14 win pictures, ninja 14 would have no win pose, and loading fails.
  if (HeroWin0.size() != HeroIdle0.size()) {
    error = "HeroWin0: holds " + std::to_string(HeroWin0.size()) + " pictures, HeroIdle0 " +
            std::to_string(HeroIdle0.size()) + "; give both poses for each ninja";
    return false;
  }
  return true;
}

void NinjaShopAnimation::Describe(TypeBuilder<NinjaShopAnimation>& t) {
  t.Field("HeroIdle", &NinjaShopAnimation::HeroIdle)
      .Field("HeroIdle0", &NinjaShopAnimation::HeroIdle0)
      .Field("HeroIdle1", &NinjaShopAnimation::HeroIdle1)
      .Field("HeroIdle2", &NinjaShopAnimation::HeroIdle2)
      .Field("HeroIdle3", &NinjaShopAnimation::HeroIdle3)
      .Field("HeroWin0", &NinjaShopAnimation::HeroWin0)
      .Field("HeroWin1", &NinjaShopAnimation::HeroWin1)
      .Field("HeroWin2", &NinjaShopAnimation::HeroWin2)
      .Field("HeroWin3", &NinjaShopAnimation::HeroWin3);
  t.Op("Seleclt", &NinjaShopAnimation::Seleclt)
      .Op("NinjaWinChange", &NinjaShopAnimation::NinjaWinChange)
      .Op("NinjaIdleChange", &NinjaShopAnimation::NinjaIdleChange)
      .Op("IdleAgain", &NinjaShopAnimation::IdleAgain);
}

VZ_REGISTER(NinjaShopAnimation)

}  // namespace vz
