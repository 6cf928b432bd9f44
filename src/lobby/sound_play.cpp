/*
 * Passes a scene binding's request on to the bound audio source, and fails loading if that source
 * loops, since nothing here would stop it.
 */
#include "lobby/sound_play.h"

#include "platform/audio.h"

namespace vz {

void SoundPlay::Play() {
  if (Sound) Sound->Play();
}

bool SoundPlay::OnLoaded(std::string& error) {
  if (Sound->Loop) error = "Sound: the audio source on \"" + Sound->gameObject->Path() + "\" loops; it must play once";
  return error.empty();
}

void SoundPlay::Describe(TypeBuilder<SoundPlay>& t) {
  t.Field("Sound", &SoundPlay::Sound).Required();
  t.Op("Play", &SoundPlay::Play);
}

VZ_REGISTER(SoundPlay)

}  // namespace vz
