// The scratch folder every fixture with files stands on: never shared, even
// by two of one test under the same name, and gone afterwards with all that
// was put in it, a folder the test locked included.
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace vz::test {
namespace {

namespace fs = std::filesystem;

TEST(ScratchDir, TwoOfOneNameAreApartAndBothGoWithAllTheyHeld) {
  fs::path a, b;
  {
    const ScratchDir first("same"), second("same");
    a = first.path();
    b = second.path();
    EXPECT_NE(a, b);
    EXPECT_TRUE(fs::is_directory(a));
    EXPECT_TRUE(fs::is_directory(b));
    const std::string named = "vz_ScratchDir.TwoOfOneNameAreApartAndBothGoWithAllTheyHeld_same_";
    EXPECT_EQ(a.filename().string().rfind(named, 0), 0u) << a;
    EXPECT_EQ(a.parent_path(), fs::temp_directory_path());
    first.Write("deep/er/file.txt", "kept");
    std::ifstream in(a / "deep/er/file.txt");
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "kept");
    second.Write("locked/inside.txt", "x");
    fs::permissions(second / "locked", fs::perms::none);
  }
  EXPECT_FALSE(fs::exists(a));
  EXPECT_FALSE(fs::exists(b));
}

}  // namespace
}  // namespace vz::test
