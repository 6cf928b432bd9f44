/*
 * Turns an atlas.json and its PNG pages into SDL textures and answers lookups by sprite name.
 * Atlas::Load has LoadAtlasIndex read the file and ParseAtlasIndex check it, then decodes the
 * pages one after another and makes a texture of each. textures_ keeps the order of index_.pages,
 * so a sprite's page number indexes both; Find relies on the parser having checked that number.
 * Parsing and loading build their results in locals and hand them over only at the end, so a
 * failure half-way leaves nothing partly filled.
 */
#include "platform/sdl/atlas.h"

#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "platform/content_dirs.h"
#include "platform/sdl/atlas_pages.h"

namespace vz {

namespace {

using nlohmann::json;

// Reads a non-negative integer field of `obj`; `where` says whose field it is.
bool IntField(const json& obj, const char* field, const std::string& where, int& value, std::string& error) {
  auto it = obj.find(field);
  if (it == obj.end()) {
    error = where + ": field \"" + field + "\" is missing";
    return false;
  }
  // Compared as long long, before the value is narrowed to int. The upper bound of 1048576 also
  // keeps later sums such as x + w far inside an int.
  if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 1 << 20) {
    error = where + ": field \"" + field + "\" must be a non-negative integer, not " + it->dump();
    return false;
  }
  value = it->get<int>();
  return true;
}

}  // namespace

