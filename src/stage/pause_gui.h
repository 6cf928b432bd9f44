#pragma once
// The stage's pause pop-up (opened and closed by BackBtn, which freezes the
// game and the clocks while it shows): RESUME closes it, RETRY plays the
// stage again, LOBBY leaves for the lobby, and the sound switch turns the
// sound on or off as the lobby's settings do (the master volume and the
// saved "SoundCheckOn").
//
// RETRY and LOBBY take the button row away first, so the half second the
// scene change waits on game time (at scale 1 again) takes no second press;
// the clocks stay stopped until the new scene loads.
//
// Each time it is shown the switch shows the saved choice: the icon of
// sound on or off and its words.
#include <string>

#include "platform/assets.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace vz {

class PauseGUI : public Component {
  VZ_COMPONENT(PauseGUI)
 public:
  static constexpr const char* kSoundOnText = "SOUND ON";
  static constexpr const char* kSoundOffText = "SOUND OFF";

  GameObject* Buttons = nullptr;   // RESUME, RETRY, LOBBY and the switch
  Image* SoundIcon = nullptr;
  Label* SoundText = nullptr;
  SpriteRef SoundOnSprite;
  SpriteRef SoundOffSprite;

  void Retry();
  void Lobby();
  void SoundSwitch();

  void OnShow() override;
  static void Describe(TypeBuilder<PauseGUI>& t);

 private:
  void ShowSound();
  void Leave();
};

}  // namespace vz
