/*
 * Runs ParseOptions on argument lists built in memory and checks both its outcomes: a refusal with
 * an error text, or an Options object filled with the parsed values. Each test goes through the
 * Parse helper, which turns strings into an argc/argv pair. Refusals are judged by the wording of
 * the error, accepted lines by the fields they leave behind.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace vz {
namespace {

// The argv entries point into the strings of `args`, so they hold only for this call. Slot 0 takes
// the program name, as in a real command line, and the arguments follow from slot 1. Going through
// c_str() means an argument ends at its first NUL byte.
bool Parse(const std::vector<std::string>& args, Options& o, std::string& error) {
  std::vector<char*> argv = {const_cast<char*>("vorazavivo")};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  return ParseOptions(static_cast<int>(argv.size()), argv.data(), o, error);
}

// Every number an option takes, refused with the option named when it is not
// a plain decimal inside the option's range. A time that is not finite would
// never end the run; a wrapped integer would be some other number.
TEST(Options, NumbersOutsidePlainFiniteDecimalsAreRefusedNamingTheOption) {
  // `says` is what the error must begin with: the full wording in one case per option, and just
  // the option, with its key for --set and --setf, in the rest.
  struct Case { std::string option, value, says; };
  const std::vector<Case> refused = {
      {"--seconds", "nan", "--seconds expects a number of seconds"},
      {"--seconds", "inf", "--seconds"},
      {"--seconds", "-inf", "--seconds"},
      {"--seconds", "infinity", "--seconds"},
      {"--seconds", "1e309", "--seconds"},
      {"--seconds", "1e10", "--seconds"},
      {"--seconds", "-1", "--seconds"},
      {"--seconds", "0x10", "--seconds"},
      {"--seconds", "0x1p4", "--seconds"},
      {"--seconds", " 5", "--seconds"},
      {"--seconds", "5s", "--seconds"},
      {"--seconds", "", "--seconds"},
      {"--seconds", ".", "--seconds"},
      {"--seconds", "1e", "--seconds"},
      {"--at", "nan", "--at expects a number of seconds"},
      {"--at", "1e400", "--at"},
      {"--frames", "0x10", "--frames expects a whole number"},
      {"--frames", "99999999999999999999", "--frames"},
      {"--frames", "-1", "--frames"},
      {"--frames", "1.5", "--frames"},
      {"--frames", "1e3", "--frames"},
      {"--seed", "0x10", "--seed expects a whole number"},
      {"--seed", "18446744073709551616", "--seed"},
      {"--seed", "-1", "--seed"},
      {"--every", "2147483648", "--every expects a whole number"},
      {"--every", "0x2", "--every"},
      {"--windowed", "99999999999x100", "--windowed expects WIDTHxHEIGHT"},
      {"--windowed", "640x480junk", "--windowed"},
      {"--windowed", "0x280x480", "--windowed"},
      {"--windowed", "640x20000", "--windowed"},
      {"--windowed", "63x480", "--windowed"},
      {"--set", "StageNo=0x10", "--set StageNo expects a 32-bit integer"},
      {"--set", "StageNo=2147483648", "--set StageNo"},
      {"--set", "StageNo=-2147483649", "--set StageNo"},
      {"--set", "StageNo=99999999999999999999", "--set StageNo"},
      {"--set", "StageNo= 1", "--set StageNo"},
      {"--setf", "GoldAdsBoxTime=nan", "--setf GoldAdsBoxTime expects a finite 32-bit float"},
      {"--setf", "GoldAdsBoxTime=inf", "--setf GoldAdsBoxTime"},
      {"--setf", "GoldAdsBoxTime=1e39", "--setf GoldAdsBoxTime"},
      {"--setf", "GoldAdsBoxTime=0x1p3", "--setf GoldAdsBoxTime"},
  };
  for (const Case& c : refused) {
    // Fresh objects for each case, so a value or message left by an earlier one cannot satisfy the
    // checks.
    Options o;
    std::string error;
    EXPECT_FALSE(Parse({c.option, c.value}, o, error)) << c.option << " " << c.value;
    // Searching backwards from position 0 can match only there, which makes this a prefix test.
    EXPECT_EQ(error.rfind(c.says, 0), 0u) << c.option << " " << c.value << ": " << error;
    // The quoted part is what follows the '='. "StageNo=0x10" gives "0x10"; without an '=', npos +
    // 1 wraps to 0 and the whole value is kept, so an empty value must show up as "".
    EXPECT_NE(error.find("\"" + c.value.substr(c.value.find('=') + 1) + "\""), std::string::npos)
        << "the message quotes the value: " << error;
  }
}

TEST(Options, NumbersAtTheEdgesOfTheirRangesAreTaken) {
  Options o;
  std::string error;
  // Stops the test on failure, since the lines below dereference the optional values. The
  // spellings vary too: a capital X, a leading plus sign and a fraction with no digit before its
  // point.
  ASSERT_TRUE(Parse({"--seconds", "1000000000", "--at", "0.5", "--frames", "9223372036854775807", "--seed",
                     "18446744073709551615", "--every", "0", "--windowed", "16384X64", "--set", "a=-2147483648",
                     "--set", "b=+2147483647", "--setf", "c=-3.4028234e38", "--setf", "d=.25e-1"},
                    o, error))
      << error;
  EXPECT_EQ(*o.seconds, 1e9);
  EXPECT_EQ(o.screenshotAt, 0.5);
  EXPECT_EQ(*o.frames, std::numeric_limits<long>::max());
  EXPECT_EQ(*o.seed, std::numeric_limits<unsigned long long>::max());
  // An interval of 0 is accepted but stored as 1.
  EXPECT_EQ(o.recordEvery, 1);
  EXPECT_EQ(o.windowW, 16384);
  EXPECT_EQ(o.windowH, 64);
  // The sizes are asserted before indexing; entries keep their command-line order.
  ASSERT_EQ(o.setInts.size(), 2u);
  EXPECT_EQ(o.setInts[0].second, INT32_MIN);
  EXPECT_EQ(o.setInts[1].second, INT32_MAX);
  ASSERT_EQ(o.setFloats.size(), 2u);
  EXPECT_TRUE(std::isfinite(o.setFloats[0].second));
  EXPECT_FLOAT_EQ(o.setFloats[1].second, 0.025f);
}

// Save keys on the command line are plain names: one with a space or a
// line break would break the save's dump, one line a key. A bad value is
// quoted short, with its control bytes shown.
TEST(Options, SetKeysArePlainNamesAndBadValuesAreQuotedShort) {
  for (const char* bad : {"My Key=1", "Key\nMNCount=5", "K\xC3\xA9=1", "Theme0 StageClear_1=1"}) {
    Options o;
    std::string error;
    EXPECT_FALSE(Parse({"--set", bad}, o, error)) << bad;
    EXPECT_NE(error.find("is not a plain name"), std::string::npos) << error;
    // The refused key may itself hold a line break, yet the message must stay on one line.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
  Options o;
  std::string error;
  EXPECT_TRUE(Parse({"--set", "Theme0StageClear_3=1", "--setf", "_x=1.5"}, o, error)) << error;
  const std::string huge(100000, '9');
  EXPECT_FALSE(Parse({"--seconds", huge}, o, error));
  // The 100000-digit value must be cut in the message, not copied whole.
  EXPECT_LT(error.size(), 400u);
  // The string holds six characters, but the parser sees only "10x", a width with no height.
  EXPECT_FALSE(Parse({"--windowed", std::string("10x") + '\0' + "20"}, o, error));
}

}  // namespace
}  // namespace vz