bool ParseAtlasIndex(std::string_view text, const std::string& file, AtlasIndex& out, std::string& error) {
  out = AtlasIndex{};
  json doc;
  try {
    // The parser throws on bad text; the catch turns that into a message, since callers expect
    // false and not an exception.
    doc = json::parse(text.begin(), text.end());
  } catch (const json::exception& e) {
    error = file + ": not valid JSON (" + e.what() + ")";
    return false;
  }
  if (!doc.is_object()) {
    error = file + ": expected a JSON object at the top";
    return false;
  }
  AtlasIndex index;

  auto pages = doc.find("pages");
  if (pages == doc.end() || !pages->is_array()) {
    error = file + ": field \"pages\" must be an array";
    return false;
  }
  for (std::size_t i = 0; i < pages->size(); ++i) {
    const json& p = (*pages)[i];
    const std::string where = file + ": page " + std::to_string(i);
    if (!p.is_object()) {
      error = where + ": expected an object";
      return false;
    }
    AtlasPageInfo info;
    auto f = p.find("file");
    if (f == p.end() || !f->is_string() || f->get<std::string>().empty()) {
      error = where + ": field \"file\" must be a file name";
      return false;
    }
    info.file = f->get<std::string>();
    if (!IntField(p, "w", where, info.w, error) || !IntField(p, "h", where, info.h, error)) return false;
    if (auto g = p.find("group"); g != p.end()) {
      if (!g->is_string()) {
        error = where + ": field \"group\" must be a text, not " + g->dump();
        return false;
      }
      info.group = g->get<std::string>();
    }
    index.pages.push_back(std::move(info));
  }

  auto sprites = doc.find("sprites");
  if (sprites == doc.end() || !sprites->is_object()) {
    error = file + ": field \"sprites\" must be an object";
    return false;
  }
  for (auto it = sprites->begin(); it != sprites->end(); ++it) {
    const std::string where = file + ": sprite \"" + it.key() + "\"";
    const json& s = it.value();
    if (!s.is_object()) {
      error = where + ": expected an object";
      return false;
    }
    AtlasRect r;
    // The chain stops at the first bad field, so the message names that one.
    if (!IntField(s, "page", where, r.page, error) || !IntField(s, "x", where, r.x, error) ||
        !IntField(s, "y", where, r.y, error) || !IntField(s, "w", where, r.w, error) ||
        !IntField(s, "h", where, r.h, error))
      return false;
    if (auto o = s.find("opaque"); o != s.end()) {
      if (!o->is_boolean()) {
        error = where + ": field \"opaque\" must be true or false, not " + o->dump();
        return false;
      }
      r.opaque = o->get<bool>();
    }
    // Without a "content" box the whole sprite counts as able to show; cx and cy stay 0.
    r.cw = r.w;
    r.ch = r.h;
    r.solidFrom = r.opaque ? 0 : r.h;
    if (auto f = s.find("solid_from"); f != s.end()) {
      // Here the row must exist: for a sprite 40 high, 39 is accepted and 40 is not. "No solid
      // rows" is said by leaving the field out, which keeps the default of r.h.
      if (!f->is_number_integer() || f->get<long long>() < 0 || f->get<long long>() >= r.h) {
        error = where + ": field \"solid_from\" must be a row of the sprite (0 to " + std::to_string(r.h - 1) +
                "), not " + f->dump();
        return false;
      }
      r.solidFrom = f->get<int>();
    }
    if (auto b = s.find("solid"); b != s.end()) {
      // Tested before any use of at(), which indexes the value and so needs an array of four
      // integers; the || below stops when this is false.
      const bool four = b->is_array() && b->size() == 4 &&
                        std::all_of(b->begin(), b->end(), [](const json& v) { return v.is_number_integer(); });
      const auto at = [&](int i) { return (*b)[static_cast<size_t>(i)].get<long long>(); };
      // The box may touch the sprite's edge but not cross it: in a sprite 100 wide, x 10 with
      // width 90 passes and width 91 fails. A width of 0 is refused because sw 0 already means
      // that there is no box.
      if (!four || at(0) < 0 || at(1) < 0 || at(2) < 1 || at(3) < 1 || at(0) + at(2) > r.w || at(1) + at(3) > r.h) {
        error = where + ": field \"solid\" must be [x, y, w, h] inside the sprite's " + std::to_string(r.w) + "x" +
                std::to_string(r.h) + ", not " + b->dump();
        return false;
      }
      r.sx = static_cast<int>(at(0));
      r.sy = static_cast<int>(at(1));
      r.sw = static_cast<int>(at(2));
      r.sh = static_cast<int>(at(3));
    }
    // Same shape and limits as "solid"; replaces the whole-sprite default set above.
    if (auto c = s.find("content"); c != s.end()) {
      const bool four = c->is_array() && c->size() == 4 &&
                        std::all_of(c->begin(), c->end(), [](const json& v) { return v.is_number_integer(); });
      const auto at = [&](int i) { return (*c)[static_cast<size_t>(i)].get<long long>(); };
      if (!four || at(0) < 0 || at(1) < 0 || at(2) < 1 || at(3) < 1 || at(0) + at(2) > r.w || at(1) + at(3) > r.h) {
        error = where + ": field \"content\" must be [x, y, w, h] inside the sprite's " + std::to_string(r.w) + "x" +
                std::to_string(r.h) + ", not " + c->dump();
        return false;
      }
      r.cx = static_cast<int>(at(0));
      r.cy = static_cast<int>(at(1));
      r.cw = static_cast<int>(at(2));
      r.ch = static_cast<int>(at(3));
    }
    // Must come before the page is indexed below. The pages were all read before the first sprite,
    // so their count is final here.
    if (r.page >= static_cast<int>(index.pages.size())) {
      error = where + ": field \"page\" is " + std::to_string(r.page) + " but the atlas has " +
              std::to_string(index.pages.size()) + " page(s)";
      return false;
    }
    const AtlasPageInfo& page = index.pages[static_cast<std::size_t>(r.page)];
    // Empty rectangles are refused, and the far edge may equal the page's: on a page 256 wide, x
    // 192 with w 64 ends at 256 and passes, while x 193 does not.
    if (r.w == 0 || r.h == 0 || r.x + r.w > page.w || r.y + r.h > page.h) {
      error = where + ": rectangle " + std::to_string(r.w) + "x" + std::to_string(r.h) + " at (" +
              std::to_string(r.x) + "," + std::to_string(r.y) + ") does not lie inside page " +
              std::to_string(r.page) + " (" + std::to_string(page.w) + "x" + std::to_string(page.h) + ")";
      return false;
    }
    index.sprites.emplace(it.key(), r);
  }
  out = std::move(index);
  return true;
}

