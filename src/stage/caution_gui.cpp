/*
 * Starts one of two sequences each time the object is shown, chosen by the saved setting at that
 * moment. Both write to the same image and end on colour 0. They also take about as long: the
 * flash's waits add up to 0.1 + 0.19 = 0.29 s, against 0.3 s for the fade.
 */
#include "stage/caution_gui.h"

#include <algorithm>
#include <string>

#include "platform/engine.h"
#include "platform/prefs_store.h"
#include "platform/trace.h"
#include "profile/save_keys.h"

namespace vz {

bool CautionGUI::ReduceFlash() const {
  const Engine& e = engine();
  return ReadKey(e.prefs, keys::ReduceFlash) != 0;
}

Color CautionGUI::FadeColorAt(const Color& last, float t) {
  // Half way, at 0.15 s, a colour with alpha 0.6 is shown at 0.3.
  Color c = last;
  c.a = last.a * std::clamp(t / kReducedFadeSeconds, 0.0f, 1.0f);
  return c;
}

void CautionGUI::SetColor(int index) {
  if (CautionFade && index >= 0 && index < static_cast<int>(CautionColor.size()))
    CautionFade->Color = CautionColor[index];
}

void CautionGUI::OnShow() {
  Trace("popup", gameObject->name);
  StartSequence(ReduceFlash() ? Fade() : Flash());
}

Seq CautionGUI::Flash() {
  co_await Wait(kFlashLead);
  for (const FlashStep& s : kFlashSteps) {
    SetColor(s.index);
    co_await Wait(s.seconds);
  }
  SetColor(kFlashLast);
}

Seq CautionGUI::Fade() {
  if (!CautionFade || CautionColor.empty()) co_return;
  const Color last = CautionColor[kFlashLast];
  float t = 0;
  CautionFade->Color = FadeColorAt(last, t);
  // The last step usually runs past the end; the clamp in FadeColorAt makes it land exactly on the
  // full alpha.
  while (t < kReducedFadeSeconds) {
    co_await NextFrame();
    t += engine().time.deltaTime;
    if (CautionFade) CautionFade->Color = FadeColorAt(last, t);
  }
}

void CautionGUI::Describe(TypeBuilder<CautionGUI>& t) {
  t.Field("CautionFade", &CautionGUI::CautionFade).Required().Field("CautionColor", &CautionGUI::CautionColor).Length(3);
}

VZ_REGISTER(CautionGUI)

}  // namespace vz
