#pragma once
// The swipe that launches the slash: a horizontal swipe of at least 100
// screen pixels, anywhere, while the stage flow accepts one.
#include "platform/object.h"
#include "platform/seq.h"

namespace vz {

class DragMoving : public Component {
  VZ_COMPONENT(DragMoving)
 public:
  GameObject* DragEffect = nullptr;
  GameObject* TrailEffect = nullptr;
  bool _isDraging = false;
  float _dragingTime = 0;
  Vec2 initMousePos{};
  Vec2 lastMousePos{};
  float _distance = 0;

  // Raw screen pixels, independent of screen density.
  static constexpr float kSwipePixels = 100;
  // A press held this long (game seconds) is ignored.
  static constexpr float kHoldCancel = 60;

  void Initialization();
  Seq SlashDelay();

  void OnStart() override;
  void OnUpdate() override;

  static void Describe(TypeBuilder<DragMoving>& t);
};

}  // namespace vz
