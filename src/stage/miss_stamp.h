#pragma once
// The stamp of a slash that missed: "MISS" over the screens, with "TOO
// EARLY" or "TOO LATE" under it when the pattern tells which, and a dull
// thud (the object's AudioSource). It shows for Stay seconds of game time,
// then hides itself.
#include <string>

#include "platform/object.h"
#include "platform/seq.h"
#include "platform/ui.h"

namespace vz {

class MissStamp : public Component {
  VZ_COMPONENT(MissStamp)
 public:
  Label* Hint = nullptr;
  float Stay = 1.0f;

  // The hint for a timing of SlashTiming's kind: -1, 1 or 0.
  static std::string HintFor(int timing);

  // Shows the stamp again from its start, with the hint for `timing`.
  void Stamp(int timing);

  void OnShow() override;

  static void Describe(TypeBuilder<MissStamp>& t);

 private:
  Seq StayDelay();
};

}  // namespace vz
