#pragma once
// The blinking "TAP TO SLASH !" prompt near the tap hint.
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/seq.h"
#include "platform/ui.h"

namespace vz {

class TapToSlash : public Component {
  VZ_COMPONENT(TapToSlash)
 public:
  GameObject* Finger = nullptr;
  Label* InfoTextfont = nullptr;
  std::vector<std::string> InfoText;

  // The prompt is for a player who has not found the slash yet: the first
  // stages of theme 0 show it from the start of play, any stage shows it
  // again after a failed slash, and a good slash puts it away (a finger
  // left up covers the middle enemy for the rest of the stage).
  static constexpr int kPromptStages = 2;  // theme 0's stages 1 and 2
  static bool ShownAtStart(int totalStageNo, bool infinite) {
    return !infinite && totalStageNo >= 1 && totalStageNo <= kPromptStages;
  }

  void Off();
  // Starts the blinking (bound to the scene).
  void TextingDelay();
  Seq Texting();

  void OnShow() override;

  static void Describe(TypeBuilder<TapToSlash>& t);
};

}  // namespace vz
