#pragma once
// The red flash over the play scene when the hero is hit or dies. Each time
// the object is shown the full-screen image runs through the three colours
// of CautionColor, a change every 10 to 20 ms (kFlashSteps), and ends on
// colour 0; the hero hides the object again (after a hit, on a continue).
//
// That is far above the three flashes a second that photosensitivity
// guidance allows, so the saved choice "ReduceFlash" (int, 0 by default)
// replaces the whole run with one fade of kReducedFadeSeconds from clear to
// colour 0: the same warning, and the same colour held at its end.
#include <vector>

#include "platform/object.h"
#include "platform/seq.h"
#include "platform/ui.h"

namespace vz {

class CautionGUI : public Component {
  VZ_COMPONENT(CautionGUI)
 public:
  Image* CautionFade = nullptr;
  std::vector<Color> CautionColor;  // 3, set in the scene

  // One step of the flash: show colour `index`, then wait `seconds`.
  struct FlashStep {
    int index;
    double seconds;
  };
  static constexpr double kFlashLead = 0.1;  // before the first colour
  static constexpr FlashStep kFlashSteps[] = {
      {0, 0.01}, {1, 0.01}, {2, 0.01}, {0, 0.02}, {1, 0.02}, {2, 0.01}, {0, 0.01},
      {1, 0.02}, {1, 0.02}, {2, 0.01}, {0, 0.01}, {1, 0.02}, {2, 0.02},
  };
  static constexpr int kFlashLast = 0;  // the colour the flash ends on
  static constexpr float kReducedFadeSeconds = 0.3f;

  // The saved choice.
  bool ReduceFlash() const;
  // The reduced flash's colour `t` seconds after the object was shown:
  // colour 0 with its alpha raised from 0 over kReducedFadeSeconds.
  static Color FadeColorAt(const Color& last, float t);

  void OnShow() override;

  static void Describe(TypeBuilder<CautionGUI>& t);

 private:
  Seq Flash();
  Seq Fade();
  void SetColor(int index);
};

}  // namespace vz
