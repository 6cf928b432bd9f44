/*
 * Finds a font face, opens it through SDL_ttf, decodes UTF-8 and keeps rendered labels as
 * textures. FindGameFont picks the source of the face at build time, and FontSet::Open must
 * succeed before AtSize gives a font. FontSet resizes one shared TTF_Font instead of opening one
 * per size, so a pointer from AtSize has the requested size only until the next call with another.
 * TextCache::Get renders through that font, keeps labels in order of last use and moves the
 * textures of dropped ones to a spare list, where a later label of the same texture size can take
 * them.
 */
#include "platform/sdl/font.h"

#if VZ_WITH_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace vz {

namespace {

constexpr const char* kFontPackage = "fonts-noto-cjk";
// Glyph coverage does not depend on size; any open size answers.
constexpr int kProbeSize = 16;


// Gives each colour, alpha included, its own number for use in the cache key: {255, 128, 0, 255}
// becomes 0xFF8000FF.
std::uint32_t PackColor(SDL_Color c) {
  return (std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) | (std::uint32_t{c.b} << 8) | c.a;
}

}  // namespace

const std::vector<std::string>& DefaultCjkFamilies() {
  static const std::vector<std::string> families = {"Noto Sans CJK JP", "Noto Sans CJK KR", "Noto Sans CJK SC",
                                                    "Noto Sans CJK TC"};
  return families;
}

#if VZ_WITH_FONTCONFIG
// Tries the families in order and stops at the first one really installed. `out` is written only
// on success; otherwise `error` lists what fontconfig answered for each family.
bool FindCjkFont(FontFace& out, std::string& error, const std::vector<std::string>& families) {
  if (!FcInit()) {
    error = "fontconfig could not start, so no font can be found (install the Debian package " +
            std::string(kFontPackage) + " and fontconfig)";
    return false;
  }
  std::string answers;
  for (const std::string& family : families) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // FcFontMatch expects a pattern that has been through both substitutions, the configured rules
    // first and then the defaults.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) continue;

    // fontconfig always answers with its best fallback; only a face whose
    // own family is the one asked for counts.
    bool family_ok = false;
    std::string got;
    FcChar8* value = nullptr;
    // A face can carry several family names, for instance in different languages, so all are
    // compared; the first is kept for the error text.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
      std::string_view name(reinterpret_cast<const char*>(value));
      if (got.empty()) got = name;
      if (name == family) family_ok = true;
    }
    FcChar8* file = nullptr;
    int index = 0;
    const bool has_file = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
    // One collection file can hold several faces, and the index says which to open.
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    // The strings fontconfig returned belong to `match`, so the path is copied before the pattern
    // is destroyed.
    std::string path = has_file ? reinterpret_cast<const char*>(file) : "";
    FcPatternDestroy(match);

    std::error_code ec;
    // The file is checked because fontconfig may still list a font that has been removed; then the
    // next family is tried. The error_code form reports trouble as false instead of throwing.
    if (family_ok && !path.empty() && std::filesystem::is_regular_file(path, ec)) {
      out = FontFace{path, index, family};
      return true;
    }
    if (!answers.empty()) answers += "; ";
    answers += "'" + family + "' -> " + (got.empty() ? std::string("nothing") : "'" + got + "'");
    if (family_ok) answers += " at missing file " + path;
  }
  error = "Noto Sans CJK was not found through fontconfig (" + answers + "). Install the Debian package " +
          kFontPackage + " (scripts/setup installs it)";
  return false;
}
#endif

bool BundledFontFace(FontFace& out, std::string& error, FontWeight weight) {
  const std::string file = BundledFontFile(weight);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "the bundled font " + file + " is missing (the build's target vz_fonts makes it)";
    return false;
  }
  // The family is left empty here, and FontSet::Open fills it in from the font file itself.
  out = FontFace{file, 0, "", true};
  return true;
}

// The choice is fixed when compiling: fontconfig if built in, else the file named by
// VZ_BUNDLED_FONT_FILE, else the build's own bundled face. There is no fallback from one to
// another at run time.
bool FindGameFont(FontFace& out, std::string& error) {
#if VZ_WITH_FONTCONFIG
  return FindCjkFont(out, error);
#elif defined(VZ_BUNDLED_FONT_FILE)
  std::error_code ec;
  if (!std::filesystem::is_regular_file(VZ_BUNDLED_FONT_FILE, ec)) {
    error = std::string("the bundled font ") + VZ_BUNDLED_FONT_FILE + " is missing (it is packed with the game)";
    return false;
  }
  out = FontFace{VZ_BUNDLED_FONT_FILE, 0, "", true};
  return true;
#else
  return BundledFontFace(out, error);
#endif
}

