#pragma once
// Text for the SDL backend: the one face the game draws every label with
// (Noto Sans CJK, which covers Korean, Japanese and Latin in one file), opened
// once and set to the pixel size asked for, and a cache of rendered labels so
// a label costs a rasterization only when its text, size or colour changes.
//
// The face comes from fontconfig (VZ_WITH_FONTCONFIG, the desktop) or, in a
// build without it, from the bundled font: the same face cut down to the
// characters the game can show (cmake/fonts.cmake), opened from its file.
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

#include "platform/content_dirs.h"

namespace vz {

struct FontFace {
  std::string file;      // a .ttc collection or single-face file
  int index = 0;         // face inside the collection
  std::string family;    // as fontconfig names the matched face; empty: the face's own name, once opened
  bool bundled = false;  // the build's cut face, not an installed font
};

// Families tried in order; the JP face of the collection also carries every
// Hangul syllable, so one face draws every language the game ships. The
// bundled font is cut from the first.
const std::vector<std::string>& DefaultCjkFamilies();

#if VZ_WITH_FONTCONFIG
// Asks fontconfig for the first of `families` that is really installed
// (fontconfig answers every query with some fallback, so the answer's family
// is checked) and whose file exists. The error names the Debian package.
bool FindCjkFont(FontFace& out, std::string& error,
                 const std::vector<std::string>& families = DefaultCjkFamilies());
#endif

// The bundled font's face of that weight (BundledFontFile), if its file is
// there; the error says what makes it.
bool BundledFontFace(FontFace& out, std::string& error, FontWeight weight = FontWeight::Regular);

// The face the game draws with: fontconfig's Noto Sans CJK where the build
// has fontconfig, else the bundled font (at VZ_BUNDLED_FONT_FILE when the
// build names a place for it).
bool FindGameFont(FontFace& out, std::string& error);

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

  // Finds the game's face (FindGameFont) and checks it opens.
  bool Open(std::string& error);
  // Uses a known face (tests, the bundled font, the content check).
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
  int w = 0;                       // the label's pixels: (0, 0, w, h) of the texture
  int h = 0;
  int textureW = 0;  // the texture's own size (at least one more each way; the
  int textureH = 0;  // column and row beyond the label are see-through)
};

// Rendered labels keyed by (text, size, colour), least recently used dropped
// beyond `capacity` labels or `budgetBytes` of their textures. A returned
// texture stays valid until the next Get() of a label not cached (within a
// frame, see NextFrame(), until the frame is over), or until the cache is
// cleared; destroy the cache before its renderer.
//
// Counters, clocks and round numbers make new labels all the time (some
// fifty a minute in an infinite run). The byte budget, not the count, is
// what bounds the cache's memory, and it is reached within a few minutes, so
// a long run's memory stays flat. A texture made and destroyed for each
// label would still leave the renderer's memory in pieces of every size,
// which the heap does not give back: so textures come in a few sizes (four
// steps an octave each way), and the texture of a label dropped is kept for
// the next label of its size.
class TextCache {
 public:
  static constexpr std::size_t kDefaultBudget = 4u << 20;
  TextCache(SDL_Renderer* renderer, FontSet& fonts, std::size_t capacity = 256,
            std::size_t budgetBytes = kDefaultBudget);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The label's texture, rendering it only if this (text, size, colour) is
  // not cached. On failure returns false and sets `error`.
  bool Get(std::string_view text, int pixel_size, SDL_Color color, TextImage& out, std::string& error,
           TextStyle style = {});

  // A new frame begins: the labels of the frame before may be dropped. The
  // labels asked for since the last call are not, whatever the budget (a
  // frame that shows more than the budget draws them all, and the cache
  // comes back within budget in a later frame). Without calls, any label
  // may be dropped.
  void NextFrame() { ++frame_; }
  void Clear();
  std::size_t size() const { return entries_.size(); }
  // How many times a label was actually rasterized.
  std::uint64_t rasterizations() const { return rasterizations_; }
  // How many textures were ever made (a reused one counts once).
  std::uint64_t texturesMade() const { return texturesMade_; }
  // Bytes of the textures of the labels cached, and of the spare ones.
  std::size_t bytes() const { return bytes_; }
  std::size_t spareBytes() const { return spareBytes_; }
  // The texture side a label side of `pixels` goes into: `pixels` and the
  // see-through edge, rounded up to a quarter octave (8 at least).
  static int TextureSide(int pixels);

 private:
  using Key = std::tuple<std::string, int, std::uint32_t, int>;  // text, size, colour, style
  struct Entry {
    Key key;
    TextImage image;
    std::uint64_t frame = 0;  // the frame it was last asked for in
  };
  // The least recently used label may be dropped now.
  bool CanDropOldest() const { return !entries_.empty() && (frame_ == 0 || entries_.back().frame != frame_); }
  // A texture of w x h from the spare ones, or a new one.
  SDL_Texture* Texture(int w, int h, std::string& error);
  // Keeps the texture for a later label of its size.
  void Spare(const TextImage& image);
  // Drops the least recently used label, its texture to the spare ones.
  void DropOldest();
  static std::size_t Bytes(const TextImage& image) {
    return static_cast<std::size_t>(image.textureW) * static_cast<std::size_t>(image.textureH) * 4;
  }

  SDL_Renderer* renderer_;
  FontSet& fonts_;
  std::size_t capacity_;
  std::size_t budget_;
  std::size_t bytes_ = 0, spareBytes_ = 0;
  std::list<Entry> entries_;  // most recently used first
  std::map<Key, std::list<Entry>::iterator, std::less<>> lookup_;
  // Textures of dropped labels by size, the oldest first.
  std::list<TextImage> spare_;
  std::uint64_t rasterizations_ = 0;
  std::uint64_t texturesMade_ = 0;
  std::uint64_t frame_ = 0;
};

}  // namespace vz
