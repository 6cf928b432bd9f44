#pragma once
// One entry of the stage list: a stage of the theme being listed (1 to 20)
// or its boss (21). Each time it is shown it reads the theme's saved flags
// and stars from the profile and opens, closes or keeps itself as
// StageEntryFor (lobby_rules.h) decides; pressing it asks the lobby for the
// tutorial, the boss or the stage (StageExitFor).
//
// The boss entry shows its star notice only while the theme is short of
// stars, and its cleared mark only once the theme's boss is beaten, so the
// one list can show each theme in turn.
//
// The entry's button is the Button on its own object.
#include <string>
#include <vector>

#include "platform/object.h"

namespace vz {

class Button;

class StageItem : public Component {
  VZ_COMPONENT(StageItem)
 public:
  static constexpr int kStars = 3;

  int StageNo = 1;
  bool IsMuhan = false;
  std::vector<GameObject*> Star = std::vector<GameObject*>(kStars, nullptr);
  GameObject* OpenInfo = nullptr;
  GameObject* Lock = nullptr;
  GameObject* StarLimit = nullptr;
  GameObject* Done = nullptr;
  int _totalStageNo = 0;
  int StarCount = 0;

  void SelectStage();

  void OnShow() override;
  bool OnLoaded(std::string& error) override;

  static void Describe(TypeBuilder<StageItem>& t);

 private:
  void SetPressable(bool on);
};

}  // namespace vz
