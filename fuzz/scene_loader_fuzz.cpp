// The scene builder on arbitrary bytes. The input is written as a scene
// file and also as a template of the same name, so it is read both ways (a
// scene may place the template "Fuzz", that is itself). The shipped templates
// stay placeable. Whatever the bytes, building must end with the scene or
// with errors; a crash, a hang or runaway memory is a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/scene_loader.h"
#include "scratch_content.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vz;
  static fuzz::ScratchContent content({"scenes", "templates"});
  static Engine engine;
  static const bool quiet = (fuzz::QuietLog(), true);
  (void)quiet;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  content.Write("scenes/Fuzz.scene.json", bytes);
  content.Write("templates/Fuzz.json", bytes);
  {
    Scene scene(engine, "Fuzz");
    std::vector<ContentError> errors;
    const bool built = BuildSceneFromFile(scene, "Fuzz", errors);
    // Every message is formatted as --check-content would print it.
    for (const auto& e : errors) (void)e.Format();
    if (built != errors.empty()) vz::fuzz::Broken("success and errors contradict");
  }
  // Controllers bound by the scene are cached by file; the shipped ones may
  // stay, but nothing of this input may leak into the next.
  ClearAnimCache();
  return 0;
}
