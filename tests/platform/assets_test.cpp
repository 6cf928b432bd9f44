#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../kit/scratch_dir.h"
#include "platform/assets.h"
#include "platform/content_dirs.h"
#include "platform/process_caches.h"

namespace vz {
namespace {

// The size a picture declares is what the headless game lays sprites out
// with; one it cannot read would make the sprite 0 x 0 without a word.
TEST(SvgHead, ReadsTheDeclaredSizeOrNamesTheAttributeAtFault) {
  struct Case {
    const char* name;
    std::string head;
    Vec2 size;           // when sound
    std::string fault;   // empty: sound
  };
  const std::string xml = "<?xml version=\"1.0\"?>\n";
  const Case cases[] = {
      {"plain pixels", xml + "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"60\">", {800, 60}, ""},
      {"px unit and single quotes", "<svg height='12.5px' width='4'>", {4, 12.5f}, ""},
      {"stroke-width is not width", "<svg stroke-width=\"3\" width=\"10\" height=\"20\">", {10, 20}, ""},
      {"not a picture at all", "\x89PNG\r\n\x1a\n garbage", {}, "no <svg> element within the first 4096 bytes (not an SVG picture?)"},
      {"no width", "<svg viewBox=\"0 0 10 10\" height=\"10\">", {}, "width: missing on the <svg> element"},
      {"no height", "<svg width=\"10\">", {}, "height: missing on the <svg> element"},
      {"percent", "<svg width=\"100%\" height=\"10\">", {}, "width: \"100%\" is not a length in pixels"},
      {"millimetres", "<svg width=\"10\" height=\"20mm\">", {}, "height: \"20mm\" is not a length in pixels"},
      {"empty", "<svg width=\"\" height=\"20\">", {}, "width: \"\" is not a length in pixels"},
      {"zero", "<svg width=\"0\" height=\"20\">", {}, "width: 0 is not between 0 and 16384 pixels"},
      {"huge", "<svg width=\"10\" height=\"99999999\">", {}, "height: 1e+08 is not between 0 and 16384 pixels"},
      {"tag never ends", "<svg width=\"10\" height=\"20\"", {}, "the <svg> element does not end within the first 4096 bytes"},
  };
  for (const Case& c : cases) {
    Vec2 size{-1, -1};
    std::string fault;
    const bool ok = SvgHeadSize(c.head, size, fault);
    EXPECT_EQ(ok, c.fault.empty()) << c.name;
    EXPECT_EQ(fault, c.fault) << c.name;
    EXPECT_EQ(size.x, c.size.x) << c.name;
    EXPECT_EQ(size.y, c.size.y) << c.name;
  }
}

// Installed content carries no drawings and no sound recipes, only the
// lists the build wrote: the names and sizes must come from them, and a
// damaged line must be named, not read as a 0 x 0 sprite in silence.
TEST(AssetCatalog, BuiltContentNamesItsSpritesAndSoundsFromTheBuildsLists) {
  namespace fs = std::filesystem;
  const test::ScratchDir scratch;
  const fs::path& dir = scratch.path();
  fs::create_directories(dir / "art");
  fs::create_directories(dir / "audio");
  // A drawing left beside the list is not what the built content means.
  std::ofstream(dir / "art" / "stray.svg") << "<svg width=\"5\" height=\"5\">";
  std::ofstream(dir / "art" / "sprites.txt") << "ui/panel 900 600\n"
                                              << "stage/bg_0 2400 1080\n"
                                              << "ui/torn 900\n"
                                              << "ui/huge 99999 10\n"
                                              << "ui/extra 1 2 3\n";
  std::ofstream(dir / "audio" / "sounds.txt") << "coin\nslash\n";
  const std::string saved = ContentRoot();
  UseContent(dir.string());
  AssetCatalog& c = AssetCatalog::Get();
  EXPECT_TRUE(HoldsBuiltArt(dir.string()));
  EXPECT_EQ(BuiltArtDir(), (dir / "art").string()) << "the installed atlas, not the build's";
  EXPECT_EQ(BuiltSoundDir(), (dir / "audio").string());
  EXPECT_EQ(c.SpriteSize("ui/panel").x, 900);
  EXPECT_EQ(c.SpriteSize("stage/bg_0").y, 1080);
  EXPECT_FALSE(c.HasSprite("stray"));
  EXPECT_TRUE(c.HasSound("slash"));
  EXPECT_FALSE(c.HasSound("fanfare"));
  const std::vector<std::string> faults = c.SpriteFaults();
  ASSERT_EQ(faults.size(), 3u);
  const std::string list = (dir / "art" / "sprites.txt").string();
  EXPECT_EQ(faults[0].rfind(list + ":3: expected \"NAME WIDTH HEIGHT\"", 0), 0u) << faults[0];
  EXPECT_NE(faults[1].find(list + ":4:"), std::string::npos) << faults[1];
  EXPECT_NE(faults[2].find(list + ":5:"), std::string::npos) << faults[2];
  EXPECT_TRUE(c.HasSprite("ui/torn")) << "a named sprite still loads its fields; the check refuses it";
  UseContent(saved);
  EXPECT_NE(BuiltArtDir(), (dir / "art").string());
}

}  // namespace
}  // namespace vz
