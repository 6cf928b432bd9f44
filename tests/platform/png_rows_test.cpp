// Atlas pages decoded a few rows at a time: every kind of PNG comes out as
// the same RGBA pixels SDL_image gives, however the rows are asked for, and
// a damaged page fails with its file named instead of taking the game down.
#include "platform/sdl/png_rows.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/atlas_pages.h"
#include "../kit/scratch_dir.h"

namespace vz {
namespace {

namespace fs = std::filesystem;

// Makes small PNGs with libpng in a scratch directory, then reads them back through PngRows and
// AtlasPages. WritePng turns a Kind into a file of predictable pixels, which the first test
// decodes in uneven bands and compares row by row with SDL_image's result. The other two tests
// shorten or alter the bytes of a good file and expect a failed result with a reason in the error
// string. The last one goes through the whole atlas path, so its calls run in order: Start,
// Attach, Use, then Finish and Pump.
struct Kind {
  const char* name;
  int colorType;
  // Bits per sample, or per index in a palette picture; 16 makes WritePng fill two bytes for each
  // sample.
  int depth;
  bool interlaced;
  bool transparency;  // a tRNS chunk
};

// A w x h picture of the kind, its samples a pattern of x and y. libpng's
// errors only come from our own mistakes here: they fail the test.
bool WritePng(const std::string& file, const Kind& k, int w, int h) {
  std::FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // With no error handlers given, libpng reports an error by jumping back here, so this has to
  // stand before the calls that write. The branch then releases both the structs and the file.
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, w, h, k.depth, k.colorType, k.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  png_byte alphas[16];
  // Entry 15, the last, is (240, 15, 105) with alpha 255; entry 0 has alpha 0, so the alphas span
  // the full range.
  for (int i = 0; i < 16; ++i) {
    palette[i] = {static_cast<png_byte>(i * 16), static_cast<png_byte>(255 - i * 16), static_cast<png_byte>(i * 7)};
    alphas[i] = static_cast<png_byte>(i * 17);
  }
  if (k.colorType == PNG_COLOR_TYPE_PALETTE) {
    png_set_PLTE(png, info, palette, 16);
    if (k.transparency) png_set_tRNS(png, info, alphas, 16, nullptr);
  } else if (k.transparency) {
    // Without a palette, tRNS names one colour instead of a list of alphas. Grey and RGB read
    // different fields of the key, so all of them are set.
    png_color_16 key{};
    key.red = key.green = key.blue = key.gray = 3;
    png_set_tRNS(png, info, nullptr, 0, &key);
  }
  png_write_info(png, info);
  // PNG stores 16-bit samples high byte first, so libpng has to swap the bytes of each sample on
  // the way out.
  if (k.depth == 16) png_set_swap(png);  // the rows below are little-endian 16-bit samples
  const int channels = png_get_channels(png, info);
  const int bytesPer = k.depth == 16 ? 2 : 1;
  // Static because an error jumps out of this function by longjmp, which must not skip the
  // destructor of a local vector.
  static std::vector<png_byte> row;
  row.assign(static_cast<size_t>(w) * channels * bytesPer + 1, 0);
  // 7 for Adam7, otherwise 1. Each pass is handed all h full rows, and libpng picks out the pixels
  // that belong to it.
  const int passes = png_set_interlace_handling(png);
  for (int pass = 0; pass < passes; ++pass)
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x)
        for (int c = 0; c < channels; ++c) {
          // The mask keeps palette indices within the 16 entries: x = 2, y = 1, c = 0 gives 85,
          // which stays 85 as a sample but becomes index 5.
          const int v = (x * 37 + y * 11 + c * 71) & (k.colorType == PNG_COLOR_TYPE_PALETTE ? 15 : 255);
          if (bytesPer == 2) {
            row[static_cast<size_t>((x * channels + c) * 2)] = static_cast<png_byte>(v * 3);
            row[static_cast<size_t>((x * channels + c) * 2 + 1)] = static_cast<png_byte>(v);
          } else {
            row[static_cast<size_t>(x * channels + c)] = static_cast<png_byte>(v);
          }
        }
      png_write_row(png, row.data());
    }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may only reach the disk here, so a failed close counts as a failed write.
  return std::fclose(f) == 0;
}

class PngRowsTest : public ::testing::Test {
 protected:
  vz::test::ScratchDir scratch_;
  // Refers to the path held by scratch_, which must therefore be declared, and so constructed,
  // first.
  const fs::path& dir_ = scratch_.path();
};

