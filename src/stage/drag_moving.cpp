/*
 * Follows a press from frame to frame, moves the trail along with it, and on release starts
 * SlashDelay if the swipe was long enough. OnUpdate does nothing unless GM2's Available is set.
 * SlashDelay clears that flag and nothing here sets it again, so the next swipe waits for the
 * stage flow. DragCancel, also on GM2, blocks the current press until it is released.
 */
#include "stage/drag_moving.h"

#include <cmath>
#include <string>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/trace.h"
#include "stage/gm2.h"
#include "platform/object_ops.h"

namespace vz {

void DragMoving::Initialization() {
  initMousePos = {};
  _dragingTime = 0;
  _isDraging = false;
}

void DragMoving::OnStart() {
  if (TrailEffect)
    if (auto* trail = TrailEffect->GetComponent<TrailRenderer>()) trail->SortingOrder = 10;
}

void DragMoving::OnUpdate() {
  GM2* gm = scene().Single<GM2>();
  if (!gm->Available) return;
  // A frozen game (the exit pop-up) takes no swipe, and a press begun
  // under the pop-up does not become one when it closes: the slash would
  // set the time scale back to 1 behind the pop-up.
  if (engine().time.timeScale == 0) {
    Initialization();
    return;
  }
  const Input& in = engine().input;

  if (in.held && !gm->DragCancel) {
    // Only a press whose first frame is seen here counts as a drag. One already held when swipes
    // become available moves the trail, but its release measures no distance.
    if (in.down) {
      initMousePos = in.position;
      _isDraging = true;
    }
    _dragingTime += engine().time.deltaTime;
    if (TrailEffect)
      if (Camera* cam = MainCamera(scene())) {
        // Only x and y follow the pointer; the trail keeps its own depth.
        const Vec2 w = cam->ScreenToWorld(in.position, ScreenSize(engine()));
        TrailEffect->SetWorldPosition({w.x, w.y, TrailEffect->WorldPosition().z});
      }
  }
  if (_dragingTime >= kHoldCancel) {
    gm->DragCancel = true;
    initMousePos = {};
  }
  if (in.up && !gm->DragCancel) {
    _dragingTime = 0;
    if (_isDraging) {
      lastMousePos = in.position;
      // Only the horizontal part counts, in either direction: from x 300 to 180 is 120 pixels and
      // slashes, from 300 to 360 is 60 and does not.
      _distance = std::fabs(lastMousePos.x - initMousePos.x);
      _isDraging = false;
    }
    if (_distance >= kSwipePixels) {
      Trace("swipe", std::to_string(static_cast<int>(_distance)));
      StartSequence(SlashDelay());
    }
    // Cleared so that a later release without a drag cannot launch a slash from this distance.
    _distance = 0;
  } else if (in.up && gm->DragCancel) {
    initMousePos = {};
    gm->DragCancel = false;
  }
}

Seq DragMoving::SlashDelay() {
  GM2* gm = scene().Single<GM2>();
  gm->Available = false;
  Show(DragEffect, true);
  gm->Slash();
  // The sound follows the slash by 0.1 s, and the effect goes 0.5 s after that, 0.6 s in all.
  co_await Wait(0.1);
  if (TrailEffect)
    if (auto* sound = TrailEffect->GetComponent<AudioSource>()) sound->Play();
  co_await Wait(0.5);
  Show(DragEffect, false);
}

void DragMoving::Describe(TypeBuilder<DragMoving>& t) {
  t.NeedsSingle<GM2>();
  t.Field("DragEffect", &DragMoving::DragEffect)
      .Field("TrailEffect", &DragMoving::TrailEffect)
      .Field("_isDraging", &DragMoving::_isDraging)
      .Field("_dragingTime", &DragMoving::_dragingTime)
      .Field("initMousePos", &DragMoving::initMousePos)
      .Field("lastMousePos", &DragMoving::lastMousePos)
      .Field("_distance", &DragMoving::_distance);
  t.Op("Initialization", &DragMoving::Initialization);
}

VZ_REGISTER(DragMoving)

}  // namespace vz
