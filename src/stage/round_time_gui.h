#pragma once
// The round timer of a themed stage: the seconds allowed for the mission,
// the stars they are worth so far, and the end of the stage when they run out.
#include <vector>

#include "platform/object.h"
#include "platform/seq.h"
#include "platform/ui.h"

namespace vz {

class RoundTimeGUI : public Component {
  VZ_COMPONENT(RoundTimeGUI)
 public:
  Label* RoundTimeText = nullptr;
  float _roundTime = 0;
  std::vector<GameObject*> StarOn;  // 3

  void OnStart() override;
  void OnUpdate() override;

  static void Describe(TypeBuilder<RoundTimeGUI>& t);

 private:
  Seq StartDelay();
  void ShowTime();
  bool running_ = false;  // the row was read and the stage is not the infinite mode
};

}  // namespace vz
