#pragma once
// Text for the SDL backend: the one face the game draws every label with
// (Noto Sans CJK, which covers Korean, Japanese and Latin in one file), opened
// once and set to the pixel size asked for, and a cache of rendered labels so
// a label costs a rasterization only when its text, size or colour changes.
//
// Independent of the game's objects: callers pass an SDL_Renderer and strings.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace vz {

struct FontFace {
  std::string file;    // a .ttc collection or single-face file
  int index = 0;       // face inside the collection
  std::string family;  // as fontconfig names the matched face
};

// Families tried in order; the JP face of the collection also carries every
// Hangul syllable, so one face draws every language the game ships.
const std::vector<std::string>& DefaultCjkFamilies();

// Asks fontconfig for the first of `families` that is really installed
// (fontconfig answers every query with some fallback, so the answer's family
// is checked) and whose file exists. The error names the Debian package.
bool FindCjkFont(FontFace& out, std::string& error,
                 const std::vector<std::string>& families = DefaultCjkFamilies());

struct FontMetrics {
  int height = 0;    // TTF_FontHeight
  int lineSkip = 0;  // TTF_FontLineSkip
};

// One face at any number of pixel sizes. Sizes are em sizes in pixels
// (SDL_ttf's point size at its default 72 dpi). The face is opened once and
// its size switched: FreeType reads a CJK face's tables into memory of its
// own for every opening, some 3 MB each, which a face per size would repeat.
class FontSet {
 public:
  FontSet() = default;
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  // Finds the face through fontconfig and checks it opens.
  bool Open(std::string& error);
  // Uses a known face (tests, or a font shipped beside the game).
  bool Open(const FontFace& face, std::string& error);
  bool is_open() const { return opened_; }
  const FontFace& face() const { return face_; }

  // The face, set to `pixel_size`; it stays at that size until the next
  // call asks for another. nullptr with `error` set when it cannot be opened
  // or sized.
  TTF_Font* AtSize(int pixel_size, std::string& error);
  // The face's heights at `pixel_size`, kept per size so that laying out a
  // label whose lines are known needs no switch of size. False with `error`
  // as AtSize.
  bool Metrics(int pixel_size, FontMetrics& out, std::string& error);

  // Code points of `utf8` the face has no glyph for, each once, in order of
  // first appearance. Control characters (line breaks, tabs) are layout,
  // not glyphs, and are skipped; malformed UTF-8 is reported as U+FFFD.
  std::vector<char32_t> MissingGlyphs(std::string_view utf8);

 private:
  FontFace face_;
  bool opened_ = false;
  bool ttf_inited_ = false;
  TTF_Font* font_ = nullptr;
  int size_ = 0;  // font_'s current size
  std::map<int, FontMetrics> metrics_;
};

// Splits UTF-8 into code points; a malformed byte becomes U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view utf8);
// The code point at byte `i` of `utf8` (i < size), moving `i` past it; a
// malformed byte gives `bad` and moves one byte on.
char32_t NextCodePoint(std::string_view utf8, std::size_t& i, char32_t bad = 0xFFFD);

// "U+D604" style, for messages about missing glyphs.
std::string CodePointName(char32_t cp);

// How a label's letters are drawn: the face as it is or emboldened, and,
// for an outline `outline` pixels wide, the outline alone (drawn under the
// letters, `outline` pixels up and left of them).
struct TextStyle {
  bool bold = false;
  int outline = 0;
};

struct TextImage {
  SDL_Texture* texture = nullptr;  // nullptr for empty text
  int w = 0;
  int h = 0;
};

// Rendered labels keyed by (text, size, colour), least recently used dropped
// beyond `capacity`. A returned texture stays valid until `capacity` other
// distinct labels have been asked for, or the cache is cleared; destroy the
// cache before its renderer.
class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, FontSet& fonts, std::size_t capacity = 256);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The label's texture, rendering it only if this (text, size, colour) is
  // not cached. On failure returns false and sets `error`.
  bool Get(std::string_view text, int pixel_size, SDL_Color color, TextImage& out, std::string& error,
           TextStyle style = {});

  void Clear();
  std::size_t size() const { return entries_.size(); }
  // How many times a label was actually rasterized.
  std::uint64_t rasterizations() const { return rasterizations_; }

 private:
  using Key = std::tuple<std::string, int, std::uint32_t, int>;  // text, size, colour, style
  struct Entry {
    Key key;
    TextImage image;
  };

  SDL_Renderer* renderer_;
  FontSet& fonts_;
  std::size_t capacity_;
  std::list<Entry> entries_;  // most recently used first
  std::map<Key, std::list<Entry>::iterator, std::less<>> lookup_;
  std::uint64_t rasterizations_ = 0;
};

}  // namespace vz
