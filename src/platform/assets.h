#pragma once
// Names of authored assets as fields hold them. A sprite or sound is named by
// its path under content/art or content/audio without extension
// ("stage/panel_0_2", "slash"); the catalog checks the name exists and knows
// the sprite's drawn size, so the headless runner never needs the PNGs.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math.h"

namespace vz {

struct SpriteRef {
  std::string name;  // empty: no sprite
  explicit operator bool() const { return !name.empty(); }
  friend bool operator==(const SpriteRef&, const SpriteRef&) = default;
};

struct ClipRef {
  std::string name;  // empty: no clip
  explicit operator bool() const { return !name.empty(); }
  friend bool operator==(const ClipRef&, const ClipRef&) = default;
};

// Largest side a sprite may declare, in pixels: the largest texture the
// phones we ship to take, and far past the biggest backdrop (2400).
inline constexpr float kMaxSpriteSide = 16384;

// The drawn size an SVG declares on its root element, from the head of the
// file: `width` and `height` as plain numbers of pixels ("512" or "512px"),
// each above 0 and at most kMaxSpriteSide. False with `fault` naming the
// attribute and what is wrong ("height: missing", "no <svg> element ...").
bool SvgHeadSize(std::string_view head, Vec2& size, std::string& fault);

class AssetCatalog {
 public:
  static AssetCatalog& Get();

  // Scans content/art/**/*.svg (size from the width and height attributes)
  // and content/audio/recipes, or, in built content (platform/content_dirs.h),
  // the lists art/sprites.txt and audio/sounds.txt. Called lazily on first use. A picture whose size
  // cannot be read is still a sprite (so that fields naming it load), of
  // size 0 x 0, and is listed by SpriteFaults.
  void Scan();
  void Reset();

  bool HasSprite(std::string_view name);
  // Drawn size in pixels on a 1920 x 1080 screen; (0,0) when unknown.
  Vec2 SpriteSize(std::string_view name);
  bool HasSound(std::string_view name);
  std::vector<std::string> SpriteNames();
  std::vector<std::string> SoundNames();

  // "FILE: width: ..." for every picture whose drawn size cannot be read;
  // the content check refuses each.
  std::vector<std::string> SpriteFaults();

  // Tests register made-up assets without files.
  void AddSprite(std::string name, Vec2 size);
  void AddSound(std::string name);

 private:
  void EnsureScanned();
  void ReadSpriteList(const std::string& file);
  bool scanned_ = false;
  std::unordered_map<std::string, Vec2> sprites_;
  std::unordered_map<std::string, bool> sounds_;
  std::vector<std::string> spriteFaults_;
};

}  // namespace vz
