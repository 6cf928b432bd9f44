#pragma once
// The play scene's stage caption ("Stage1 - 7", or "CHALLENGE!" in the
// infinite mode), written once into the Label on the same object from the
// stage the lobby saved.
#include <string>

#include "platform/object.h"
#include "platform/ui.h"

namespace vz {

// themeNo is the theme number + 1, as the caption shows it.
std::string StageCaption(int themeNo, int stageNo);

class StageNoCheck : public Component {
  VZ_COMPONENT(StageNoCheck)
 public:
  int _stageNo = 0;
  int _themeNo = 0;

  void OnCreate() override;
  bool OnLoaded(std::string& error) override;

  static void Describe(TypeBuilder<StageNoCheck>& t) {
    t.Field("_stageNo", &StageNoCheck::_stageNo).Field("_themeNo", &StageNoCheck::_themeNo);
  }
};

}  // namespace vz
