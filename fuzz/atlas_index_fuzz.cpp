// atlas.json, the built art's index of pages and sprites, on arbitrary bytes,
// as every scene that draws reads it: it is read or refused with a reason,
// and every sprite of an index read lies inside a page it lists.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sdl/atlas.h"
#include "scratch_content.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vz;
  static const bool quiet = (fuzz::QuietLog(), true);
  (void)quiet;
  AtlasIndex index;
  std::string error;
  if (!ParseAtlasIndex(std::string_view(reinterpret_cast<const char*>(data), size), "atlas.json", index, error)) {
    if (error.empty()) fuzz::Broken("a refusal says why");
    return 0;
  }
  for (const auto& [name, r] : index.sprites) {
    if (r.page < 0 || r.page >= static_cast<int>(index.pages.size())) fuzz::Broken("a sprite's page is listed");
    const AtlasPageInfo& page = index.pages[static_cast<size_t>(r.page)];
    if (r.x < 0 || r.y < 0 || r.w <= 0 || r.h <= 0 || r.x + r.w > page.w || r.y + r.h > page.h)
      fuzz::Broken("a sprite lies inside its page");
  }
  return 0;
}