TEST_F(PngRowsTest, EveryKindOfPngGivesSdlImagesPixelsInAnyBands) {
  const Kind kinds[] = {
      {"rgba", PNG_COLOR_TYPE_RGBA, 8, false, false},
      {"rgb", PNG_COLOR_TYPE_RGB, 8, false, false},
      {"rgb with a transparent colour", PNG_COLOR_TYPE_RGB, 8, false, true},
      {"palette with alphas", PNG_COLOR_TYPE_PALETTE, 4, false, true},
      {"grey", PNG_COLOR_TYPE_GRAY, 8, false, false},
      {"grey and alpha, 16-bit", PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, false},
      {"rgba, 16-bit", PNG_COLOR_TYPE_RGBA, 16, false, false},
      {"rgba, interlaced", PNG_COLOR_TYPE_RGBA, 8, true, false},
  };
  constexpr int kW = 37, kH = 23;
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    const std::string file = (dir_ / "page.png").string();
    ASSERT_TRUE(WritePng(file, k, kW, kH));
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // IMG_Load picks a surface format to suit the file. RGBA32 means the bytes R, G, B, A in
    // memory on any machine, so the rows can be compared as bytes.
    SDL_Surface* expected = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(expected, nullptr);

    PngRows png;
    std::string error;
    ASSERT_TRUE(png.Open(file, error)) << error;
    EXPECT_EQ(png.width(), kW);
    EXPECT_EQ(png.height(), kH);
    // Bands of one row, of several, and more than are left; a pitch wider
    // than a row.
    const std::size_t pitch = kW * 4 + 12;
    // Rows are 148 bytes long and 160 apart. The 0xee filling helps rows that were never written
    // to show up as different.
    std::vector<std::uint8_t> got(pitch * kH, 0xee);
    int y = 0;
    // The bands start at rows 0, 1, 4 and 11. The last asks for 100 rows with 12 left, which must
    // succeed and stay inside the buffer.
    for (int band : {1, 3, 7, 100}) {
      ASSERT_TRUE(png.Read(got.data() + y * pitch, pitch, band, error)) << error;
      y = std::min(kH, y + band);
    }
    int differ = 0;
    // Only the 148 pixel bytes of a row are compared: the two buffers have their own pitches, and
    // the padding holds no pixels.
    for (int row = 0; row < kH; ++row)
      differ += std::memcmp(got.data() + row * pitch, static_cast<const std::uint8_t*>(expected->pixels) + row * expected->pitch,
                            kW * 4) != 0;
    EXPECT_EQ(differ, 0) << "rows that differ from SDL_image's";
    SDL_FreeSurface(expected);
  }
}

TEST_F(PngRowsTest, ADamagedFileIsRefusedWithAReason) {
  const std::string good = (dir_ / "good.png").string();
  ASSERT_TRUE(WritePng(good, {"rgba", PNG_COLOR_TYPE_RGBA, 8, false, false}, 300, 200));
  std::ifstream in(good, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  struct Case {
    const char* name;
    std::string bytes;
    bool opens;  // the header reads; the rows do not
  };
  std::string flipped = bytes;
  // XOR with a nonzero value is certain to change the byte, whatever it was.
  flipped[bytes.size() / 2] = static_cast<char>(flipped[bytes.size() / 2] ^ 0x5a);
  const Case cases[] = {{"cut short in its pixels", bytes.substr(0, bytes.size() / 2), true},
                        {"a byte of its pixels changed", flipped, true},
                        {"not a PNG", std::string(200, 'x'), false},
                        {"empty", "", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = (dir_ / "bad.png").string();
    // The temporary stream closes at the end of the statement, so the bytes are on file before
    // Open reads them. Truncating matters because each case reuses the name.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
    PngRows png;
    std::string error;
    const bool opened = png.Open(file, error);
    EXPECT_EQ(opened, c.opens) << error;
    if (opened) {
      std::vector<std::uint8_t> rows(300 * 4 * 200);
      // Asks for all 200 rows at once, so the damage is reached wherever in the pixels it lies.
      EXPECT_FALSE(png.Read(rows.data(), 0, 200, error));
      EXPECT_FALSE(png.Read(rows.data(), 0, 1, error)) << "a failed file stays failed";
    }
    EXPECT_FALSE(error.empty());
  }
  PngRows png;
  std::string error;
  EXPECT_FALSE(png.Open((dir_ / "none.png").string(), error));
  EXPECT_EQ(error, "cannot be opened");
}

// A sparse page cut short: its sprites never come, the failure names the
// file, and nothing else is disturbed.
TEST_F(PngRowsTest, ADamagedSparsePageFailsNamedAndItsSpritesDoNotCome) {
  ASSERT_TRUE(WritePng((dir_ / "atlas_0.png").string(), {"rgba", PNG_COLOR_TYPE_RGBA, 8, false, false}, 300, 200));
  std::ifstream in(dir_ / "atlas_0.png", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  // Two thirds of the bytes still hold the header, so the size can be read and the damage only
  // shows among the pixels.
  std::ofstream(dir_ / "atlas_0.png", std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() * 2 / 3);
  // Two small sprites on a large page: it is cut.
  std::ofstream(dir_ / "atlas.json") << R"({"pages": [{"file": "atlas_0.png", "group": "g", "w": 300, "h": 200}],
      "sprites": {"g/a": {"page": 0, "x": 10, "y": 10, "w": 20, "h": 20, "content": [2, 2, 16, 16]},
                  "g/b": {"page": 0, "x": 250, "y": 170, "w": 30, "h": 20, "content": [0, 0, 30, 20]}}})";
  // A software renderer draws into a plain surface, so the test needs no window.
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(r, nullptr) << SDL_GetError();
  {
    // The inner block destroys pages before the renderer it is attached to, since SDL textures
    // belong to their renderer.
    AtlasPages pages;
    std::string error;
    ASSERT_TRUE(pages.Start(dir_.string(), error)) << error;
    // The sprites cover 20 * 20 + 30 * 20 = 1000 of the page's 60000 pixels.
    ASSERT_TRUE(pages.CutPage(0));
    pages.Attach(r);
    pages.Use({"g/a", "g/b"});
    EXPECT_EQ(pages.Find("g/a").texture, nullptr);
    EXPECT_EQ(pages.Find("g/b").texture, nullptr);
    EXPECT_FALSE(pages.Finish(error));
    EXPECT_NE(error.find("atlas_0.png: cannot load atlas page (damaged"), std::string::npos) << error;
    // True here means nothing is left to wait for, not success, so a loop that pumps until true
    // would still end after a failure.
    EXPECT_TRUE(pages.Pump(1u << 20)) << "a failed page is settled";
  }
  // The renderer draws into target, so it goes first.
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}

}  // namespace
}  // namespace vz
