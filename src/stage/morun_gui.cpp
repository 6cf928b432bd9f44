/*
 * Each time the banner is shown, it writes the name of the hero's last judgement and fires one of
 * two entrance triggers, so the hero's JudgeNo and IsVorazAvivo must be set beforehand.
 */
#include "stage/morun_gui.h"

#include "stage/hero2.h"
#include "platform/object_ops.h"

namespace vz {

void MorunGUI::OnShow() {
  Hero2* hero = scene().Single<Hero2>();
  if (!hero) return;
  if (JudgeText && hero->JudgeNo >= 0 && hero->JudgeNo < static_cast<int>(JudgeName.size()))
    JudgeText->Text = JudgeName[hero->JudgeNo];
  // The flag is read without being cleared, unlike in TakeVorazAvivo.
  if (hero->IsVorazAvivo) {
    FireTrigger(gameObject, "Varko");
    Show(Fade, true);
  } else {
    FireTrigger(gameObject, "Normal");
  }
}

void MorunGUI::Idle() { FireTrigger(gameObject, "Idle"); }
void MorunGUI::FadeOff() { Show(Fade, false); }

void MorunGUI::Describe(TypeBuilder<MorunGUI>& t) {
  t.Field("JudgeText", &MorunGUI::JudgeText).Field("JudgeName", &MorunGUI::JudgeName).Field("Fade", &MorunGUI::Fade);
  t.Op("Idle", &MorunGUI::Idle).Op("FadeOff", &MorunGUI::FadeOff);
}

VZ_REGISTER(MorunGUI)

}  // namespace vz
