/*
 * Each call moves the caller's size by one step, clamps it and copies it to the camera; the
 * struct's own values stay constant.
 */
#include "platform/camera_zooms.h"

#include <algorithm>

#include "platform/render.h"

namespace vz {

float CameraZooms::OpeningSize(int frames) const {
  // With the defaults, 32 frames give 100 - 96 = 4, and 33 would give 1, so 1.9 is returned.
  return std::max(viewSize, openFrom - openStep * static_cast<float>(std::max(frames, 0)));
}

void CameraZooms::OpeningFrame(Camera& camera, float& size) const {
  size = std::max(viewSize, size - openStep);
  camera.OrthographicSize = size;
}

void CameraZooms::SlowFrame(Camera& camera, bool zooming, float& size) const {
  if (!zooming) return;
  size = std::max(slowMin, size - slowStep);
  camera.OrthographicSize = size;
}

void CameraZooms::Reset(Camera& camera, bool& zooming, float& size) const {
  zooming = false;
  size = viewSize;
  camera.OrthographicSize = viewSize;
}

}  // namespace vz
