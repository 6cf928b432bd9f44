#include <gtest/gtest.h>

#include <string>

#include "platform/assets.h"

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

}  // namespace
}  // namespace vz
