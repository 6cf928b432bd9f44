/*
 * Fills the info label when shown, hides the finger on request and blinks a prompt on the label of
 * its own object.
 */
#include "stage/tap_to_slash.h"

#include "platform/object_ops.h"

namespace vz {

void TapToSlash::OnShow() {
  if (InfoTextfont && !InfoText.empty()) InfoTextfont->Text = InfoText[0];
}

void TapToSlash::Off() { Show(Finger, false); }

void TapToSlash::TextingDelay() { StartSequence(Texting()); }

Seq TapToSlash::Texting() {
  Label* own = gameObject->GetComponent<Label>();
  auto set = [&](const char* s) {
    if (own) own->Text = s;
  };
  // The loop has no end of its own. One cycle takes 7.5 seconds: three half-second prompts,
  // starting at 0, 1 and 2 seconds, then 5 seconds of blank text.
  for (;;) {
    set("TAP TO SLASH !");
    co_await Wait(0.5);
    set("");
    co_await Wait(0.5);
    set("PUSH TO SLASH !");
    co_await Wait(0.5);
    set("");
    co_await Wait(0.5);
    set("PUSH TO SLASH !");
    co_await Wait(0.5);
    set("");
    co_await Wait(5);
  }
}

void TapToSlash::Describe(TypeBuilder<TapToSlash>& t) {
  t.Field("Finger", &TapToSlash::Finger)
      .Field("InfoTextfont", &TapToSlash::InfoTextfont)
      .Field("InfoText", &TapToSlash::InfoText);
  t.Op("Off", &TapToSlash::Off).Op("TextingDelay", &TapToSlash::TextingDelay);
}

VZ_REGISTER(TapToSlash)

}  // namespace vz
