#include "platform/camera_zooms.h"

#include <gtest/gtest.h>

#include "platform/render.h"

namespace vz {
namespace {

// The opening closes in a step a frame and holds at the view; its size
// after N frames is what N frames of it leave on the camera.
TEST(CameraZooms, TheOpeningClosesInAStepAFrameAndHoldsAtTheView) {
  const CameraZooms z;
  const struct { int frames; float size; } cases[] = {{-1, 100}, {0, 100}, {1, 97}, {32, 4}, {33, 1.9f}, {100, 1.9f}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(z.OpeningSize(c.frames), c.size) << c.frames << " frames";
    Camera camera;
    float size = z.openFrom;
    for (int i = 0; i < c.frames; ++i) z.OpeningFrame(camera, size);
    EXPECT_FLOAT_EQ(size, c.size) << c.frames << " frames";
    if (c.frames > 0) {
      EXPECT_FLOAT_EQ(camera.OrthographicSize, c.size) << c.frames << " frames";
    }
  }
}

// The slow zoom moves only while zooming, stops at its floor, and a reset
// stops it and puts the view back, where the next one starts from.
TEST(CameraZooms, TheSlowZoomStopsAtItsFloorAndAResetPutsTheViewBack) {
  const CameraZooms z;
  Camera camera;
  camera.OrthographicSize = 1.9f;
  bool zooming = false;
  float size = z.viewSize;
  for (int i = 0; i < 5; ++i) z.SlowFrame(camera, zooming, size);
  EXPECT_FLOAT_EQ(size, 1.9f) << "not zooming";

  zooming = true;
  z.SlowFrame(camera, zooming, size);
  EXPECT_FLOAT_EQ(size, 1.89f);
  EXPECT_FLOAT_EQ(camera.OrthographicSize, 1.89f);
  for (int i = 0; i < 200; ++i) z.SlowFrame(camera, zooming, size);
  EXPECT_FLOAT_EQ(size, 1.0f) << "held at the floor";
  EXPECT_FLOAT_EQ(camera.OrthographicSize, 1.0f);

  z.Reset(camera, zooming, size);
  EXPECT_FALSE(zooming);
  EXPECT_FLOAT_EQ(size, 1.9f);
  EXPECT_FLOAT_EQ(camera.OrthographicSize, 1.9f);
  zooming = true;
  z.SlowFrame(camera, zooming, size);
  EXPECT_FLOAT_EQ(camera.OrthographicSize, 1.89f) << "the next zoom starts from the view";
}

}  // namespace
}  // namespace vz
