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

class AssetCatalog {
 public:
  static AssetCatalog& Get();

  // Scans content/art/**/*.svg (size from the width and height attributes)
  // and content/audio/**. Called lazily on first use.
  void Scan();
  void Reset();

  bool HasSprite(std::string_view name);
  // Drawn size in pixels on a 1920 x 1080 screen; (0,0) when unknown.
  Vec2 SpriteSize(std::string_view name);
  bool HasSound(std::string_view name);
  std::vector<std::string> SpriteNames();
  std::vector<std::string> SoundNames();

  // Tests register made-up assets without files.
  void AddSprite(std::string name, Vec2 size);
  void AddSound(std::string name);

 private:
  void EnsureScanned();
  bool scanned_ = false;
  std::unordered_map<std::string, Vec2> sprites_;
  std::unordered_map<std::string, bool> sounds_;
};

}  // namespace vz
