#include "profile/sound_choice.h"

#include <string>

#include "platform/engine.h"
#include "platform/prefs_store.h"
#include "platform/trace.h"

namespace vz {

bool SavedSoundOn(const Engine& engine) { return !engine.prefs || engine.prefs->GetInt(kSoundKey) == 0; }

void ApplySavedSound(Engine& engine) { engine.masterVolume = SavedSoundOn(engine) ? 1.0f : 0.0f; }

void ChooseSound(Engine& engine, bool on) {
  engine.masterVolume = on ? 1.0f : 0.0f;
  const int value = on ? 0 : 1;
  if (engine.prefs) engine.prefs->SetInt(kSoundKey, value);
  Trace("setting", std::string(kSoundKey) + " " + std::to_string(value));
}

}  // namespace vz
