/*
 * Words the rating pop-up as it is shown and handles its two buttons; opening the store page
 * leaves the pop-up up, since only CloseRateGUIPopUp hides it.
 */
#include "lobby/rate_gui.h"

#include "platform/engine.h"
#include "platform/object_ops.h"
#include "platform/trace.h"
#include "platform/ui.h"
#include "services/build_settings.h"

namespace vz {

const char* RateGUI::TextFor(int languageNo) { return languageNo == kLanguageKorean ? kKoreanText : kEnglishText; }

void RateGUI::OnShow() {
  Trace("popup", "RateGUI");
  // Until the first showing _langNo is 0, so langNo() says nothing about the device before then.
  _langNo = engine().systemLanguage;
  if (RateInfoText) RateInfoText->Text = TextFor(_langNo);
}

void RateGUI::Link() { engine().services.openUrl->Open(build::kStoreUrl); }

void RateGUI::CloseRateGUIPopUp() { Show(RateGUIPopUp, false); }

void RateGUI::Describe(TypeBuilder<RateGUI>& t) {
  t.Field("RateGUIPopUp", &RateGUI::RateGUIPopUp).Required().Field("RateInfoText", &RateGUI::RateInfoText).Required();
  t.Op("Link", &RateGUI::Link).Op("CloseRateGUIPopUp", &RateGUI::CloseRateGUIPopUp);
}

VZ_REGISTER(RateGUI)

}  // namespace vz
