#pragma once
// The four numbered tutorial lines, in Korean on a Korean device and in
// English everywhere else.
#include "platform/object.h"
#include "platform/ui.h"

namespace vz {

class InGameTutorial : public Component {
  VZ_COMPONENT(InGameTutorial)
 public:
  Label* TutorialText = nullptr;
  int _langNo = 0;

  void TutorialTexting(int no);
  void OnStart() override;

  static void Describe(TypeBuilder<InGameTutorial>& t);
};

}  // namespace vz
