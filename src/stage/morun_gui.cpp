/*
 * Dresses the judgement banner each time it is shown, from the combo in VarkoDataCheck and the
 * judgement and super-slash flag in Hero2. Those values must be set before the banner appears,
 * because OnShow reads them once; only the outline labels keep following their source afterwards.
 */
#include "stage/morun_gui.h"

#include <algorithm>

#include "platform/audio.h"
#include "profile/varko_data_check.h"
#include "stage/hero2.h"
#include "platform/object_ops.h"

namespace vz {

// Combos of 0 and 1 give 1.0, 4 gives 1.3, and 7 or more stays at 1.6.
float MorunGUI::BadgeScale(int combo) { return 1.0f + 0.1f * static_cast<float>(std::clamp(combo - 1, 0, 6)); }

// With 5 chimes, a combo of 3 plays index 2 and a combo of 9 plays index 4; -1 means there is none
// to play.
int MorunGUI::StreakStep(int combo, int steps, bool superSlash) {
  if (steps <= 0) return -1;
  if (superSlash) return steps - 1;
  return std::clamp(combo - 1, 0, steps - 1);
}

void MorunGUI::OnShow() {
  Hero2* hero = scene().Single<Hero2>();
  const auto* p = scene().Single<VarkoDataCheck>();
  const int combo = p ? p->CurrentMorunCombo : 1;
  if (ComboBadge) {
    const float s = BadgeScale(combo);
    ComboBadge->localScale = {s, s, 1};
  }
  const int step = StreakStep(combo, static_cast<int>(StreakSound.size()), hero->IsVorazAvivo);
  if (auto* a = gameObject->GetComponent<AudioSource>(); a && step >= 0) a->PlayOneShot(StreakSound[step]);
  if (JudgeText && hero->JudgeNo >= 0 && hero->JudgeNo < static_cast<int>(JudgeName.size()))
    JudgeText->Text = JudgeName[hero->JudgeNo];
  // The flag is only read here, not cleared as TakeVorazAvivo would do, so it stays set for its
  // other readers.
  if (hero->IsVorazAvivo) {
    FireTrigger(gameObject, "Varko");
    Show(Fade, true);
  } else {
    FireTrigger(gameObject, "Normal");
  }
}

void MorunGUI::OnLateUpdate() {
  if (!ComboText) return;
  for (Label* l : ComboOutline)
    if (l && l->Text != ComboText->Text) l->Text = ComboText->Text;
}

void MorunGUI::Idle() { FireTrigger(gameObject, "Idle"); }
void MorunGUI::FadeOff() { Show(Fade, false); }

void MorunGUI::Describe(TypeBuilder<MorunGUI>& t) {
  t.NeedsSingle<VarkoDataCheck>();
  t.NeedsSingle<Hero2>();
  t.Field("JudgeText", &MorunGUI::JudgeText)
      .Field("JudgeName", &MorunGUI::JudgeName)
      .Field("Fade", &MorunGUI::Fade)
      .Field("ComboBadge", &MorunGUI::ComboBadge)
      .Field("ComboText", &MorunGUI::ComboText)
      .Field("ComboOutline", &MorunGUI::ComboOutline)
      .Field("StreakSound", &MorunGUI::StreakSound);
  t.Op("Idle", &MorunGUI::Idle).Op("FadeOff", &MorunGUI::FadeOff);
}

VZ_REGISTER(MorunGUI)

}  // namespace vz
