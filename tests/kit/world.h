#pragma once
// The world most tests start from: a save held in memory, an engine that
// keeps its preferences there, and the shipped content. A fixture holds one
// or derives from it; a test fills the save before it loads a scene, the
// way a player's save is read before the first scene.
//
//   test::World w(test::Saved{{"StageNo", 1}, {"MNCount", 500}});
//   w.UseSceneFiles();
//   ASSERT_TRUE(w.Load("Versus"));
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/prefs_store.h"
#include "platform/process_caches.h"
#include "platform/scene_loader.h"

namespace vz::test {

// Whole numbers saved before the world starts.
using Saved = std::vector<std::pair<std::string, int>>;

// Other suites point the content root elsewhere or register made-up assets;
// Shipped forgets all that. AsIs is for a test that has put content of its
// own in place.
enum class Content { Shipped, AsIs };

class World {
 public:
  explicit World(const Saved& saved = {}, Content content = Content::Shipped) {
    if (content == Content::Shipped) UseContent(VZ_CONTENT_DIR);
    store.OpenInMemory();
    for (const auto& [key, value] : saved) store.SetInt(key, value);
    engine.prefs = &store;
  }
  explicit World(Content content) : World(Saved{}, content) {}
  // The services a test set are its own and may be gone already; the last
  // scene must not reach them while it is destroyed.
  ~World() { engine.services.UseStandIns(); }
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Scenes load from their files under content/scenes.
  void UseSceneFiles() { vz::UseSceneFiles(engine); }
  // Loads `name` at once; a failure is the test's, with the loader's error.
  bool Load(const std::string& name) {
    std::string error;
    const bool ok = engine.LoadSceneNow(name, &error);
    EXPECT_TRUE(ok) << name << ": " << error;
    return ok;
  }
  // Steps whole frames of `frame` seconds for `seconds`.
  void Run(double seconds, double frame) {
    for (double t = 0; t < seconds - 1e-9; t += frame) engine.Step(frame);
  }

  PrefsStore store;
  Engine engine;
};

}  // namespace vz::test
