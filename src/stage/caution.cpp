/*
 * Chooses the storage notice by language number and puts it into the label once, at start; without
 * a label it only logs the object's path.
 */
#include "stage/caution.h"

#include <string>

#include "platform/engine.h"
#include "platform/log.h"

namespace vz {

// The returned view points at a string literal, which lives as long as the program, so a caller
// may keep it.
std::string_view Caution::TextFor(int systemLanguage) {
  switch (systemLanguage) {
    case kLanguageJapanese:
      return "このゲームは、どんなデータもサーバーに保管しません。\n"
             "削除したときにすべてのデータが消えますから、一生所蔵すればいいです";
    case kLanguageKorean:
      return "이 게임은 어떠한 데이터도 서버에 저장하지 않습니다.\n"
             "게임 삭제 시 저장된 데이터도 함께 삭제되오니 주의 바랍니다.";
    default:
      return "This app does not save data to server.\n"
             "When you delete the app, all data will be deleted.\n"
             "We'd recommend you to keep it forever.";
  }
}

void Caution::OnStart() {
  if (!CautionText) {
    LogError("Caution: no CautionText label on \"" + gameObject->Path() + "\"");
    return;
  }
  CautionText->Text = std::string(TextFor(engine().systemLanguage));
}

void Caution::Describe(TypeBuilder<Caution>& t) { t.Field("CautionText", &Caution::CautionText); }

VZ_REGISTER(Caution)

}  // namespace vz