FontSet::~FontSet() {
  // The font has to be closed while SDL_ttf is still running. TTF_Init counts its calls, so
  // TTF_Quit is called only if this object started it.
  if (font_) TTF_CloseFont(font_);
  font_ = nullptr;
  if (ttf_inited_) TTF_Quit();
}

bool FontSet::Open(std::string& error) {
  FontFace face;
  if (!FindGameFont(face, error)) return false;
  return Open(face, error);
}

// Drops the old face and its cached metrics before trying the new one, so after a failure no face
// is open, not even the previous one.
bool FontSet::Open(const FontFace& face, std::string& error) {
  if (font_) TTF_CloseFont(font_);
  font_ = nullptr;
  size_ = 0;
  metrics_.clear();
  opened_ = false;
  if (!ttf_inited_) {
    if (TTF_Init() != 0) {
      error = std::string("SDL_ttf could not start: ") + TTF_GetError();
      return false;
    }
    ttf_inited_ = true;
  }
  face_ = face;
  // AtSize refuses to work unless opened_ is set, so it is set before the probe and taken back if
  // the probe fails.
  opened_ = true;
  if (!AtSize(kProbeSize, error)) {
    opened_ = false;
    return false;
  }
  if (face_.family.empty()) {
    const char* family = TTF_FontFaceFamilyName(font_);
    face_.family = family ? family : "";
  }
  return true;
}

// Opens the file on first use and afterwards only changes the size of that font. The returned
// pointer stays owned by the FontSet and must not be closed by the caller.
TTF_Font* FontSet::AtSize(int pixel_size, std::string& error) {
  if (!opened_) {
    error = "font: no face is open";
    return nullptr;
  }
  if (pixel_size < 1 || pixel_size > 1000) {
    error = "font: pixel size " + std::to_string(pixel_size) + " is out of range";
    return nullptr;
  }
  if (font_ && size_ == pixel_size) return font_;
  if (!font_) {
    font_ = TTF_OpenFontIndex(face_.file.c_str(), pixel_size, face_.index);
    if (!font_) {
      error = face_.file + ": cannot open face " + std::to_string(face_.index) + " at " + std::to_string(pixel_size) +
              " px (" + TTF_GetError() + "); " +
              (face_.bundled ? std::string("make it again (the build's target vz_fonts)")
                             : "reinstall the Debian package " + std::string(kFontPackage));
      return nullptr;
    }
  } else if (TTF_SetFontSize(font_, pixel_size) != 0) {
    error = face_.file + ": cannot set face " + std::to_string(face_.index) + " to " + std::to_string(pixel_size) +
            " px (" + TTF_GetError() + ")";
    size_ = 0;  // unknown now: the next call sets it again
    return nullptr;
  }
  size_ = pixel_size;
  return font_;
}

bool FontSet::Metrics(int pixel_size, FontMetrics& out, std::string& error) {
  // Answering from the cache also avoids resizing the shared font just to measure a size already
  // seen.
  if (auto it = metrics_.find(pixel_size); it != metrics_.end()) {
    out = it->second;
    return true;
  }
  TTF_Font* font = AtSize(pixel_size, error);
  if (!font) return false;
  out = {TTF_FontHeight(font), TTF_FontLineSkip(font)};
  metrics_.emplace(pixel_size, out);
  return true;
}

// Needs i < s.size(), and always moves `i` forward, so decoding loops end. A malformed sequence
// skips just one byte, so valid text after it is not lost: E3 81 41 yields bad, bad, 'A'.
char32_t NextCodePoint(std::string_view s, std::size_t& i, char32_t bad) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  int len = 0;
  char32_t cp = 0;
  // The smallest value that needs this many bytes. It rejects overlong forms such as C0 80, which
  // would decode to 0 in two bytes.
  char32_t min = 0;
  if (c < 0x80) {
    ++i;
    return c;
  } else if ((c & 0xE0) == 0xC0) {
    len = 2, cp = c & 0x1F, min = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    len = 3, cp = c & 0x0F, min = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    len = 4, cp = c & 0x07, min = 0x10000;
  } else {
    ++i;
    return bad;
  }
  // Checked before the loop, so a sequence cut off at the end of the text is never read past it.
  bool ok = i + len <= s.size();
  // Each continuation byte adds six bits: E3 81 82 gives 3, then 0xC1, then 0x3042.
  for (int k = 1; ok && k < len; ++k) {
    const unsigned char cc = static_cast<unsigned char>(s[i + k]);
    if ((cc & 0xC0) != 0x80) ok = false;
    else cp = (cp << 6) | (cc & 0x3F);
  }
  // Surrogate halves and values above 0x10FFFF are not valid in UTF-8, even when the bytes are
  // well formed.
  if (!ok || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return bad;
  }
  i += static_cast<std::size_t>(len);
  return cp;
}

