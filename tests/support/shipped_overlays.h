#pragma once
// The shipped overlay scenes over a scene of nothing, on a 1920 x 1080
// screen (one canvas pixel is one screen pixel) and a save in memory.
#include <string>

#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/prefs_store.h"
#include "platform/resources.h"
#include "platform/scene_loader.h"
#include "../kit/world.h"
#include "full_hd_screen.h"

namespace vz {

struct ShippedOverlays : test::World {
  FullHdScreen screen;
  Engine& e = engine;

  // `build` makes the game's scene under the overlays.
  explicit ShippedOverlays(const SceneBuilder& build = [](Scene&, std::string&) { return true; }) {
    e.backend = &screen;
    UseSceneFiles();
    e.LoadSceneWith("Game", build);
    e.Step(1.0 / 30);
  }
  void Frame() {
    e.Step(1.0 / 30);
    e.input.BeginFrame();
  }
  // A tap through the pointer at a canvas point (reference pixels from the
  // centre, y up): down one frame, up the next.
  void Tap(float x, float y) {
    const Vec2 p{960 + x, 540 - y};
    e.input.Press(p);
    Frame();
    e.input.Release(p);
    Frame();
  }
};

}  // namespace vz
