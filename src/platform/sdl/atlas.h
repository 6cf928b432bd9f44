#pragma once
// The packed art atlas: atlas.json plus its atlas_<n>.png pages, as written
// by the build's art step into VZ_ART_DIR. Sprites are looked up by name, the
// drawing's path below content/art without ".svg" ("stage/panel_0_2").
//
// Nothing here throws: a missing or broken file comes back as a message that
// names the file (and the sprite and field when one is at fault).
#include <SDL.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vz {

struct AtlasPageInfo {
  std::string file;  // relative to the folder that holds atlas.json
  int w = 0;
  int h = 0;
  std::string group;  // the page group of content/art/page_groups.txt ("" in older atlases)
};

struct AtlasRect {
  int page = 0;
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool opaque = false;  // every pixel fully opaque: drawn without blending
  // The part that can show, relative to the sprite (x, y, w, h above): no
  // pixel outside it is drawn.
  int cx = 0, cy = 0, cw = 0, ch = 0;
  int solidFrom = 0;  // its rows from this one down are fully opaque (h: none; 0 when opaque)
  // A box relative to the sprite that reads only opaque pixels, even
  // filtered (sw 0: none, or the sprite is all opaque).
  int sx = 0, sy = 0, sw = 0, sh = 0;
};

struct AtlasIndex {
  std::vector<AtlasPageInfo> pages;
  std::map<std::string, AtlasRect, std::less<>> sprites;
};

// Parses the text of an atlas.json; `file` is only used in messages. Checks
// that every sprite names an existing page and lies inside it. On failure
// returns false, leaves `out` empty and sets `error`.
bool ParseAtlasIndex(std::string_view text, const std::string& file, AtlasIndex& out, std::string& error);

// Reads and parses `file`.
bool LoadAtlasIndex(const std::string& file, AtlasIndex& out, std::string& error);

// The atlas the game draws from: the installed one, else the build's
// (platform/content_dirs.h).
std::string DefaultArtDir();

struct AtlasSprite {
  SDL_Texture* texture = nullptr;
  SDL_Rect rect{};
};

// Owns one texture per page, created for one renderer; destroy the atlas
// before that renderer.
class Atlas {
 public:
  Atlas() = default;
  ~Atlas();
  Atlas(const Atlas&) = delete;
  Atlas& operator=(const Atlas&) = delete;
  Atlas(Atlas&& other) noexcept;
  Atlas& operator=(Atlas&& other) noexcept;

  // Loads dir/atlas.json and every page. On failure returns false, sets
  // `error`, and leaves the atlas empty (whatever it held before is freed).
  bool Load(SDL_Renderer* renderer, const std::string& dir, std::string& error);

  // nullptr-texture sprite when the name is unknown.
  AtlasSprite Find(std::string_view name) const;
  bool Has(std::string_view name) const { return index_.sprites.find(name) != index_.sprites.end(); }

  const AtlasIndex& index() const { return index_; }
  std::size_t size() const { return index_.sprites.size(); }
  void Clear();

 private:
  AtlasIndex index_;
  std::vector<SDL_Texture*> textures_;
};

}  // namespace vz
