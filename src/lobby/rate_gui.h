#pragma once
// The rating pop-up, shown once by the lobby. Each time it is shown it reads
// the device's language into _langNo and words its question by it: Korean
// on a Korean device, English on any other. "RATE NOW" (Link) opens the
// game's store page, a setting of the build (VZ_STORE_URL), through the
// platform's link opener; "LATER" (CloseRateGUIPopUp) hides the pop-up.
// Neither button writes the save: the lobby stored "RateCount" when it
// showed the pop-up. Traces "popup RateGUI" when shown.
#include <string>

#include "platform/object.h"

namespace vz {

class Label;

class RateGUI : public Component {
  VZ_COMPONENT(RateGUI)
 public:
  static constexpr const char* kKoreanText = "게임 재미 있으셨어요? \n게임 리뷰 부탁 드립니다.";
  static constexpr const char* kEnglishText = "WOULD YOU MIND GIVING US SOME FEEDBACK?";
  // The question for a system language number (kLanguage*, engine.h).
  static const char* TextFor(int languageNo);

  GameObject* RateGUIPopUp = nullptr;
  Label* RateInfoText = nullptr;

  void Link();
  void CloseRateGUIPopUp();
  int langNo() const { return _langNo; }

  void OnShow() override;
  static void Describe(TypeBuilder<RateGUI>& t);

 private:
  int _langNo = 0;
};

}  // namespace vz
