// The label font: found through fontconfig at the right face of its
// collection, covering the game's languages, honest about what it lacks, and
// rasterizing a label only when it changes.
#include "platform/sdl/font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vz {
namespace {

TEST(CjkFont, FontconfigFindsTheFaceAskedForInsideTheCollection) {
  // The collection holds one face per region; opening the file at the wrong
  // index would silently give Japanese glyph forms to a Korean face.
  for (const char* family : {"Noto Sans CJK JP", "Noto Sans CJK KR"}) {
    SCOPED_TRACE(family);
    FontFace face;
    std::string error;
    ASSERT_TRUE(FindCjkFont(face, error, {family})) << error;
    EXPECT_TRUE(std::filesystem::is_regular_file(face.file)) << face.file;
    EXPECT_EQ(face.family, family);

    FontSet fonts;
    ASSERT_TRUE(fonts.Open(face, error)) << error;
    TTF_Font* font = fonts.AtSize(24, error);
    ASSERT_NE(font, nullptr) << error;
    EXPECT_STREQ(TTF_FontFaceFamilyName(font), family);
    const int height24 = TTF_FontHeight(font);
    // One face, set to each size: a face per size would hold its tables
    // again for every size.
    TTF_Font* big = fonts.AtSize(48, error);
    ASSERT_NE(big, nullptr) << error;
    EXPECT_EQ(big, font);
    EXPECT_NEAR(TTF_FontHeight(big), 2 * height24, 2) << "the new size took";
    EXPECT_STREQ(TTF_FontFaceFamilyName(big), family);
  }
}

// Switching the one face between sizes must leave nothing of one size in
// another: the heights kept per size are the face's own, and a text drawn
// at a size after others looks exactly as it did the first time.
TEST(CjkFont, ASizeSwitchedBackToDrawsAndMeasuresAsBefore) {
  FontSet fonts;
  std::string error;
  ASSERT_TRUE(fonts.Open(error)) << error;
  const auto draw = [&](int px) {
    TTF_Font* font = fonts.AtSize(px, error);
    EXPECT_NE(font, nullptr) << error;
    SDL_Surface* s = font ? TTF_RenderUTF8_Blended(font, "현재 忍者 Ab", SDL_Color{255, 255, 255, 255}) : nullptr;
    std::vector<std::uint8_t> pixels;
    if (!s) return pixels;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    for (int y = 0; y < rgba->h; ++y) {
      const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
      pixels.insert(pixels.end(), row, row + rgba->w * 4);
    }
    pixels.push_back(static_cast<std::uint8_t>(rgba->w));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
    return pixels;
  };
  const std::vector<std::uint8_t> first = draw(24);
  ASSERT_FALSE(first.empty());
  FontMetrics m24, m40;
  ASSERT_TRUE(fonts.Metrics(24, m24, error)) << error;
  ASSERT_TRUE(fonts.Metrics(40, m40, error)) << error;
  EXPECT_NE(draw(40), first);
  EXPECT_EQ(draw(24), first);
  TTF_Font* font = fonts.AtSize(40, error);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(m40.height, TTF_FontHeight(font));
  EXPECT_EQ(m40.lineSkip, TTF_FontLineSkip(font));
  FontMetrics again;
  ASSERT_TRUE(fonts.Metrics(24, again, error));
  EXPECT_EQ(again.height, m24.height);
  EXPECT_GT(m40.height, m24.height * 3 / 2);
  EXPECT_EQ(fonts.AtSize(0, error), nullptr);
  EXPECT_NE(error.find("out of range"), std::string::npos) << error;
}

TEST(CjkFont, AnAbsentFamilyIsNotPassedOffAsAFallback) {
  FontFace face;
  std::string error;
  EXPECT_FALSE(FindCjkFont(face, error, {"Vorazavivo Absent Face"}));
  EXPECT_NE(error.find("fonts-noto-cjk"), std::string::npos) << error;
  EXPECT_NE(error.find("Vorazavivo Absent Face"), std::string::npos) << error;
}

class CjkFontSet : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fonts_ = new FontSet;
    std::string error;
    open_ = fonts_->Open(error);
    error_ = error;
  }
  static void TearDownTestSuite() {
    delete fonts_;
    fonts_ = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(open_) << error_; }

  static FontSet* fonts_;
  static bool open_;
  static std::string error_;
};
FontSet* CjkFontSet::fonts_ = nullptr;
bool CjkFontSet::open_ = false;
std::string CjkFontSet::error_;

TEST_F(CjkFontSet, ReportsExactlyTheGlyphsItLacks) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<char32_t> missing;
  } cases[] = {
      {"Korean", "현재 패턴 번호", {}},
      {"Japanese", "忍者", {}},
      {"English", "Stage Clear! Best: 12,345 (x3) - 'ok'?", {}},
      {"line breaks are layout", "忍者\n현재\tA", {}},
      {"emoji", "\xF0\x9F\x98\x80", {0x1F600}},
      {"private use", "\xEE\x80\x80", {0xE000}},
      {"mixed, each once, in order", "A\xEE\x80\x80\xF0\x9F\x98\x80\xEE\x80\x80 \xF0\x9F\x98\x80", {0xE000, 0x1F600}},
      {"malformed UTF-8", "ok\xFF", {0xFFFD}},
      {"truncated sequence", "\xED\x98", {0xFFFD}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(fonts_->MissingGlyphs(c.text), c.missing);
  }
  EXPECT_EQ(CodePointName(0x1F600), "U+1F600");
  EXPECT_EQ(CodePointName(0xD604), "U+D604");
}

