// The label font: found through fontconfig at the right face of its
// collection, covering the game's languages, honest about what it lacks, and
// rasterizing a label only when it changes.
#include "platform/sdl/font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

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
    EXPECT_EQ(fonts.AtSize(24, error), font) << "each size opens once";
    EXPECT_NE(fonts.AtSize(25, error), font);
  }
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

}  // namespace
}  // namespace vz
