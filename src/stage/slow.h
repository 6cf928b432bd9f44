#pragma once
// The slow-motion item: ten uses per stage, each slowing the game and the
// hero's clock for one unit of game time or until the next slash.
#include "platform/object.h"
#include "platform/ui.h"

namespace vz {

class Slow : public Component {
  VZ_COMPONENT(Slow)
 public:
  GameObject* SlowGUI = nullptr;
  Bar* SlowSlider = nullptr;
  Button* SlowButton = nullptr;
  Label* SlowItemCountText = nullptr;
  int SlowCount = 0;
  float MaxSlowPoint = 0;
  float SlowPoint = 0;
  bool isSlowstart = false;

  static constexpr int kUsesPerStage = 10;
  static constexpr float kSlowScale = 0.3f;

  void SlowStart();
  void OnStart() override;
  void OnUpdate() override;

  static void Describe(TypeBuilder<Slow>& t);

 private:
  void Reset();
  void ShowCount();
};

}  // namespace vz