namespace {

// Past the last code point: marks a malformed byte while decoding.
constexpr char32_t kMalformed = 0x110000;

// Every code point uses at least one byte, so the reserved size is enough for any input.
std::vector<char32_t> Decode(std::string_view s, char32_t bad) {
  std::vector<char32_t> out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) out.push_back(NextCodePoint(s, i, bad));
  return out;
}

}  // namespace

// Malformed bytes become U+FFFD here and cannot be told from a real U+FFFD in the text;
// MissingGlyphs decodes with kMalformed to keep them apart.
std::vector<char32_t> DecodeUtf8(std::string_view s) { return Decode(s, 0xFFFD); }

std::string CodePointName(char32_t cp) {
  char buf[16];
  // Pads to four digits but lets longer values grow: U+0041, U+1F600.
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
  return buf;
}

// Lists each missing code point once, in order of first appearance. With no face open, every code
// point except control characters counts as missing.
std::vector<char32_t> FontSet::MissingGlyphs(std::string_view utf8) {
  std::string error;
  TTF_Font* font = opened_ ? AtSize(kProbeSize, error) : nullptr;
  std::vector<char32_t> missing;
  auto add = [&](char32_t cp) {
    if (std::find(missing.begin(), missing.end(), cp) == missing.end()) missing.push_back(cp);
  };
  for (char32_t cp : Decode(utf8, kMalformed)) {
    // A broken byte sequence is reported even though the face may draw the
    // replacement character: the label is not what its author wrote.
    if (cp == kMalformed) add(0xFFFD);
    else if (cp < 0x20 || cp == 0x7F) continue;
    else if (!font || !TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp))) add(cp);
  }
  return missing;
}

namespace {

// Spare textures kept at most, and their bytes beside the budget: enough
// for a round's worth of new labels.
constexpr std::size_t kSpareTextures = 48;
constexpr std::size_t kSpareBytes = 1u << 20;

}  // namespace

// A capacity of 0 is raised to 1, so the label just made always has a place.
TextCache::TextCache(SDL_Renderer* renderer, FontSet& fonts, std::size_t capacity, std::size_t budgetBytes)
    : renderer_(renderer), fonts_(fonts), capacity_(std::max<std::size_t>(capacity, 1)), budget_(budgetBytes) {}

TextCache::~TextCache() { Clear(); }

// Entries for empty text have no texture, hence the test; Spare never lets a null one into spare_.
// lookup_ holds iterators into entries_, so the two must be emptied together.
void TextCache::Clear() {
  for (Entry& e : entries_)
    if (e.image.texture) SDL_DestroyTexture(e.image.texture);
  for (TextImage& t : spare_) SDL_DestroyTexture(t.texture);
  entries_.clear();
  lookup_.clear();
  spare_.clear();
  bytes_ = spareBytes_ = 0;
}

// Rounds a label's side up to one of a few sizes, so that labels of similar size can reuse each
// other's textures. The extra pixel makes room for the transparent edge Get writes.
int TextCache::TextureSide(int pixels) {
  const int need = std::max(8, pixels + 1);
  // A quarter of the octave below `need`, so four sizes an octave.
  int octave = 1;
  while (octave * 2 <= need) octave *= 2;
  // For 100 pixels: need is 101, the octave 64, the step 16, and the result 112.
  const int step = std::max(1, octave / 4);
  return (need + step - 1) / step * step;
}

// Only a spare of exactly this size is taken. It leaves the spare list, so the caller now owns it,
// and it still shows its old label until overwritten.
SDL_Texture* TextCache::Texture(int w, int h, std::string& error) {
  for (auto it = spare_.begin(); it != spare_.end(); ++it)
    if (it->textureW == w && it->textureH == h) {
      SDL_Texture* t = it->texture;
      spareBytes_ -= Bytes(*it);
      spare_.erase(it);
      return t;
    }
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t) {
    error = "font: cannot make a " + std::to_string(w) + "x" + std::to_string(h) + " texture for a label (" +
            SDL_GetError() + ")";
    return nullptr;
  }
  ++texturesMade_;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

// Adds at the back, so the front is the longest unused; Get trims from there.
void TextCache::Spare(const TextImage& image) {
  if (!image.texture) return;
  spare_.push_back(image);
  spareBytes_ += Bytes(image);
}

// Needs a non-empty list. `last` refers into the final entry, so pop_back comes after its image
// and key have been used.
void TextCache::DropOldest() {
  Entry& last = entries_.back();
  bytes_ -= Bytes(last.image);
  Spare(last.image);
  lookup_.erase(last.key);
  entries_.pop_back();
}

