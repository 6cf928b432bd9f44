/*
 * Carries Target's position from canvas to screen pixels to world, and puts the object there.
 * Place looks up the canvas, the main camera and the screen size afresh on each call, so a change
 * in one of them shows at the next call.
 */
#include "stage/canvas_pin.h"

#include "platform/engine.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace vz {

Vec2 CanvasPin::WorldUnder(const Camera& camera, const Canvas& canvas, Vec2 at, Vec2 screen) {
  return camera.ScreenToWorld(canvas.CanvasToScreen(at, screen), screen);
}

void CanvasPin::Place() {
  if (!Target) return;
  const Canvas* canvas = CanvasOf(*Target);
  const Camera* camera = MainCamera(scene());
  // With no canvas or main camera the object stays where it last was.
  if (!canvas || !camera) return;
  const Vec2 at = CanvasMatrix(*Target).Apply({0, 0});
  const Vec2 w = WorldUnder(*camera, *canvas, at, ScreenSize(engine()));
  gameObject->SetWorldPosition({w.x, w.y, gameObject->WorldPosition().z});
}

bool CanvasPin::OnLoaded(std::string& error) {
  if (!CanvasOf(*Target)) {
    error = "Target: \"" + Target->Path() + "\" is not under a canvas";
    return false;
  }
  return true;
}

void CanvasPin::Describe(TypeBuilder<CanvasPin>& t) { t.Field("Target", &CanvasPin::Target).Required(); }

VZ_REGISTER(CanvasPin)

}  // namespace vz
