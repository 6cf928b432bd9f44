#pragma once
// The sharing panel of the result screen: each time it is shown it writes
// the player's class title and the theme's infinite record on itself, takes
// a picture of the whole screen with the panel on it, stretched to 800 x 480,
// hands it to the share sheet with the caption "VORAZAVIVO" and the message
// "SHARE MY BEST", shows a cover for a while and closes itself. All waits
// are in game time.
#include <string>

#include "platform/object.h"
#include "platform/seq.h"
#include "platform/ui.h"

namespace vz {

class ScreenShare : public Component {
  VZ_COMPONENT(ScreenShare)
 public:
  static constexpr int kWidth = 800;
  static constexpr int kHeight = 480;
  static constexpr const char* kCaption = "VORAZAVIVO";
  static constexpr const char* kMessage = "SHARE MY BEST";

  GameObject* ShareLoadingGUI = nullptr;
  Label* ClassNameText = nullptr;
  Label* BestScoreText = nullptr;

  void OnShow() override;
  void CloseGUI();
  Seq ShareDelay();

  static void Describe(TypeBuilder<ScreenShare>& t);
};

// The class title shown with theme `theme`'s record; "" for a theme that
// has none (the labels keep their scene text).
std::string ClassTitle(int theme);

}  // namespace vz
