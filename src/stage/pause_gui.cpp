/*
 * Handles the pause pop-up's retry, lobby and sound buttons, hiding the button row before it asks
 * the scene-change link to move on.
 */
#include "stage/pause_gui.h"

#include "links/scene_links.h"
#include "platform/engine.h"
#include "platform/object_ops.h"
#include "profile/sound_choice.h"

namespace vz {

void PauseGUI::OnShow() {
  // Leave may have hidden the row earlier, so without this the pop-up could open with no buttons.
  Show(Buttons, true);
  ShowSound();
}

void PauseGUI::ShowSound() {
  const bool on = SavedSoundOn(engine());
  SoundIcon->Sprite = on ? SoundOnSprite : SoundOffSprite;
  SoundText->Text = on ? kSoundOnText : kSoundOffText;
}

// The switch flips the saved choice and then redraws from it, so there is no second copy of the
// state to keep in step.
void PauseGUI::SoundSwitch() {
  ChooseSound(engine(), !SavedSoundOn(engine()));
  ShowSound();
}

void PauseGUI::Leave() { Show(Buttons, false); }

void PauseGUI::Retry() {
  Leave();
  Link<SceneChangeLink>(scene()).Restart();
}

void PauseGUI::Lobby() {
  Leave();
  Link<SceneChangeLink>(scene()).Goto("MainLobby2");
}

void PauseGUI::Describe(TypeBuilder<PauseGUI>& t) {
  t.Needs<SceneChangeLink>();
  t.Field("Buttons", &PauseGUI::Buttons).Required()
      .Field("SoundIcon", &PauseGUI::SoundIcon).Required()
      .Field("SoundText", &PauseGUI::SoundText).Required()
      .Field("SoundOnSprite", &PauseGUI::SoundOnSprite)
      .Field("SoundOffSprite", &PauseGUI::SoundOffSprite);
  t.Op("Retry", &PauseGUI::Retry).Op("Lobby", &PauseGUI::Lobby).Op("SoundSwitch", &PauseGUI::SoundSwitch);
}

VZ_REGISTER(PauseGUI)

}  // namespace vz
