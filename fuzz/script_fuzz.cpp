// The runner's --script reader on arbitrary bytes, through a file as the
// runner reads it. A script that parses is applied to an engine with no
// scene, frame by frame as a run would, up to its last event (capped, as
// --seconds caps a run), so a time that never comes shows up as a hang.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/script.h"
#include "platform/engine.h"
#include "scratch_content.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vz;
  static const std::string file = fuzz::ScratchDir("vz-fuzz-script") + "/fuzz.script";
  static Engine engine;
  static const bool quiet = (fuzz::QuietLog(), true);
  (void)quiet;
  fuzz::WriteBytes(file, std::string_view(reinterpret_cast<const char*>(data), size));

  Script script;
  std::string error;
  if (!script.Load(file, error)) {
    if (error.rfind(file, 0) != 0) vz::fuzz::Broken("a refusal names the file");
    return 0;
  }
  double last = 0;
  for (const auto& e : script.events()) last = std::max(last, e.at);
  constexpr double kFrame = 1.0 / 30;
  constexpr double kLongestRun = 60;
  const double end = std::min(last, kLongestRun);
  for (double now = 0; now <= end + kFrame; now += kFrame) script.Apply(engine, now);
  engine.input = Input{};
  return 0;
}
