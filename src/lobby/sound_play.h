#pragma once
// Plays its Sound once when asked: a button's or an animation event's
// binding in the scene.
#include <string>

#include "platform/object.h"

namespace vz {

class AudioSource;

class SoundPlay : public Component {
  VZ_COMPONENT(SoundPlay)
 public:
  AudioSource* Sound = nullptr;

  void Play();

  bool OnLoaded(std::string& error) override;
  static void Describe(TypeBuilder<SoundPlay>& t);
};

}  // namespace vz