bool TextCache::Get(std::string_view text, int pixel_size, SDL_Color color, TextImage& out, std::string& error,
                    TextStyle style) {
  const std::uint32_t packed = PackColor(color);
  // Bold takes the low bit and the outline the rest, so an outline of 2 in bold gives 5. The clamp
  // matches the one used for rendering, so outlines of 64 and 70 share one entry.
  const int styleKey = (std::clamp(style.outline, 0, 64) << 1) | (style.bold ? 1 : 0);
  auto found = lookup_.find(std::make_tuple(text, pixel_size, packed, styleKey));
  if (found != lookup_.end()) {
    // Moves the entry to the front without copying it, so the iterator stored in lookup_ stays
    // valid.
    entries_.splice(entries_.begin(), entries_, found->second);
    found->second->frame = frame_;
    out = found->second->image;
    return true;
  }

  TTF_Font* font = fonts_.AtSize(pixel_size, error);
  if (!font) return false;
  // Room first, so that the texture of a label dropped can take this one.
  while (CanDropOldest() && entries_.size() >= capacity_) DropOldest();
  // If CanDropOldest refuses, the label is added anyway and the cache grows beyond its capacity.
  TextImage image;
  if (text.empty()) {
    image.h = TTF_FontHeight(font);
  } else {
    // A string_view need not end in a zero byte, but SDL_ttf needs a C string.
    const std::string owned(text);
    // The one face, emboldened or outlined for this picture only.
    TTF_SetFontStyle(font, style.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    TTF_SetFontOutline(font, std::clamp(style.outline, 0, 64));
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, owned.c_str(), color);
    // The font is shared, so outline and style are reset before any return; otherwise they would
    // leak into later measurements.
    TTF_SetFontOutline(font, 0);
    TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
    if (!rendered) {
      error = "font: cannot render \"" + owned + "\" at " + std::to_string(pixel_size) + " px (" + TTF_GetError() + ")";
      return false;
    }
    SDL_Surface* surface = rendered->format->format == SDL_PIXELFORMAT_ARGB8888
                               ? rendered
                               : SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    // Frees the rendered surface even when conversion failed, and never twice when no conversion
    // was needed.
    if (surface != rendered) SDL_FreeSurface(rendered);
    if (!surface) {
      error = "font: cannot convert \"" + owned + "\" (" + SDL_GetError() + ")";
      return false;
    }
    image.w = surface->w;
    image.h = surface->h;
    image.textureW = TextureSide(image.w);
    image.textureH = TextureSide(image.h);
    while (CanDropOldest() && bytes_ + Bytes(image) > budget_) DropOldest();
    // The budget is applied only now because the label's size is unknown until it is rendered.
    // Textures dropped just above can be picked up here.
    image.texture = Texture(image.textureW, image.textureH, error);
    if (!image.texture) {
      SDL_FreeSurface(surface);
      return false;
    }
    // The label, and the column and row beyond it see-through: a filtered
    // read at its edge takes them in, and a reused texture still holds an
    // older label there.
    const SDL_Rect area{0, 0, image.w, image.h};
    // Long enough for either strip: a 30 x 12 label needs 13 texels for the column, which includes
    // the corner, and 30 for the row, and gets 31.
    const std::vector<std::uint32_t> clear(static_cast<std::size_t>(std::max(image.w, image.h) + 1), 0);
    const SDL_Rect column{image.w, 0, 1, image.h + 1}, row{0, image.h, image.w, 1};
    const bool uploaded = SDL_UpdateTexture(image.texture, &area, surface->pixels, surface->pitch) == 0 &&
                          SDL_UpdateTexture(image.texture, &column, clear.data(), 4) == 0 &&
                          SDL_UpdateTexture(image.texture, &row, clear.data(), image.w * 4) == 0;
    SDL_FreeSurface(surface);
    if (!uploaded) {
      error = "font: cannot upload \"" + owned + "\" (" + SDL_GetError() + ")";
      // The texture is not yet in entries_ or counted in bytes_, so nothing else would free it.
      SDL_DestroyTexture(image.texture);
      return false;
    }
  }
  ++rasterizations_;

  // The spare textures no label of their size took soon enough go.
  while (!spare_.empty() && (spare_.size() > kSpareTextures || spareBytes_ > kSpareBytes)) {
    // Trimming runs after this label had its chance at a spare, and stops once both the count and
    // the byte limit are met.
    spareBytes_ -= Bytes(spare_.front());
    SDL_DestroyTexture(spare_.front().texture);
    spare_.pop_front();
  }
  bytes_ += Bytes(image);
  Key key{std::string(text), pixel_size, packed, styleKey};
  // The entry keeps its own copy of the key, because DropOldest needs it to find the matching
  // lookup_ element.
  entries_.push_front(Entry{key, image, frame_});
  lookup_.emplace(std::move(key), entries_.begin());
  out = image;
  return true;
}

}  // namespace vz
