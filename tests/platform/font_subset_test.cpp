// The bundled font: the desktop's own face cut down to the game's characters,
// drawing them exactly as the whole collection does, found in the content's
// fonts/ folder before the build's, and what the content check holds text to.
#include "platform/sdl/font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "../kit/scratch_dir.h"
#include "app/content_glyphs.h"
#include "platform/content_dirs.h"
#include "platform/resources.h"

namespace vz {
namespace {

namespace fs = std::filesystem;

// Text drawn with a face at a size: the pixels and the size, or nothing.
std::vector<std::uint8_t> Draw(TTF_Font* font, const char* text) {
  std::vector<std::uint8_t> pixels;
  SDL_Surface* s = font ? TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255}) : nullptr;
  if (!s) return pixels;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    pixels.insert(pixels.end(), row, row + rgba->w * 4);
  }
  pixels.push_back(static_cast<std::uint8_t>(rgba->w));
  pixels.push_back(static_cast<std::uint8_t>(rgba->h));
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(s);
  return pixels;
}

// The face of a collection with that family and style, as SDL_ttf names them.
int FaceIndex(const char* collection, const std::string& family, const std::string& style) {
  for (int i = 0; i < 32; ++i) {
    TTF_Font* f = TTF_OpenFontIndex(collection, 16, i);
    if (!f) return -1;
    const char* f_family = TTF_FontFaceFamilyName(f);
    const char* f_style = TTF_FontFaceStyleName(f);
    const bool match = f_family && f_style && f_family == family && f_style == style;
    TTF_CloseFont(f);
    if (match) return i;
  }
  return -1;
}

class BundledFont : public ::testing::Test {
 protected:
  void SetUp() override {
    UseContent(VZ_CONTENT_DIR);
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  }
  void TearDown() override { TTF_Quit(); }
};

// The wrong face of the collection would draw every character, only with
// another region's glyph forms and metrics; so the cut face must draw the
// game's texts pixel for pixel as the collection's face does, in both
// weights, and the collection's Korean face must not.
TEST_F(BundledFont, DrawsTheGamesTextsExactlyAsTheDesktopsFaceOfTheCollection) {
  const char* const texts[] = {"Ver 1.0.0 SCORE 12,345", "忍者の道", "현재 패턴 번호", "このゲームは、データ。", "게임 리뷰"};
  struct Weight {
    FontWeight weight;
    const char* collection;
    const char* style;
  } weights[] = {{FontWeight::Regular, VZ_FONT_COLLECTION_REGULAR, "Regular"},
                 {FontWeight::Bold, VZ_FONT_COLLECTION_BOLD, "Bold"}};
  const std::string family = DefaultCjkFamilies().front();
  for (const Weight& w : weights) {
    SCOPED_TRACE(w.style);
    FontFace face;
    std::string error;
    ASSERT_TRUE(BundledFontFace(face, error, w.weight)) << error;
    EXPECT_EQ(fs::path(face.file).parent_path(), fs::path(BuiltFontDir()));
    const int index = FaceIndex(w.collection, family, w.style);
    ASSERT_GE(index, 0) << w.collection << " has no face " << family << " " << w.style;
    const int korean = FaceIndex(w.collection, "Noto Sans CJK KR", w.style);
    ASSERT_GE(korean, 0);
    for (int size : {17, 24, 48}) {
      SCOPED_TRACE(size);
      TTF_Font* cut = TTF_OpenFont(face.file.c_str(), size);
      TTF_Font* whole = TTF_OpenFontIndex(w.collection, size, index);
      TTF_Font* other = TTF_OpenFontIndex(w.collection, size, korean);
      ASSERT_TRUE(cut && whole && other) << TTF_GetError();
      EXPECT_STREQ(TTF_FontFaceFamilyName(cut), family.c_str());
      EXPECT_STREQ(TTF_FontFaceStyleName(cut), w.style);
      EXPECT_EQ(TTF_FontHeight(cut), TTF_FontHeight(whole));
      EXPECT_EQ(TTF_FontAscent(cut), TTF_FontAscent(whole));
      EXPECT_EQ(TTF_FontLineSkip(cut), TTF_FontLineSkip(whole));
      bool differsFromKorean = false;
      for (const char* text : texts) {
        const std::vector<std::uint8_t> drawn = Draw(cut, text);
        ASSERT_FALSE(drawn.empty()) << text << ": " << TTF_GetError();
        EXPECT_TRUE(drawn == Draw(whole, text)) << text;
        differsFromKorean = differsFromKorean || drawn != Draw(other, text);
      }
      EXPECT_TRUE(differsFromKorean) << "the texts do not tell the collection's faces apart";
      TTF_CloseFont(cut);
      TTF_CloseFont(whole);
      TTF_CloseFont(other);
    }
  }
}

