#pragma once
// The buttons of the play scene's end panels: play the stage again, or go on
// to the next one. They stand where the lobby's result screens will lead, so
// that a stage can be played one after another from the play scene alone.
#include "platform/object.h"

namespace vz {

class StageAgain : public Component {
  VZ_COMPONENT(StageAgain)
 public:
  // Reloads the play scene on the same stage.
  void PlayAgain();
  // Moves the saved "StageNo" on by one within the theme (stages 1..20;
  // the infinite mode and the last stage replay) and reloads the play scene.
  void NextStage();
  // Shown with its end panel: the profile saves what the stage counted
  // since the gold counter last saved it (kills of the last run through,
  // the best combo), as the result screens do when they pay out.
  void OnShow() override;

  static void Describe(TypeBuilder<StageAgain>& t) {
    t.Op("PlayAgain", &StageAgain::PlayAgain).Op("NextStage", &StageAgain::NextStage);
  }
};

// The stage "NextStage" leads to from `stageNo`.
int NextStageNo(int stageNo);

}  // namespace vz
