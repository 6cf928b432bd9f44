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
  // The language is read as the object is created: the pages' animation
  // asks for line 0 in the very frame the box first shows, before the
  // component's first-frame start would have run.
  void OnCreate() override;
  void OnStart() override;

  static void Describe(TypeBuilder<InGameTutorial>& t);
};

}  // namespace vz
