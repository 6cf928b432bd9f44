#pragma once
// The round label: "ROUND " + the profile's CurrentGameRoundNo each time it
// is shown.
#include "platform/object.h"

namespace vz {

class Label;

class NextBattleGUI : public Component {
  VZ_COMPONENT(NextBattleGUI)
 public:
  Label* RoundNameText = nullptr;
  void OnShow() override;
  static void Describe(TypeBuilder<NextBattleGUI>& t);
};

}  // namespace vz