// Every listed character is in both cut faces (a character the collection
// lacks would be dropped without a word), nothing much else is, and the
// files are a small part of the 19.5 MB collection.
TEST_F(BundledFont, HoldsTheListedCharactersAndLittleElse) {
  std::ifstream list(VZ_FONT_CHARSET);
  ASSERT_TRUE(list) << VZ_FONT_CHARSET;
  std::vector<char32_t> listed;
  for (std::string line; std::getline(list, line);)
    if (line.rfind("U+", 0) == 0) listed.push_back(static_cast<char32_t>(std::stoul(line.substr(2), nullptr, 16)));
  EXPECT_GT(listed.size(), 95u + 100u) << "printable ASCII and the content's Korean and Japanese";
  for (FontWeight weight : {FontWeight::Regular, FontWeight::Bold}) {
    FontFace face;
    std::string error;
    ASSERT_TRUE(BundledFontFace(face, error, weight)) << error;
    SCOPED_TRACE(face.file);
    EXPECT_LT(fs::file_size(face.file), 200u * 1024);
    TTF_Font* font = TTF_OpenFont(face.file.c_str(), 16);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    for (char32_t cp : listed) EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp)) << CodePointName(cp);
    // Neighbours of listed characters that no text uses.
    for (char32_t cp : {char32_t{0xD734}, char32_t{0x5BFF}, char32_t{0x30F4}, char32_t{0x00E9}})
      EXPECT_FALSE(TTF_GlyphIsProvided32(font, cp)) << CodePointName(cp);
    TTF_CloseFont(font);
  }
}

// A text the bundled font cannot draw is refused with its file, object and
// field, once for both faces, although the installed collection draws it.
TEST_F(BundledFont, TheContentCheckRefusesTextTheCutFaceCannotDraw) {
  const test::ScratchDir scratch;
  const fs::path& root = scratch.path();
  fs::create_directories(root / "scenes");
  std::ofstream(root / "scenes" / "Rest.scene.json") << R"({ "objects": [
    { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "name": "Sign", "components": [ { "type": "Label", "fields": { "Text": "휴 寿 OK" } } ] },
      { "name": "Fine", "components": [ { "type": "Label", "fields": { "Text": "현재 忍者 12" } } ] } ] } ] })";
  UseContent(root.string());
  const std::vector<std::string> faults = CheckContentGlyphs();
#if VZ_WITH_FONTCONFIG
  FontSet installed;
  FontFace face;
  std::string error;
  ASSERT_TRUE(FindCjkFont(face, error)) << error;
  ASSERT_TRUE(installed.Open(face, error)) << error;
  EXPECT_TRUE(installed.MissingGlyphs("휴 寿 OK").empty()) << "the fixture's text must be drawable by the collection";
#endif
  UseContent(VZ_CONTENT_DIR);

  ASSERT_EQ(faults.size(), 1u) << testing::PrintToString(faults);
  const std::string& f = faults[0];
  EXPECT_EQ(f.rfind((root / "scenes" / "Rest.scene.json").string() + ": object \"Canvas/Sign\", field Label.Text: \"휴 寿 OK\"", 0),
            0u)
      << f;
  EXPECT_NE(f.find("cannot draw: U+D734 U+5BFF"), std::string::npos) << f;
  EXPECT_NE(f.find("NotoSansCJKjp-Regular.subset.otf"), std::string::npos) << f;
  EXPECT_NE(f.find("NotoSansCJKjp-Bold.subset.otf"), std::string::npos) << f;
}

// A content folder that carries fonts/ (an install, a packed web build) is
// read instead of the build's: a face missing or broken there is a fault of
// the check, naming the file, never a crash or a quiet use of another.
TEST_F(BundledFont, TheContentsOwnFontsFolderIsUsedAndItsFaultsAreNamed) {
  const test::ScratchDir scratch;
  const fs::path& root = scratch.path();
  struct Case {
    const char* what;
    std::string regular;  // bytes of the regular face; the bold one is absent
    std::vector<std::string> says;
  } cases[] = {
      {"a sound face, the other missing", "",
       {"font: the bundled font " + (root / "fonts" / "NotoSansCJKjp-Bold.subset.otf").string() + " is missing"}},
      {"a broken face", "OTTO not really a font",
       {(root / "fonts" / "NotoSansCJKjp-Regular.subset.otf").string() + ": cannot open face 0",
        "NotoSansCJKjp-Bold.subset.otf is missing"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(root / "scenes");
    fs::remove_all(root / "fonts");
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "fonts");
    if (c.regular.empty()) fs::copy_file(BundledFontFile(FontWeight::Regular), root / "fonts" / "NotoSansCJKjp-Regular.subset.otf");
    else std::ofstream(root / "fonts" / "NotoSansCJKjp-Regular.subset.otf") << c.regular;
    UseContent(root.string());
    EXPECT_EQ(BuiltFontDir(), (root / "fonts").string());
    const std::vector<std::string> faults = CheckContentGlyphs();
    UseContent(VZ_CONTENT_DIR);
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    EXPECT_EQ(faults.size(), c.says.size()) << all;
    for (const std::string& says : c.says) EXPECT_NE(all.find(says), std::string::npos) << says << "\n" << all;
  }
  EXPECT_NE(BuiltFontDir(), (root / "fonts").string());
}

}  // namespace
}  // namespace vz