bool LoadAtlasIndex(const std::string& file, AtlasIndex& out, std::string& error) {
  out = AtlasIndex{};
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file + ": cannot be read (the build's art step writes it)";
    return false;
  }
  std::ostringstream text;
  // An empty file leaves the text empty, which the parser then reports as invalid JSON.
  text << in.rdbuf();
  return ParseAtlasIndex(text.str(), file, out, error);
}

std::string DefaultArtDir() { return BuiltArtDir(); }

Atlas::~Atlas() { Clear(); }

// The textures change owner: the other atlas must end with an empty list, or its destructor would
// destroy them a second time. Its index is reset too, so that it finds no name without a texture
// behind it.
Atlas::Atlas(Atlas&& other) noexcept
    : index_(std::move(other.index_)), textures_(std::exchange(other.textures_, {})) {
  other.index_ = AtlasIndex{};
}

Atlas& Atlas::operator=(Atlas&& other) noexcept {
  // Without this test a self-move would destroy the atlas's own textures in Clear.
  if (this != &other) {
    Clear();
    index_ = std::exchange(other.index_, AtlasIndex{});
    textures_ = std::exchange(other.textures_, {});
  }
  return *this;
}

// Index and textures go together: a name left in the index would have Find read past the end of
// textures_.
void Atlas::Clear() {
  for (SDL_Texture* t : textures_)
    if (t) SDL_DestroyTexture(t);
  textures_.clear();
  index_ = AtlasIndex{};
}

bool Atlas::Load(SDL_Renderer* renderer, const std::string& dir, std::string& error) {
  // Comes before every check, so each failure below leaves the atlas empty, and the old pages are
  // freed before new ones are made.
  Clear();
  if (!renderer) {
    error = "atlas: no renderer to load " + dir + " into";
    return false;
  }
  const std::filesystem::path base(dir);
  AtlasIndex index;
  if (!LoadAtlasIndex((base / "atlas.json").string(), index, error)) return false;

  std::vector<SDL_Texture*> textures;
  // Frees the textures of the pages already done and returns false, so that a failing step can
  // simply return its result. A texture joins the list only once it exists, so none here is null.
  auto fail = [&](std::string message) {
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    error = std::move(message);
    return false;
  };
  for (const AtlasPageInfo& page : index.pages) {
    const std::string file = (base / page.file).string();
    // The size is checked before the decoder allocates for it.
    int fileW = 0, fileH = 0;
    if (std::string why; !PngHeaderSize(file, &fileW, &fileH, &why))
      return fail(file + ": cannot load atlas page (" + why + ")");
    if (fileW != page.w || fileH != page.h)
      return fail(file + ": page is " + std::to_string(fileW) + "x" + std::to_string(fileH) + " but atlas.json says " +
                  std::to_string(page.w) + "x" + std::to_string(page.h));
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (!surface) return fail(file + ": cannot load atlas page (" + IMG_GetError() + ")");
    // The header check read the file separately; this one holds the decoded pixels to the index,
    // since the sprites' rectangles were checked against that size. The message is built before
    // the surface it reads from is freed.
    if (surface->w != page.w || surface->h != page.h) {
      std::string message = file + ": page is " + std::to_string(surface->w) + "x" + std::to_string(surface->h) +
                            " but atlas.json says " + std::to_string(page.w) + "x" + std::to_string(page.h);
      SDL_FreeSurface(surface);
      return fail(std::move(message));
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    // The texture has its own copy of the pixels. Freeing the surface before the test below covers
    // success and failure alike.
    SDL_FreeSurface(surface);
    if (!texture) return fail(file + ": cannot make a texture of the atlas page (" + SDL_GetError() + ")");
    // Lets the transparent parts of sprites show what was drawn beneath them.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    textures.push_back(texture);
  }
  index_ = std::move(index);
  textures_ = std::move(textures);
  return true;
}

// The texture still belongs to the atlas: the result is good only until the atlas is cleared,
// loaded again, assigned to or destroyed.
AtlasSprite Atlas::Find(std::string_view name) const {
  auto it = index_.sprites.find(name);
  if (it == index_.sprites.end()) return {};
  const AtlasRect& r = it->second;
  return {textures_[static_cast<std::size_t>(r.page)], SDL_Rect{r.x, r.y, r.w, r.h}};
}

}  // namespace vz
