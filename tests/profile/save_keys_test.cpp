#include "profile/save_keys.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/prefs_store.h"

namespace vz {
namespace {

// A row as a pattern: "OpenTheme_<n>", "Theme<t>StarValue_<n>".
std::string Pattern(const PrefKeyRow& row) {
  if (row.numbers == 0) return std::string(row.prefix);
  if (row.numbers == 1) return std::string(row.prefix) + "<n>";
  return std::string(row.prefix) + "<t>" + std::string(row.infix) + "<n>";
}

struct Expected {
  PrefType type;
  double fallback;
};

// The save format installed games already hold, key for key; a change here
// is a change of the save format, and loses players' progress.
const std::map<std::string, Expected>& InheritedKeys() {
  static const std::map<std::string, Expected> keys = {
      {"CurrentThemeNo", {PrefType::Int, 0}},
      {"StageNo", {PrefType::Int, 0}},
      {"MNCount", {PrefType::Int, 0}},
      {"GoldAdsBoxTime", {PrefType::Float, 0}},
      {"AdsViewCount", {PrefType::Int, 0}},
      {"BuyedAdsGoldGetCount", {PrefType::Int, 0}},
      {"HeroNo", {PrefType::Int, 0}},
      {"LastEXP", {PrefType::Int, 0}},
      {"NinjaLevel", {PrefType::Int, 0}},
      {"TotalPlayCount", {PrefType::Int, 0}},
      {"TotalKill", {PrefType::Int, 0}},
      {"RateCount", {PrefType::Int, 0}},
      {"OpenTheme_<n>", {PrefType::Int, 0}},
      {"InfinityOpen_<n>", {PrefType::Int, 0}},
      {"BestMorunCombo_<n>", {PrefType::Int, 0}},
      {"BestStageClear_<n>", {PrefType::Int, 0}},
      {"BossClear_<n>", {PrefType::Int, 0}},
      {"AchieveDone_<n>", {PrefType::Int, 0}},
      {"Theme<t>StageClear_<n>", {PrefType::Int, 0}},
      {"Theme<t>StarValue_<n>", {PrefType::Int, 0}},
      {"HasNinjaNo<n>", {PrefType::Int, 0}},
      {"UnlockedDone_<n>", {PrefType::Int, 0}},
      {"OpenMissionListGUI", {PrefType::Int, 0}},
      {"_openEvent", {PrefType::Int, 0}},
      {"_firstPlay", {PrefType::Int, 0}},
      {"FirstGame", {PrefType::Int, 0}},
      {"FirstAttack", {PrefType::Int, 0}},
      {"CrtOnCheckOn", {PrefType::Int, 0}},
      {"SoundCheckOn", {PrefType::Int, 0}},
      {"SlowCount", {PrefType::Int, 0}},
      {"BossNo", {PrefType::Int, 0}},
      // Read into the profile on load, written by nobody.
      {"TotalMorun", {PrefType::Int, 0}},
      {"GradeLevel", {PrefType::Int, 0}},
      {"BestKill", {PrefType::Int, 0}},
  };
  return keys;
}

// Keys only the first-generation game used. Old installs may still hold
// values under them, so no key of ours may take one of these names.
const std::vector<std::string> kFirstGenerationKeys = {
    "CountTime", "BestMorunCombo", "BestStage", "CurrentBestMorunCombo", "CurrentMorunCombo", "EventBattleCount",
    "TicketCount", "GoldCount", "StageClear_1", "_nextBestVarkoComboMissionNo", "_nextPlayTimeMissionNo",
    "_nextStageClearMissionNo", "_nextTotalVarkoMissionNo", "_nextTotalKillMissionNo"};

TEST(SaveKeys, TheTableHoldsTheInheritedFormatAndSaysWhyOfEveryOtherKey) {
  std::set<std::string> seen;
  for (const PrefKeyRow& row : PrefKeyTable()) {
    const std::string pattern = Pattern(row);
    SCOPED_TRACE(pattern);
    EXPECT_TRUE(seen.insert(pattern).second) << "two rows for one key";
    auto it = InheritedKeys().find(pattern);
    if (it != InheritedKeys().end()) {
      EXPECT_EQ(row.type, it->second.type);
      EXPECT_EQ(row.fallback, it->second.fallback);
      EXPECT_TRUE(row.why.empty()) << "an inherited key needs no reason";
    } else {
      EXPECT_FALSE(row.why.empty()) << "a key added to the save format says why it is there";
      // A fresh install reads 0 under every key (the store's rule).
      EXPECT_EQ(row.fallback, 0);
    }
  }
  for (const auto& [pattern, expected] : InheritedKeys())
    EXPECT_TRUE(seen.contains(pattern)) << pattern << " is missing from the table";
}

TEST(SaveKeys, NoTwoKeysTheGameMakesShareAText) {
  // Every key the profile's slots can make (indexes 0..98, themes 0..4):
  // a family's key equal to another key would let one overwrite the other.
  std::map<std::string, std::string> made;  // text -> the row that made it
  auto add = [&](const std::string& text, const PrefKeyRow& row) {
    auto [it, fresh] = made.emplace(text, Pattern(row));
    EXPECT_TRUE(fresh) << '"' << text << "\" is made by both " << it->second << " and " << Pattern(row);
  };
  for (const PrefKeyRow& row : PrefKeyTable()) {
    for (int a = 0; a < (row.numbers == 0 ? 1 : 99); ++a)
      for (int b = 0; b < (row.numbers == 2 ? 5 : 1); ++b) {
        std::string text(row.prefix);
        if (row.numbers == 1) text += std::to_string(a);
        if (row.numbers == 2) text += std::to_string(b) + std::string(row.infix) + std::to_string(a);
        add(text, row);
      }
  }
  for (const std::string& old : kFirstGenerationKeys)
    EXPECT_FALSE(made.contains(old)) << "\"" << old << "\" holds first-generation data in old installs";
}

TEST(SaveKeys, KeysReachTheStoreLetterForLetter) {
  PrefsStore store;
  store.OpenInMemory();
  struct Case {
    PrefKey<int> key;
    const char* text;
  };
  const Case cases[] = {
      {keys::MNCount, "MNCount"},
      {keys::_openEvent, "_openEvent"},
      {keys::HasNinjaNo(12), "HasNinjaNo12"},  // no separator
      {keys::UnlockedDone(4), "UnlockedDone_4"},
      {keys::OpenTheme(0), "OpenTheme_0"},
      {keys::ThemeStarValue(2, 7), "Theme2StarValue_7"},
      {keys::ThemeStageClear(0, 21), "Theme0StageClear_21"},
      // Numbers of any size fit, in plain decimal.
      {keys::ThemeStageClear(INT_MIN, INT_MAX), "Theme-2147483648StageClear_2147483647"},
      {keys::BossClear(-1), "BossClear_-1"},
  };
  int value = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.key.Text(), c.text);
    WriteKey(&store, c.key, value);
    EXPECT_EQ(store.GetInt(c.text), value);
    store.SetInt(c.text, value + 1000);
    EXPECT_EQ(ReadKey(&store, c.key), value + 1000);
    ++value;
  }
  WriteKey(&store, keys::GoldAdsBoxTime, 2.5f);
  EXPECT_EQ(store.GetFloat("GoldAdsBoxTime"), 2.5f);
  EXPECT_EQ(ReadKey(&store, keys::GoldAdsBoxTime), 2.5f);
  // No store: the default, and a write that goes nowhere.
  EXPECT_EQ(ReadKey(nullptr, keys::MNCount), 0);
  WriteKey(nullptr, keys::MNCount, 5);
}

}  // namespace
}  // namespace vz
