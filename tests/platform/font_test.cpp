// The label font: found through fontconfig at the right face of its
// collection, covering the game's languages, honest about what it lacks, and
// rasterizing a label only when it changes.
#include "platform/sdl/font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vz {
namespace {

#if VZ_WITH_FONTCONFIG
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

#endif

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

#if VZ_WITH_FONTCONFIG
TEST(CjkFont, AnAbsentFamilyIsNotPassedOffAsAFallback) {
  FontFace face;
  std::string error;
  EXPECT_FALSE(FindCjkFont(face, error, {"Vorazavivo Absent Face"}));
  EXPECT_NE(error.find("fonts-noto-cjk"), std::string::npos) << error;
  EXPECT_NE(error.find("Vorazavivo Absent Face"), std::string::npos) << error;
}
#endif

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
    // The third change drops the first label, whose texture may take it.
    if (expected < 4) {
      EXPECT_NE(image.texture, first.texture);
    }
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
  const SDL_Rect src{0, 0, large.w, large.h};
  ASSERT_EQ(SDL_RenderCopy(target.renderer, large.texture, &src, &dst), 0) << SDL_GetError();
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

TEST(TextCacheSizes, TexturesComeInQuarterOctavesWithRoomForTheSeeThroughEdge) {
  struct Case {
    int pixels, side;
  } cases[] = {{0, 8}, {1, 8}, {7, 8}, {8, 10}, {9, 10}, {15, 16}, {16, 20}, {63, 64}, {64, 80}, {100, 112}, {1000, 1024}};
  for (const Case& c : cases) EXPECT_EQ(TextCache::TextureSide(c.pixels), c.side) << c.pixels << " px";
  for (int px = 0; px < 5000; ++px) {
    const int side = TextCache::TextureSide(px);
    ASSERT_GT(side, px) << "no room for the see-through edge of " << px << " px";
    ASSERT_LE(side, std::max(8, (px + 1) * 5 / 4 + 1)) << px << " px";
  }
}

TEST_F(CjkFontSet, ANewLabelEveryFrameReusesTheTexturesOfTheLabelsDropped) {
  // A coin counter that changes every frame for a long run: the textures
  // made stay a handful, not one per label.
  SoftwareTarget target;
  TextCache cache(target.renderer, *fonts_, 8);
  const SDL_Color white{255, 255, 255, 255};
  std::string error;
  for (int coins = 100000; coins < 100600; ++coins) {
    TextImage image;
    ASSERT_TRUE(cache.Get("X " + std::to_string(coins), 24, white, image, error)) << error;
    ASSERT_NE(image.texture, nullptr);
  }
  EXPECT_EQ(cache.rasterizations(), 600u);
  EXPECT_LE(cache.texturesMade(), 9u);
  EXPECT_EQ(cache.size(), 8u);
}

TEST_F(CjkFontSet, TheLabelsTexturesStayWithinTheByteBudgetButNotWithinAFrame) {
  // An hour of a round counter at 48 px, one new label a frame: the cache
  // holds no more than its budget, however many labels it may count.
  SoftwareTarget target;
  constexpr std::size_t kBudget = 512u << 10;  // some eight of these labels
  TextCache cache(target.renderer, *fonts_, 1000, kBudget);
  const SDL_Color white{255, 255, 255, 255};
  std::string error;
  std::size_t most = 0;
  for (int round = 1; round <= 2000; ++round) {
    cache.NextFrame();
    TextImage image;
    ASSERT_TRUE(cache.Get("ROUND " + std::to_string(round), 48, white, image, error)) << error;
    most = std::max(most, cache.bytes());
  }
  EXPECT_LE(most, kBudget);
  EXPECT_GT(cache.bytes(), kBudget / 2) << "the budget is used, not thrown away";
  EXPECT_LT(cache.size(), 100u);
  EXPECT_LE(cache.spareBytes(), 1u << 20);

  // One frame that shows more labels than the budget holds: every one is
  // kept, each in a texture of its own, until the frame is over.
  cache.NextFrame();
  std::vector<SDL_Texture*> drawn;
  for (int i = 0; i < 40; ++i) {
    TextImage image;
    ASSERT_TRUE(cache.Get("LABEL OF THE FRAME " + std::to_string(i), 48, white, image, error)) << error;
    drawn.push_back(image.texture);
  }
  EXPECT_GT(cache.bytes(), kBudget);
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ(std::unique(drawn.begin(), drawn.end()), drawn.end()) << "no texture of the frame was taken back";
  cache.NextFrame();
  TextImage image;
  ASSERT_TRUE(cache.Get("THE NEXT FRAME", 48, white, image, error)) << error;
  EXPECT_LE(cache.bytes(), kBudget) << "back within budget once the frame is over";
}

TEST_F(CjkFontSet, AReusedTextureShowsNothingOfTheLongerLabelItHeld) {
  // "ROUND 88...8" leaves its texture to the same less one 8 (of the same
  // size class); the column and row just past the new label, which a
  // filtered read at its edge takes in, must be see-through, not the old
  // label's strokes.
  SoftwareTarget target;
  TextCache cache(target.renderer, *fonts_, 1);
  const SDL_Color white{255, 255, 255, 255};
  std::string error;
  TTF_Font* font = fonts_->AtSize(20, error);
  ASSERT_NE(font, nullptr) << error;
  const auto width = [&](const std::string& text) {
    int w = 0, h = 0;
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return w;
  };
  std::string text = "ROUND 8";
  while (TextCache::TextureSide(width(text + "8")) != TextCache::TextureSide(width(text))) text += "8";
  TextImage longer, shorter;
  ASSERT_TRUE(cache.Get(text + "8", 20, white, longer, error)) << error;
  ASSERT_TRUE(cache.Get(text, 20, white, shorter, error)) << error;
  ASSERT_EQ(shorter.texture, longer.texture) << "the dropped label's texture is reused";
  ASSERT_LT(shorter.w, longer.w);
  ASSERT_LT(shorter.w, shorter.textureW);
  ASSERT_LT(shorter.h, shorter.textureH);
  ASSERT_LE(shorter.textureW, target.surface->w);
  ASSERT_LE(shorter.textureH, target.surface->h);

  SDL_SetRenderDrawColor(target.renderer, 0, 0, 0, 255);
  SDL_RenderClear(target.renderer);
  const SDL_Rect whole{0, 0, shorter.textureW, shorter.textureH};
  ASSERT_EQ(SDL_RenderCopy(target.renderer, shorter.texture, &whole, &whole), 0) << SDL_GetError();
  const auto* pixels = static_cast<const std::uint8_t*>(target.surface->pixels);
  const auto lit = [&](int x, int y) { return pixels[y * target.surface->pitch + x * 4] > 0; };
  int inside = 0;
  for (int y = 0; y < shorter.h; ++y)
    for (int x = 0; x < shorter.w; ++x) inside += lit(x, y);
  EXPECT_GT(inside, 50) << "the new label is drawn";
  for (int y = 0; y <= shorter.h; ++y) EXPECT_FALSE(lit(shorter.w, y)) << "column past the label, row " << y;
  for (int x = 0; x <= shorter.w; ++x) EXPECT_FALSE(lit(x, shorter.h)) << "row past the label, column " << x;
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
