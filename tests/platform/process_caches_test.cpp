// The one reset of what the process keeps: each cache holds what it first
// read until UseContent, also when the files change under it, and then reads
// afresh; the platform's own caches and a cache of a folder above it alike.
#include "platform/process_caches.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../kit/scratch_dir.h"
#include "platform/animator.h"
#include "platform/assets.h"
#include "profile/design_tables.h"

namespace vz {
namespace {

namespace fs = std::filesystem;

class ProcessCachesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = ContentRoot();
    UseContent(dir_.str());
  }
  void TearDown() override { UseContent(saved_); }
  void Write(const std::string& rel, const std::string& text) { dir_.Write(rel, text); }
  test::ScratchDir dir_;
  std::string saved_;
};

TEST_F(ProcessCachesTest, EachCacheKeepsWhatItReadUntilUseContent) {
  struct Case {
    const char* name;
    const char* file;
    const char* first;   // nullptr: no file at first
    const char* second;  // what the file is rewritten to
    std::function<bool()> seesTheSecond;
  };
  const std::vector<Case> cases = {
      {"asset catalogue", "art/cache/dot.svg", nullptr, R"(<svg width="8" height="8"></svg>)",
       [] { return AssetCatalog::Get().HasSprite("cache/dot"); }},
      {"animation controllers", "anim/Cache.anim.json", R"({"states": []})", R"({"states": [{"name": "Stand"}]})",
       [] {
         std::string error;
         return LoadAnimController("anim/Cache", error) != nullptr;
       }},
      {"design tables", "GameData/MissionData.csv", nullptr, "id\n1\n",
       [] {
         std::vector<TableError> errors;
         LoadMissionTable(errors);
         return !errors.empty() && FormatErrors(errors).find("does not exist") == std::string::npos;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.first) Write(c.file, c.first);
    EXPECT_FALSE(c.seesTheSecond());
    Write(c.file, c.second);
    EXPECT_FALSE(c.seesTheSecond()) << "read again without a reset";
    UseContent(dir_.str());
    EXPECT_TRUE(c.seesTheSecond());
  }
}

TEST_F(ProcessCachesTest, AReportIsGivenOncePerKeyUntilUseContent) {
  EXPECT_TRUE(ReportOnce("test: fault A"));
  EXPECT_FALSE(ReportOnce("test: fault A"));
  EXPECT_TRUE(ReportOnce("test: fault B"));
  UseContent(ContentRoot());
  EXPECT_TRUE(ReportOnce("test: fault A"));
}

}  // namespace
}  // namespace vz
