/*
 * Picks one of two fixed sets of four lines by the device language and writes the requested one
 * into a label, with English for any language but Korean.
 */
#include "stage/in_game_tutorial.h"

#include "platform/engine.h"

namespace vz {

namespace {
constexpr const char* kKorean[4] = {
    "1. 족자는 다양한 방식으로 움직입니다.",
    "2. 족자가 하나로 모이는 타이밍이 있습니다.",
    "3. 그때를 노려 스와이프를 하세요.",
    "4. 최고 기록에 도전하세요.",
};
constexpr const char* kEnglish[4] = {
    "1. THE FOLDING SCREENS MOVE IN VARIOUS PATTERNS.",
    "2. WHEN THE FOLDING SCREENS IS STRAIGHT,",
    "3. JUST SWIPE! IT IS THE VARKO!",
    "4. CHALLENGE YOUR BEST!",
};
}  // namespace

void InGameTutorial::OnCreate() { _langNo = engine().systemLanguage; }
void InGameTutorial::OnStart() { _langNo = engine().systemLanguage; }

void InGameTutorial::TutorialTexting(int no) {
  // Index 3 gives the last line; 4, a negative index or an unset label leaves the text as it was,
  // so neither array is read out of range.
  if (!TutorialText || no < 0 || no > 3) return;
  TutorialText->Text = _langNo == kLanguageKorean ? kKorean[no] : kEnglish[no];
}

void InGameTutorial::Describe(TypeBuilder<InGameTutorial>& t) {
  t.Field("TutorialText", &InGameTutorial::TutorialText).Field("_langNo", &InGameTutorial::_langNo);
  t.Op("TutorialTexting", &InGameTutorial::TutorialTexting);
}

VZ_REGISTER(InGameTutorial)

}  // namespace vz
