#pragma once
// The shipped play scene in an engine of its own, on a save in memory that
// names the stage. Other suites register made-up assets and tables; this
// reads the shipped content afresh.
#include <gtest/gtest.h>

#include <string>

#include "../kit/world.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/prefs_store.h"
#include "platform/resources.h"
#include "platform/scene_loader.h"
#include "profile/design_tables.h"

namespace vz {

struct ShippedPlayScene : test::World {
  explicit ShippedPlayScene(int stageNo) {
    store.SetInt("StageNo", stageNo);
    UseSceneFiles();
  }
  // Loads "Play2"; false (with a test failure naming the fault) when it cannot.
  bool Load() { return World::Load("Play2"); }
};

}  // namespace vz
