#pragma once
// The blinking "TAP TO SLASH !" prompt near the tap hint.
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/seq.h"
#include "platform/ui.h"

namespace vz {

class TapToSlash : public Component {
  VZ_COMPONENT(TapToSlash)
 public:
  GameObject* Finger = nullptr;
  Label* InfoTextfont = nullptr;
  std::vector<std::string> InfoText;

  void Off();
  // Starts the blinking (bound to the scene).
  void TextingDelay();
  Seq Texting();

  void OnShow() override;

  static void Describe(TypeBuilder<TapToSlash>& t);
};

}  // namespace vz
