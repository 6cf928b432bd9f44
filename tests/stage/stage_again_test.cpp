#include <gtest/gtest.h>

#include "stage/stage_again.h"

namespace vz {
namespace {

// "NEXT STAGE" stays inside the theme's twenty stages: past the last one
// there is no stage 21 to play (that number is the infinite mode).
TEST(StageAgain, NextStageStaysInsideTheTheme) {
  const struct { int from, to; } cases[] = {{1, 2}, {7, 8}, {19, 20}, {20, 20}, {21, 21}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(NextStageNo(c.from), c.to) << "from stage " << c.from;
}

}  // namespace
}  // namespace vz
