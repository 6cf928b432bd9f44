/*
 * Turns the saved sound flag into the engine's master volume and back, with the volume set even
 * when there is no store to keep the choice.
 */
#include "profile/sound_choice.h"

#include <string>

#include "platform/engine.h"
#include "platform/prefs_store.h"
#include "platform/trace.h"
#include "profile/save_keys.h"

namespace vz {

bool SavedSoundOn(const Engine& engine) { return ReadKey(engine.prefs, keys::SoundCheckOn) == 0; }

void ApplySavedSound(Engine& engine) { engine.masterVolume = SavedSoundOn(engine) ? 1.0f : 0.0f; }

// Choosing off sets volume 0 and writes 1, which SavedSoundOn later reads as off.
void ChooseSound(Engine& engine, bool on) {
  engine.masterVolume = on ? 1.0f : 0.0f;
  const int value = on ? 0 : 1;
  WriteKey(engine.prefs, keys::SoundCheckOn, value);
  Trace("setting", std::string(keys::SoundCheckOn.Text()) + " " + std::to_string(value));
}

}  // namespace vz
