// The SVG size reader on arbitrary bytes, as the catalog hands it the head of
// a drawing: a size it gives is one the game can draw (finite, above 0, at
// most the largest side); a refusal says what is wrong.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/assets.h"
#include "scratch_content.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vz;
  Vec2 s{-1, -1};
  std::string fault;
  if (SvgHeadSize(std::string_view(reinterpret_cast<const char*>(data), size), s, fault)) {
    if (!std::isfinite(s.x) || !std::isfinite(s.y) || s.x <= 0 || s.y <= 0 || s.x > kMaxSpriteSide ||
        s.y > kMaxSpriteSide)
      fuzz::Broken("a size read is one that can be drawn");
  } else if (fault.empty()) {
    fuzz::Broken("a refusal says what is wrong");
  }
  return 0;
}
