#pragma once
// The shipped play scene in an engine of its own, on a save in memory that
// names the stage. Other suites register made-up assets and tables; this
// reads the shipped content afresh.
#include <gtest/gtest.h>

#include <string>

#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/prefs_store.h"
#include "platform/resources.h"
#include "platform/scene_loader.h"
#include "profile/design_tables.h"

namespace vz {

struct ShippedPlayScene {
  PrefsStore store;
  Engine engine;

  explicit ShippedPlayScene(int stageNo) {
    UseContent(VZ_CONTENT_DIR);
    store.OpenInMemory();
    store.SetInt("StageNo", stageNo);
    engine.prefs = &store;
    UseSceneFiles(engine);
  }
  // Loads "Play2"; false (with a test failure naming the fault) when it cannot.
  bool Load() {
    std::string error;
    const bool ok = engine.LoadSceneNow("Play2", &error);
    EXPECT_TRUE(ok) << error;
    return ok;
  }
};

}  // namespace vz
