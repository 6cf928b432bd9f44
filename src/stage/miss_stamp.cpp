#include "stage/miss_stamp.h"

#include "platform/audio.h"
#include "platform/object_ops.h"

namespace vz {

std::string MissStamp::HintFor(int timing) {
  if (timing < 0) return "TOO EARLY";
  if (timing > 0) return "TOO LATE";
  return "";
}

void MissStamp::Stamp(int timing) {
  // Shown afresh, so its entrance and its stay start over.
  Show(gameObject, false);
  Show(gameObject, true);
  if (Hint) Hint->Text = HintFor(timing);
  if (Hint) Show(Hint->gameObject, timing != 0);
}

void MissStamp::OnShow() {
  if (auto* sound = gameObject->GetComponent<AudioSource>()) sound->Play();
  StartSequence(StayDelay());
}

Seq MissStamp::StayDelay() {
  co_await Wait(Stay);
  Show(gameObject, false);
}

void MissStamp::Describe(TypeBuilder<MissStamp>& t) {
  t.Field("Hint", &MissStamp::Hint).Field("Stay", &MissStamp::Stay).Above(0);
  t.Op("Stamp", &MissStamp::Stamp);
}

VZ_REGISTER(MissStamp)

}  // namespace vz
