#pragma once
// The judgement banner: names the last judgement and plays the super
// slash's or the normal entrance.
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/ui.h"

namespace vz {

class MorunGUI : public Component {
  VZ_COMPONENT(MorunGUI)
 public:
  Label* JudgeText = nullptr;
  std::vector<std::string> JudgeName;  // by the hero's JudgeNo
  GameObject* Fade = nullptr;

  // Bound to the banner's animation events.
  void Idle();
  void FadeOff();

  void OnShow() override;

  static void Describe(TypeBuilder<MorunGUI>& t);
};

}  // namespace vz
