/*
 * One timeline event, BoxAppear, swaps the animation's object for the box itself.
 */
#include "world/gold_box_event.h"

#include "platform/audio.h"
#include "platform/log.h"

namespace vz {

void GoldBoxEvent::BoxAppear() {
  if (GoldBox && !GoldBox->destroyed()) {
    // Without a GoldBoxP the box keeps its current parent and is still shown.
    if (GoldBoxP) GoldBox->SetParent(GoldBoxP);
    GoldBox->SetActive(true);
  } else {
    // A missing box is only logged; the music and the hiding below still happen.
    LogError("GoldBoxEvent on \"" + gameObject->Path() + "\": no GoldBox to show");
  }
  if (SceneNo == 0 && MainBGM) MainBGM->Play();
  gameObject->SetActive(false);
}

void GoldBoxEvent::Describe(TypeBuilder<GoldBoxEvent>& t) {
  t.Field("GoldBox", &GoldBoxEvent::GoldBox)
      .Field("GoldBoxP", &GoldBoxEvent::GoldBoxP)
      .Field("MainBGM", &GoldBoxEvent::MainBGM)
      .Field("SceneNo", &GoldBoxEvent::SceneNo);
  t.Op("BoxAppear", &GoldBoxEvent::BoxAppear);
}

VZ_REGISTER(GoldBoxEvent)

}  // namespace vz
