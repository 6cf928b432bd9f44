// The examples: small scenes apart from the game (content/examples/), each
// showing one part of the engine or one window alone, for tests, benchmarks
// and a look at a feature without playing up to it. Their components live
// beside this file and are linked only into the examples executable, the
// tests and the benchmarks; the game's own executable has neither them nor
// their scenes.
#include "platform/scene_loader.h"

namespace vz {
namespace {

// Linked in with the examples' components, so whoever has those can load
// the scenes that use them.
[[maybe_unused]] const bool kExamplesFolder = [] {
  AddSceneFolder("examples");
  return true;
}();

}  // namespace
}  // namespace vz
