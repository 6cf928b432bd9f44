#pragma once
// The storage notice: a label telling the player, in the device's
// language, that nothing is kept on a server and that deleting the app
// deletes the progress. Set once, before the first frame.
#include <string_view>

#include "platform/object.h"
#include "platform/ui.h"

namespace vz {

class Caution : public Component {
  VZ_COMPONENT(Caution)
 public:
  Label* CautionText = nullptr;

  // The notice for a system language number (kLanguage*, engine.h):
  // Japanese, Korean, and English for every other language.
  static std::string_view TextFor(int systemLanguage);

  void OnStart() override;

  static void Describe(TypeBuilder<Caution>& t);
};

}  // namespace vz
