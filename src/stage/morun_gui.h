#pragma once
// The judgement banner: names the last judgement and plays the super
// slash's or the normal entrance. The streak's count rides beside the
// name on a dark badge that grows with the streak, and each judgement
// chimes a step higher than the one before, up to the last of
// StreakSound.
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace vz {

class MorunGUI : public Component {
  VZ_COMPONENT(MorunGUI)
 public:
  Label* JudgeText = nullptr;
  std::vector<std::string> JudgeName;  // by the hero's JudgeNo
  GameObject* Fade = nullptr;
  GameObject* ComboBadge = nullptr;
  // The count's outline: dark copies a few pixels round ComboText, which
  // take its text every frame (the stage flow writes only the count).
  Label* ComboText = nullptr;
  std::vector<Label*> ComboOutline;
  std::vector<ClipRef> StreakSound;  // one a step of the streak, rising

  // The badge's scale for a streak of `combo` good slashes.
  static float BadgeScale(int combo);
  // Which of `steps` chimes a streak of `combo` plays (0-based); the
  // super slash always plays the top one.
  static int StreakStep(int combo, int steps, bool superSlash);

  // Bound to the banner's animation events.
  void Idle();
  void FadeOff();

  void OnShow() override;
  void OnLateUpdate() override;

  static void Describe(TypeBuilder<MorunGUI>& t);
};

}  // namespace vz
