#pragma once
// The gold-box reward animation's moment of appearance: a timeline event
// moves the box under its new parent, shows it, starts the lobby's music
// when the box is shown in the lobby, and hides the animation's own object.
#include "platform/object.h"

namespace vz {

class AudioSource;

class GoldBoxEvent : public Component {
  VZ_COMPONENT(GoldBoxEvent)
 public:
  GameObject* GoldBox = nullptr;
  GameObject* GoldBoxP = nullptr;
  AudioSource* MainBGM = nullptr;
  int SceneNo = 0;

  // Bound to the animation's timeline.
  void BoxAppear();

  static void Describe(TypeBuilder<GoldBoxEvent>& t);
};

}  // namespace vz
