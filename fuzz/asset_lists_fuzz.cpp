// The built content's lists, art/sprites.txt ("NAME WIDTH HEIGHT" a line)
// and audio/sounds.txt (a name a line), on arbitrary bytes: the input holds
// both, split at its first NUL byte. The catalog reads them without a fault,
// and every sprite it then knows has a size it can draw (finite, 0 to the
// largest side), every name is one line.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/assets.h"
#include "scratch_content.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vz;
  static const bool quiet = (fuzz::QuietLog(), true);
  (void)quiet;
  static const fuzz::ScratchContent content({"art", "audio"});
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const size_t cut = bytes.find('\0');
  content.Write("art/sprites.txt", bytes.substr(0, cut));
  content.Write("audio/sounds.txt", cut == std::string_view::npos ? std::string_view() : bytes.substr(cut + 1));
  AssetCatalog& catalog = AssetCatalog::Get();
  catalog.Reset();
  catalog.Scan();
  for (const std::string& name : catalog.SpriteNames()) {
    if (name.find('\n') != std::string::npos) fuzz::Broken("a sprite name is one line");
    const Vec2 s = catalog.SpriteSize(name);
    if (!std::isfinite(s.x) || !std::isfinite(s.y) || s.x < 0 || s.y < 0 || s.x > kMaxSpriteSide ||
        s.y > kMaxSpriteSide)
      fuzz::Broken("a listed sprite has a size that can be drawn");
    if (!catalog.HasSprite(name)) fuzz::Broken("a listed sprite is known");
  }
  for (const std::string& name : catalog.SoundNames())
    if (name.find('\n') != std::string::npos || !catalog.HasSound(name)) fuzz::Broken("a listed sound is known");
  return 0;
}
