/*
 * Rescales its object in every late update to match the screen. OnCreate saves the authored scale
 * before the first update, and each update multiplies that saved value, so growth does not build
 * up.
 */
#include "world/view_cover.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/render.h"

namespace vz {

// A 10 by 6 reference shown as 10 by 9 gives ratios 1 and 1.5, so both axes grow 1.5 times.
float ViewCover::Growth(Vec2 reference, Vec2 shown) {
  if (!(reference.x > 0 && reference.y > 0)) return 1;
  const float g = std::max(shown.x / reference.x, shown.y / reference.y);
  return std::isfinite(g) ? std::max(1.0f, g) : 1.0f;
}

void ViewCover::OnCreate() {
  authored_ = gameObject->localScale;
  OnLateUpdate();
}

void ViewCover::OnLateUpdate() {
  const Camera* cam = View ? View->GetComponent<Camera>() : nullptr;
  if (!cam) return;
  const float g = Growth(cam->ViewSize(), cam->ViewSize(ScreenSize(engine())));
  gameObject->localScale = {authored_.x * g, authored_.y * g, authored_.z};
}

bool ViewCover::OnLoaded(std::string& error) {
  if (!View || !View->GetComponent<Camera>()) {
    error = std::string("View: ") + (View ? "\"" + View->Path() + "\" has no camera" : "no camera given");
    return false;
  }
  return true;
}

void ViewCover::Describe(TypeBuilder<ViewCover>& t) { t.Field("View", &ViewCover::View); }

VZ_REGISTER(ViewCover)

}  // namespace vz