// A software renderer drawing into a plain surface: no display needed.
struct SoftwareTarget {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 256, 64, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ~SoftwareTarget() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
};

TEST_F(CjkFontSet, LabelIsRasterizedAgainOnlyWhenTextSizeOrColourChanges) {
  SoftwareTarget target;
  ASSERT_NE(target.renderer, nullptr) << SDL_GetError();
  TextCache cache(target.renderer, *fonts_, 3);
  const SDL_Color white{255, 255, 255, 255};
  std::string error;
  TextImage first;
  ASSERT_TRUE(cache.Get("현재 패턴 번호", 24, white, first, error)) << error;
  ASSERT_NE(first.texture, nullptr);
  EXPECT_GT(first.w, first.h);
  EXPECT_EQ(cache.rasterizations(), 1u);

  TextImage again;
  for (int frame = 0; frame < 10; ++frame) ASSERT_TRUE(cache.Get("현재 패턴 번호", 24, white, again, error));
  EXPECT_EQ(again.texture, first.texture);
  EXPECT_EQ(cache.rasterizations(), 1u);

  struct Change {
    const char* what;
    std::string text;
    int size;
    SDL_Color color;
  } changes[] = {
      {"text", "현재 패턴 번호 2", 24, white},
      {"size", "현재 패턴 번호", 32, white},
      {"colour", "현재 패턴 번호", 24, SDL_Color{255, 255, 255, 128}},
  };
  std::uint64_t expected = 1;
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    TextImage image;
    ASSERT_TRUE(cache.Get(c.text, c.size, c.color, image, error)) << error;
    EXPECT_EQ(cache.rasterizations(), ++expected);
    EXPECT_NE(image.texture, first.texture);
  }
  // Capacity 3: the first label was the least recently used and is gone;
  // the newest ones are still served from the cache.
  EXPECT_EQ(cache.size(), 3u);
  TextImage image;
  ASSERT_TRUE(cache.Get(changes[2].text, changes[2].size, changes[2].color, image, error));
  EXPECT_EQ(cache.rasterizations(), expected);
  ASSERT_TRUE(cache.Get("현재 패턴 번호", 24, white, image, error));
  EXPECT_EQ(cache.rasterizations(), expected + 1);

  // An empty label has no texture but is no error.
  ASSERT_TRUE(cache.Get("", 24, white, image, error)) << error;
  EXPECT_EQ(image.texture, nullptr);
  EXPECT_EQ(image.w, 0);
  EXPECT_GT(image.h, 0);
}

TEST_F(CjkFontSet, LabelIsDrawnInItsColourAndGrowsWithItsSize) {
  SoftwareTarget target;
  TextCache cache(target.renderer, *fonts_);
  std::string error;
  TextImage small, large;
  ASSERT_TRUE(cache.Get("忍者", 20, SDL_Color{0, 255, 0, 255}, small, error)) << error;
  ASSERT_TRUE(cache.Get("忍者", 40, SDL_Color{0, 255, 0, 255}, large, error)) << error;
  EXPECT_GT(large.h, small.h * 3 / 2);
  EXPECT_GT(large.w, small.w * 3 / 2);

  SDL_SetRenderDrawColor(target.renderer, 0, 0, 0, 255);
  SDL_RenderClear(target.renderer);
  const SDL_Rect dst{0, 0, large.w, large.h};
  ASSERT_EQ(SDL_RenderCopy(target.renderer, large.texture, nullptr, &dst), 0) << SDL_GetError();
  int green = 0, other = 0;
  const auto* pixels = static_cast<const std::uint8_t*>(target.surface->pixels);
  for (int y = 0; y < large.h; ++y)
    for (int x = 0; x < large.w; ++x) {
      const std::uint8_t* p = pixels + y * target.surface->pitch + x * 4;
      if (p[1] > 200 && p[0] < 30 && p[2] < 30) ++green;
      if (p[0] > 30 || p[2] > 30) ++other;
    }
  EXPECT_GT(green, 50) << "the strokes of two kanji at 40 px";
  EXPECT_EQ(other, 0);
}

// The banners' look: bold letters are wider and heavier than the face's
// own; an outline's picture is the letters grown by its width on every side;
// each look is a picture of its own in the cache, and the face is left as it
// was for the next plain label.
TEST_F(CjkFontSet, BoldAndOutlinedLettersArePicturesOfTheirOwn) {
  SoftwareTarget target;
  TextCache cache(target.renderer, *fonts_);
  const SDL_Color white{255, 255, 255, 255};
  std::string error;
  TextImage plain, bold, ring, plainAgain;
  ASSERT_TRUE(cache.Get("STAGE CLEAR", 40, white, plain, error)) << error;
  ASSERT_TRUE(cache.Get("STAGE CLEAR", 40, white, bold, error, TextStyle{true, 0})) << error;
  ASSERT_TRUE(cache.Get("STAGE CLEAR", 40, white, ring, error, TextStyle{true, 4})) << error;
  EXPECT_NE(bold.texture, plain.texture);
  EXPECT_NE(ring.texture, bold.texture);
  EXPECT_GT(bold.w, plain.w);
  EXPECT_EQ(ring.w, bold.w + 8);
  EXPECT_EQ(ring.h, bold.h + 8);
  EXPECT_EQ(cache.rasterizations(), 3u);
  cache.Clear();
  ASSERT_TRUE(cache.Get("STAGE CLEAR", 40, white, plainAgain, error)) << error;
  EXPECT_EQ(plainAgain.w, plain.w) << "the face kept the bold or the outline";
  EXPECT_EQ(plainAgain.h, plain.h);
}

}  // namespace
}  // namespace vz
