#pragma once
// The player's sound choice, saved under "SoundCheckOn" with the sense
// inverted (0, or missing: sound on; anything else: off, and 1 is what is
// written). It is the master volume, 1 or 0, for the rest of the run, from
// whichever screen applies it first: the title at every start, the lobby's
// settings, the stage's pause pop-up.
namespace vz {

class Engine;

// Whether the save says the sound is on.
bool SavedSoundOn(const Engine& engine);
// Sets the master volume from the saved choice, writing nothing.
void ApplySavedSound(Engine& engine);
// Sets the master volume and stores the choice ("setting SoundCheckOn N").
void ChooseSound(Engine& engine, bool on);

}  // namespace vz
