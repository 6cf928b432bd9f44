#pragma once
// The stage list pop-up of the theme the profile names. Shown, it titles
// the lobby "AREA " + (theme + 1), shows the theme's star total and hides
// the lobby's option button (its entries refresh themselves, StageItem);
// hidden, by its back button or otherwise, it gives the lobby back its
// title "CHOOSE YOUR DESTINY" and option button and restores the theme map.
// Its back button also forgets the list between visits
// ("OpenMissionListGUI" 0), so the next entry greets with the theme map.
#include <string>

#include "platform/object.h"

namespace vz {

class Label;

class MissionListGUI : public Component {
  VZ_COMPONENT(MissionListGUI)
 public:
  static constexpr const char* kLobbyTitle = "CHOOSE YOUR DESTINY";

  Label* MainTitleText = nullptr;
  Label* StarCountText = nullptr;
  GameObject* OptionButton = nullptr;

  void BackBtn();

  void OnShow() override;
  void OnHide() override;

  static void Describe(TypeBuilder<MissionListGUI>& t);
};

}  // namespace vz
