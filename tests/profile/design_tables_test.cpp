/*
 * Checks the readers, validators and loaders of three design tables: missions, ninjas and levels.
 * Small sheets built in memory hold valid content; a test edits one, turns it into CSV text and
 * sends it through parsing, reading and validation, then compares the collected errors. Other
 * tests call the record helpers directly, or load the shipped content folder. The last group
 * writes files into a scratch folder and points the content root at it, and since that root is
 * shared state, its fixture saves the old value and puts it back afterwards.
 */
#include "profile/design_tables.h"
#include "profile/mission_data_check.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "../kit/scratch_dir.h"
#include "platform/resources.h"

namespace vz {
namespace {

// A small editable sheet: header plus rows of cells, keyed by the id cell.
struct Sheet {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;

  // Gives the position of a column in the header, for example 4 for "Star1" in the mission sheet.
  // An unknown name is recorded as a test failure and answered with 0, so the caller can go on
  // without indexing out of range.
  int Col(const std::string& name) const {
    for (std::size_t c = 0; c < header.size(); ++c)
      if (header[c] == name) return static_cast<int>(c);
    ADD_FAILURE() << "no column " << name;
    return 0;
  }
  // Compares the id as text with the first cell, so "5" matches 5 but "05" would not. The fallback
  // to rows[0] needs at least one row. The pointer goes stale as soon as rows are added or erased.
  std::vector<std::string>* Row(int id) {
    for (auto& r : rows)
      if (r[0] == std::to_string(id)) return &r;
    ADD_FAILURE() << "no row " << id;
    return &rows[0];
  }
  // Row and column are looked up afresh on each call, so edits may follow one another in any
  // order. Setting the "id" column changes what later calls find.
  void Set(int id, const std::string& column, const std::string& value) {
    (*Row(id))[Col(column)] = value;
  }
  // The pointer from Row minus the start of the vector gives the index to erase. Later rows move
  // up by one, so LineOf gives them a smaller line number afterwards.
  void Erase(int id) { rows.erase(rows.begin() + (Row(id) - rows.data())); }
  // Line of a row in Csv(): the header is line 1.
  int LineOf(int id) { return static_cast<int>(Row(id) - rows.data()) + 2; }
  // Joins the cells as they are, without quoting, so a cell must not contain a comma, a quote or a
  // line break. The parser under test therefore sees plain cells here.
  std::string Csv() const {
    std::string out;
    auto line = [&](const std::vector<std::string>& cells) {
      for (std::size_t c = 0; c < cells.size(); ++c) out += (c ? "," : "") + cells[c];
      // Rows end in CR LF, while the hand-written sheets further down end in a bare newline, so
      // both line endings go through Table::Parse.
      out += "\r\n";
    };
    line(header);
    for (const auto& r : rows) line(r);
    return out;
  }
};

// Valid fixtures: every rule holds, so one edit shows one rule.
Sheet GoodMissions() {
  // 63 rows make three themes of 21: twenty stages and one infinite-mode row each. Ids 21, 42 and
  // 63 are the infinite-mode rows.
  Sheet s;
  s.header = {"id", "MissionType", "MissionValue", "RoundTime", "Star1", "Star2", "Star3",
              "speed_min", "speed_max", "i0", "i1", "i2"};
  // The header gets its ten d columns in the same order in which the row loop below adds their
  // cells; the two loops must stay in step.
  for (int k = 0; k < 10; ++k) s.header.push_back("d" + std::to_string(k));
  for (int id = 1; id <= 63; ++id) {
    bool muhan = id % 21 == 0;
    // The cells follow the header by position. An ordinary stage has 20 < 30 < 40 < 60 for Star3,
    // Star2, Star1 and RoundTime, which satisfies the star order with room for a single edit to
    // break one link of it.
    std::vector<std::string> r{std::to_string(id), muhan ? "Muhan" : "Varko", muhan ? "0" : "3",
                               muhan ? "0" : "60", muhan ? "0" : "40", muhan ? "0" : "30",
                               muhan ? "0" : "20", "1", "1.1", "1", "2", "3"};
    // The d pool holds patterns 0 to 9 and the i pool 1 to 3, so both have more than one distinct
    // number and stay inside the range 0 to 27.
    for (int k = 0; k < 10; ++k) r.push_back(std::to_string(k));
    s.rows.push_back(r);
  }
  return s;
}

// Eleven ninjas, ids 0 to 10. Ninja 1 has to be unlocked by a boss, ninjas 2 and 6 by level 3, and
// the others are of type None with a price of 0.
Sheet GoodNinjas() {
  Sheet s;
  s.header = {"id", "ninjaName", "bonusText", "HpText", "UnlockText", "UnlockType",
              "UnlockLevel", "UnlockBossNo", "UnlockAds", "perfectvarkoNo", "goldPrice",
              "perfectBonus", "limitTime", "slowBonus", "coinBonus", "heal", "drop"};
  for (int id = 0; id <= 10; ++id) {
    std::string type = id == 1 ? "Boss" : (id == 2 || id == 6) ? "Level" : "None";
    // The effect number in perfectvarkoNo equals the id, so the valid sheet already covers effects
    // 0 to 10. The rule case further down uses 11, one past that.
    s.rows.push_back({std::to_string(id), "N" + std::to_string(id), "None", "LIFE 10", "None", type,
                      type == "Level" ? "3" : "0", type == "Boss" ? "2" : "0", "0",
                      std::to_string(id), "0", "0", "10", "0", "1", "1", "0"});
  }
  return s;
}

// Levels 0 to 99 with needExp ten times the id, so the values rise strictly: 0, 10, 20 up to 990.
// Setting level 30 to 290 makes it equal to level 29, which is enough to break the rule.
Sheet GoodLevels() {
  Sheet s;
  s.header = {"id", "needExp", "gradeName", "message"};
  for (int id = 0; id < 100; ++id)
    s.rows.push_back({std::to_string(id), std::to_string(id * 10), "Rank", "msg"});
  return s;
}

// Runs the three steps in order: parse, read, validate. The errors of the steps share one vector,
// so a caller sees them in the order in which they were found. TableT ties a reader to the
// validator of the same table.
template <class TableT>
std::vector<TableError> Check(const Sheet& sheet,
                              bool (*read)(const Table&, TableT&, std::vector<TableError>&),
                              void (*validate)(const TableT&, std::vector<TableError>&)) {
  std::vector<TableError> errors;
  auto t = Table::Parse("GameData/Fixture.csv", sheet.Csv(), errors);
  // Without a parsed table there is nothing to read, so the parser's own errors are the whole
  // result.
  if (!t) return errors;
  TableT table;
  // Validation runs only when the reader returns true. A missing column therefore gives its own
  // error and not a trail of rule errors about fields that were not filled.
  if (read(*t, table, errors)) validate(table, errors);
  return errors;
}
std::vector<TableError> CheckMissions(const Sheet& s) {
  return Check<MissionTable>(s, ReadMissionTable, ValidateMissionTable);
}
std::vector<TableError> CheckNinjas(const Sheet& s) {
  return Check<NinjaTable>(s, ReadNinjaTable, ValidateNinjaTable);
}
std::vector<TableError> CheckLevels(const Sheet& s) {
  return Check<VarkoLevelTable>(s, ReadVarkoLevelTable, ValidateVarkoLevelTable);
}

TEST(DesignTablesTest, FixturesAreClean) {
  EXPECT_EQ(FormatErrors(CheckMissions(GoodMissions())), "");
  EXPECT_EQ(FormatErrors(CheckNinjas(GoodNinjas())), "");
  EXPECT_EQ(FormatErrors(CheckLevels(GoodLevels())), "");
}

// ---- one broken rule, one error that says where -----------------------------

enum class Which { Missions, Ninjas, Levels };

// One row of the rule test: which valid sheet to take, how to break it, and where the resulting
// error must point. The edit must break exactly one rule, because the test accepts exactly one
// error.
struct RuleCase {
  const char* name;
  Which table;
  std::function<void(Sheet&)> edit;
  int id;              // the row the error must name
  bool rowPresent;     // false: the error is about a missing row (no line)
  const char* column;  // the column the error must name
  const char* words;   // part of the message
};

// GoogleTest finds this overload through the argument's namespace and prints the case by its name.
// Without it a failing case would be shown as raw bytes.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class DesignRuleTest : public ::testing::TestWithParam<RuleCase> {};

// Builds a new sheet for the case, so an edit cannot reach another case. The same table choice is
// made twice, once for the sheet and once for the check, and the two must agree.
TEST_P(DesignRuleTest, IsCaughtWithFileRowAndColumn) {
  const RuleCase& c = GetParam();
  Sheet s = c.table == Which::Missions ? GoodMissions()
            : c.table == Which::Ninjas ? GoodNinjas()
                                       : GoodLevels();
  c.edit(s);
  std::vector<TableError> errors = c.table == Which::Missions ? CheckMissions(s)
                                   : c.table == Which::Ninjas ? CheckNinjas(s)
                                                              : CheckLevels(s);
  // Has to be an ASSERT, since errors[0] is read next and an empty vector would have no such
  // element.
  ASSERT_EQ(errors.size(), 1u) << FormatErrors(errors);
  const TableError& e = errors[0];
  EXPECT_EQ(e.file, "GameData/Fixture.csv");
  EXPECT_EQ(e.id, std::to_string(c.id));
  EXPECT_EQ(e.row, c.rowPresent ? s.LineOf(c.id) : 0);
  EXPECT_EQ(e.column, c.column);
  // Looks for a part of the message, so the wording around it may change without touching the
  // case.
  EXPECT_NE(e.message.find(c.words), std::string::npos) << e.Text();
}

// Gives one value to several columns of a row, which turns a whole pattern pool into a single
// number in one call.
void SetAll(Sheet& s, int id, const std::vector<const char*>& cols, const char* v) {
  for (const char* c : cols) s.Set(id, c, v);
}

// The cases are grouped by table. Several sit right at a limit, such as pattern 28 above 27, a
// bonus of 4 above 3 or Star2 equal to Star3, so a comparison that is off by one shows up. The
// lambda at the end names the tests, so case names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Rules, DesignRuleTest,
    ::testing::Values(
        RuleCase{"OpeningPoolOfOneNumber", Which::Missions,
                 [](Sheet& s) { SetAll(s, 5, {"i0", "i1", "i2"}, "4"); }, 5, true, "i0..i2",
                 "holds only pattern 4"},
        RuleCase{"MainPoolOfOneNumber", Which::Missions,
                 [](Sheet& s) {
                   // All ten cells must change: the pool is refused for having one distinct
                   // number, and a single other value left in it would make it valid again.
                   SetAll(s, 42, {"d0", "d1", "d2", "d3", "d4", "d5", "d6", "d7", "d8", "d9"}, "7");
                 },
                 42, true, "d0..d9", "holds only pattern 7"},
        RuleCase{"MissingStageRow", Which::Missions, [](Sheet& s) { s.Erase(17); }, 17, false, "id",
                 "theme 0 stage 17"},
        RuleCase{"MissingInfiniteModeRow", Which::Missions, [](Sheet& s) { s.Erase(42); }, 42,
                 false, "id", "theme 1 infinite mode"},
        RuleCase{"MissingLastRow", Which::Missions, [](Sheet& s) { s.Erase(63); }, 63, false, "id",
                 "theme 2 infinite mode"},
        RuleCase{"Star2NotAboveStar3", Which::Missions, [](Sheet& s) { s.Set(30, "Star2", "20"); },
                 30, true, "Star2", "Star3 < Star2 < Star1 < RoundTime"},
        RuleCase{"Star1NotAboveStar2", Which::Missions, [](Sheet& s) { s.Set(3, "Star1", "29.5"); },
                 3, true, "Star1", "must be above Star2"},
        RuleCase{"RoundTimeNotAboveStar1", Which::Missions,
                 [](Sheet& s) { s.Set(44, "RoundTime", "40"); }, 44, true, "RoundTime",
                 "must be above Star1"},
        RuleCase{"UnknownMissionType", Which::Missions,
                 [](Sheet& s) { s.Set(8, "MissionType", "Varco"); }, 8, true, "MissionType",
                 "\"Varco\" is not a mission type"},
        RuleCase{"InfiniteModeRowNotMuhan", Which::Missions,
                 [](Sheet& s) {
                   // Row 21 holds zeros as an infinite-mode row. With the type changed to Kill it
                   // also gets the value, time and stars of an ordinary stage, so the type is the
                   // one thing wrong with it.
                   s.Set(21, "MissionType", "Kill");
                   s.Set(21, "MissionValue", "10");
                   s.Set(21, "RoundTime", "60");
                   s.Set(21, "Star1", "40");
                   s.Set(21, "Star2", "30");
                   s.Set(21, "Star3", "20");
                 },
                 21, true, "MissionType", "must be \"Muhan\""},
        RuleCase{"MuhanOnAThemedStage", Which::Missions,
                 [](Sheet& s) { s.Set(9, "MissionType", "Muhan"); }, 9, true, "MissionType",
                 "only the infinite-mode rows"},
        RuleCase{"PatternAboveAuthoredRange", Which::Missions,
                 [](Sheet& s) { s.Set(50, "d3", "28"); }, 50, true, "d3",
                 "pattern 28 does not exist (patterns are 0 to 27)"},
        RuleCase{"NegativePattern", Which::Missions, [](Sheet& s) { s.Set(2, "i1", "-1"); }, 2,
                 true, "i1", "pattern -1 does not exist"},
        RuleCase{"SpeedMaxBelowSpeedMin", Which::Missions,
                 [](Sheet& s) { s.Set(12, "speed_max", "0.9"); }, 12, true, "speed_max",
                 "must not be below speed_min"},
        RuleCase{"PerfectBonusAboveThree", Which::Ninjas,
                 [](Sheet& s) { s.Set(5, "perfectBonus", "4"); }, 5, true, "perfectBonus",
                 "outside 0 to 3"},
        RuleCase{"PerfectBonusBelowZero", Which::Ninjas,
                 [](Sheet& s) { s.Set(9, "perfectBonus", "-1"); }, 9, true, "perfectBonus",
                 "outside 0 to 3"},
        RuleCase{"UnknownUnlockType", Which::Ninjas,
                 [](Sheet& s) { s.Set(3, "UnlockType", "Gold"); }, 3, true, "UnlockType",
                 "\"Gold\" is not an unlock type"},
        RuleCase{"MissingSelectableNinja", Which::Ninjas, [](Sheet& s) { s.Erase(7); }, 7, false,
                 "id", "ninja 7"},
        RuleCase{"MissingLastNinja", Which::Ninjas, [](Sheet& s) { s.Erase(10); }, 10, false, "id",
                 "ninja 10"},
        RuleCase{"BossRewardNinjaNotBoss", Which::Ninjas,
                 [](Sheet& s) { s.Set(1, "UnlockType", "None"); }, 1, true, "UnlockType",
                 "theme-2 boss"},
        RuleCase{"StarterNinjaWithAPrice", Which::Ninjas,
                 [](Sheet& s) {
                   // Money together with a price of 500 satisfies the rule that a Money ninja
                   // needs a price, which leaves the starter rule as the single one broken.
                   s.Set(8, "UnlockType", "Money");
                   s.Set(8, "goldPrice", "500");
                 },
                 8, true, "UnlockType", "owned from the start"},
        RuleCase{"MoneyNinjaWithoutPrice", Which::Ninjas,
                 [](Sheet& s) { s.Set(3, "UnlockType", "Money"); }, 3, true, "goldPrice",
                 "price of 1 or more"},
        RuleCase{"EffectOutOfRange", Which::Ninjas,
                 [](Sheet& s) { s.Set(3, "perfectvarkoNo", "11"); }, 3, true, "perfectvarkoNo",
                 "effect 11 does not exist"},
        RuleCase{"MissingLevel", Which::Levels, [](Sheet& s) { s.Erase(50); }, 50, false, "id",
                 "level 50"},
        RuleCase{"MissingTopLevel", Which::Levels, [](Sheet& s) { s.Erase(99); }, 99, false, "id",
                 "level 99"},
        RuleCase{"NeedExpNotRising", Which::Levels, [](Sheet& s) { s.Set(30, "needExp", "290"); },
                 30, true, "needExp", "must be above that of level 29 (290)"},
        RuleCase{"EmptyRankTitle", Which::Levels, [](Sheet& s) { s.Set(4, "gradeName", ""); }, 4,
                 true, "gradeName", "rank title is empty"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DesignTablesTest, EveryBrokenRuleIsReportedNotJustTheFirst) {
  // Three faults of different kinds in three different rows: a pattern above 27, a star limit out
  // of order and a missing row. A validator that stopped at its first error would report fewer
  // than three.
  Sheet s = GoodMissions();
  s.Set(4, "d0", "40");
  s.Set(25, "Star3", "35");  // breaks Star3 < Star2
  s.Erase(60);
  auto errors = CheckMissions(s);
  EXPECT_EQ(errors.size(), 3u) << FormatErrors(errors);
}

TEST(DesignTablesTest, MissingColumnStopsTheReadAndNamesTheColumn) {
  Sheet s = GoodMissions();
  // Renames the header cell and leaves the data alone. Col still finds the old name, because it
  // runs before the assignment.
  s.header[s.Col("speed_max")] = "speedmax";
  auto errors = CheckMissions(s);
  ASSERT_EQ(errors.size(), 1u) << FormatErrors(errors);
  EXPECT_EQ(errors[0].Text(), "GameData/Fixture.csv: column speed_max: missing column");
}

TEST(DesignTablesTest, BadCellInARowIsReportedWithTheRowsId) {
  Sheet s = GoodNinjas();
  s.Set(6, "limitTime", "long");
  auto errors = CheckNinjas(s);
  // Asks for at least one error and pins the first, so further errors caused by the same cell do
  // not fail the test. Row 8 is the line in the file: id 6 is at index 6, plus the header, counted
  // from 1.
  ASSERT_GE(errors.size(), 1u);
  EXPECT_EQ(errors[0].Text(), "GameData/Fixture.csv: row 8 (id 6), column limitTime: \"long\" is "
                              "not a number");
}

// ---- records and lookup ------------------------------------------------------

TEST(DesignTablesTest, EveryColumnLandsInItsOwnField) {
  // The columns stand in reverse order and the numbers in a row differ from one another, so a
  // reader that went by position, or mixed up two fields, would put a wrong value somewhere.
  // Validation is left out, since a sheet with one row could not pass it.
  std::vector<TableError> errors;
  auto sheet = Table::Parse(
      "M.csv",
      "d9,d8,d7,d6,d5,d4,d3,d2,d1,d0,i2,i1,i0,speed_max,speed_min,Star3,Star2,Star1,RoundTime,"
      "MissionValue,MissionType,id\n"
      "22,21,20,19,18,17,16,15,14,13,12,11,10,1.75,1.5,7,8,9,99,6,Kill,5\n",
      errors);
  ASSERT_TRUE(sheet);
  MissionTable t;
  ASSERT_TRUE(ReadMissionTable(*sheet, t, errors));
  ASSERT_TRUE(errors.empty()) << FormatErrors(errors);
  const MissionRow& m = t.rows.at(0);
  EXPECT_EQ(m.id, 5);
  EXPECT_EQ(m.MissionType, "Kill");
  EXPECT_EQ(m.MissionValue, 6);
  EXPECT_FLOAT_EQ(m.RoundTime, 99);
  EXPECT_FLOAT_EQ(m.Star1, 9);
  EXPECT_FLOAT_EQ(m.Star2, 8);
  EXPECT_FLOAT_EQ(m.Star3, 7);
  EXPECT_FLOAT_EQ(m.speed_min, 1.5f);
  EXPECT_FLOAT_EQ(m.speed_max, 1.75f);
  // The pools come back in index order, i0 first, although the sheet lists i2 first.
  EXPECT_EQ(OpeningPool(m), (std::vector<int>{10, 11, 12}));
  EXPECT_EQ(MainPool(m), (std::vector<int>{13, 14, 15, 16, 17, 18, 19, 20, 21, 22}));
  EXPECT_EQ(t.lines.at(0), 2);

  // The same reversed-column check for the ninja sheet. The errors vector is reused, which works
  // because it was just asserted to be empty.
  auto ninjaSheet = Table::Parse(
      "N.csv",
      "drop,heal,coinBonus,slowBonus,limitTime,perfectBonus,goldPrice,perfectvarkoNo,UnlockAds,"
      "UnlockBossNo,UnlockLevel,UnlockType,UnlockText,HpText,bonusText,ninjaName,id\n"
      "0.25,1.5,3,0.75,12.5,2,700,8,9,4,6,ADS,Watch,LIFE 12,Gold,Ryu,9\n",
      errors);
  ASSERT_TRUE(ninjaSheet);
  NinjaTable nt;
  ASSERT_TRUE(ReadNinjaTable(*ninjaSheet, nt, errors));
  ASSERT_TRUE(errors.empty()) << FormatErrors(errors);
  const NinjaRow& n = nt.rows.at(0);
  EXPECT_EQ(n.id, 9);
  EXPECT_EQ(n.ninjaName, "Ryu");
  EXPECT_EQ(n.bonusText, "Gold");
  EXPECT_EQ(n.HpText, "LIFE 12");
  EXPECT_EQ(n.UnlockText, "Watch");
  EXPECT_EQ(n.UnlockType, "ADS");
  EXPECT_EQ(n.UnlockLevel, 6);
  EXPECT_EQ(n.UnlockBossNo, 4);
  EXPECT_EQ(n.UnlockAds, 9);
  EXPECT_EQ(n.perfectvarkoNo, 8);
  EXPECT_EQ(n.goldPrice, 700);
  EXPECT_EQ(n.perfectBonus, 2);
  EXPECT_FLOAT_EQ(n.limitTime, 12.5f);
  EXPECT_FLOAT_EQ(n.slowBonus, 0.75f);
  EXPECT_EQ(n.coinBonus, 3);
  EXPECT_FLOAT_EQ(n.heal, 1.5f);
  EXPECT_FLOAT_EQ(n.drop, 0.25f);
}

TEST(DesignTablesTest, GetDataReturnsTheFirstMatchingRowOrNone) {
  VarkoLevelTable t;
  // Id 3 occurs twice and the ids are not sorted, so the lookup may not rely on order or
  // uniqueness. The first row with the id wins, giving "first" and not "second".
  t.rows = {{3, 30, "first", ""}, {4, 40, "four", ""}, {3, 99, "second", ""}};
  ASSERT_NE(t.GetData(3), nullptr);
  EXPECT_EQ(t.GetData(3)->gradeName, "first");
  EXPECT_EQ(t.GetData(4)->needExp, 40);
  EXPECT_EQ(t.GetData(5), nullptr);
  EXPECT_EQ(t.GetData(-1), nullptr);
}

// The one formula: the map controller plays it, the pattern checker and the
// bots measure at it.
TEST(StageSpeed, MinimumPlusAStepCappedAtTheMaximum) {
  // Each case gives the two limits of a row and the expected speed, which is the smaller of lo +
  // 0.05 and hi. For 1.0 to 1.2 that is 1.05; for 1.0 to 1.02 the sum 1.05 passes the maximum, so
  // 1.02 is expected.
  struct Case { float lo, hi, want; };
  const Case cases[] = {
      {0.6f, 0.7f, 0.65f},    // the tutorial stage
      {1.0f, 1.2f, 1.05f},
      {1.55f, 1.65f, 1.6f},   // the last stages of theme 2
      {1.0f, 1.02f, 1.02f},   // the step would pass the maximum
      {1.18f, 1.2f, 1.2f},
      {1.2f, 1.2f, 1.2f},     // a fixed speed
      {0.95f, 1.0f, 1.0f},    // lands on the maximum exactly
  };
  for (const Case& c : cases) {
    MissionRow row;
    row.speed_min = c.lo;
    row.speed_max = c.hi;
    EXPECT_FLOAT_EQ(StageSpeed(row), c.want) << c.lo << " .. " << c.hi;
    // EXPECT_FLOAT_EQ tolerates a few units of rounding, so it would accept a speed a hair above
    // the maximum. This plain comparison does not.
    EXPECT_LE(StageSpeed(row), c.hi);
  }
}

// ---- the shipped content -----------------------------------------------------

TEST(ShippedDesignTablesTest, PassEveryCheck) {
  // The comparison with an empty text makes a failure print the full error list, one look being
  // enough to see which row to mend.
  EXPECT_EQ(FormatErrors(CheckDesignTables()), "");
}

TEST(ShippedDesignTablesTest, HoldersGetOneCachedTableEach) {
  UseContent(VZ_CONTENT_DIR);
  std::vector<TableError> errors;
  const MissionTable* m = LoadMissionTable(errors);
  const NinjaTable* n = LoadNinjaTable(errors);
  const VarkoLevelTable* v = LoadVarkoLevelTable(errors);
  ASSERT_TRUE(m && n && v) << FormatErrors(errors);
  // Comparing pointers shows that the second call hands out the same table and not a fresh copy
  // with equal content.
  EXPECT_EQ(LoadMissionTable(errors), m);
  EXPECT_EQ(LoadNinjaTable(errors), n);
  EXPECT_EQ(LoadVarkoLevelTable(errors), v);
  // Neither the first loads nor the repeated ones may add an error for content that is in order.
  EXPECT_TRUE(errors.empty());
  ASSERT_NE(m->GetData(1), nullptr);
  EXPECT_EQ(m->GetData(21)->MissionType, "Muhan");
  // 63 is the last mission id, so 64 is the first one past the end and must give null.
  EXPECT_EQ(m->GetData(64), nullptr);
}

// Areas a mission needs when every slash is perfect: a successful area kills
// five enemies, and each super slash follows three perfect slashes.
int AreasNeeded(const MissionRow& m) {
  // Adding 4 before the integer division rounds up: 10 kills need 14 / 5 = 2 areas, 11 kills need
  // 15 / 5 = 3.
  if (m.MissionType == "Kill") return (m.MissionValue + 4) / 5;
  // One super slash costs four areas, three perfect slashes and the super slash itself, so a
  // mission of 2 needs 8 areas.
  if (m.MissionType == "SuperVarko") return 4 * m.MissionValue;
  return m.MissionValue;
}

TEST(ShippedDesignTablesTest, EveryStageLeavesTimeForItsMission) {
  std::vector<TableError> errors;
  UseContent(VZ_CONTENT_DIR);
  const MissionTable* t = LoadMissionTable(errors);
  ASSERT_TRUE(t) << FormatErrors(errors);
  for (const MissionRow& m : t->rows) {
    // Infinite-mode rows set no mission that has to be finished within a time, so neither bound
    // below applies to them.
    if (m.MissionType == "Muhan") continue;
    const int n = AreasNeeded(m);
    // No area can be done in under about 4 s (judgement, dash and area
    // change alone take that), the last area skips the 2.4 s area change,
    // and the 3-star limit has 1 s of grace: below this 3 stars are a lie.
    EXPECT_GE(m.Star3 + 1.0f, 4.0f * n - 2.4f) << "stage id " << m.id;
    // A struggling player at 7 s an area must still be able to finish.
    EXPECT_GE(m.RoundTime, 7.0f * n) << "stage id " << m.id;
  }
}

// ---- a broken content folder --------------------------------------------------

class BrokenContentTest : public ::testing::Test {
 protected:
  // The old root must be read before UseContent replaces it. The GameData folder is created up
  // front, so a test that writes no file at all still has a folder to load from.
  void SetUp() override {
    saved_ = ContentRoot();
    std::filesystem::create_directories(dir_ / "GameData");
    UseContent(dir_.str());
  }
  // GoogleTest calls TearDown before the fixture is destroyed, so the content root has left the
  // scratch folder before dir_ ends. It also runs after a failed ASSERT, so later tests get the
  // old root back.
  void TearDown() override { UseContent(saved_); }
  void Write(const std::string& rel, const std::string& text) { dir_.Write(rel, text); }
  std::string saved_;
  test::ScratchDir dir_;
};

TEST_F(BrokenContentTest, CheckReportsEveryTableAtOnce) {
  // Three tables fail in three ways: one file is absent, one has a bad cell and one is empty. The
  // errors are expected in the order missions, ninjas, levels, whatever order the files were
  // written in.
  Sheet ninjas = GoodNinjas();
  ninjas.Set(2, "perfectBonus", "5");
  Write("GameData/NinjaData.csv", ninjas.Csv());
  Write("GameData/VarkoLevel.csv", "");
  // MissionData.csv is absent.
  auto errors = CheckDesignTables();
  ASSERT_EQ(errors.size(), 3u) << FormatErrors(errors);
  EXPECT_EQ(errors[0].file, "GameData/MissionData.csv");
  EXPECT_EQ(errors[1].Text(), "GameData/NinjaData.csv: row 4 (id 2), column perfectBonus: 5 is "
                              "outside 0 to 3 (the play scene has three fever marks)");
  EXPECT_EQ(errors[2].Text(),
            "GameData/VarkoLevel.csv: the file is empty; it needs a header row of column names");
}

TEST_F(BrokenContentTest, HolderGetsNoTableAndEveryCallLearnsWhy) {
  Sheet levels = GoodLevels();
  levels.Erase(12);
  Write("GameData/VarkoLevel.csv", levels.Csv());
  // The second call must give the same answer as the first. The vector is new in each round, so an
  // error left over from the first call cannot satisfy the second.
  for (int call = 0; call < 2; ++call) {
    std::vector<TableError> errors;
    EXPECT_EQ(LoadVarkoLevelTable(errors), nullptr);
    ASSERT_EQ(errors.size(), 1u) << FormatErrors(errors);
    EXPECT_EQ(errors[0].Text(), "GameData/VarkoLevel.csv: id 12, column id: no row for level 12");
  }
}

// At run time one faulty row costs only itself: a ninja out of range leaves
// the other ninjas their rows, a mission row with broken stars is left out,
// and a mistyped mission type keeps its row and plays without a mission.
// The check still refuses all three.
TEST_F(BrokenContentTest, AFaultyRowCostsOnlyItselfAtRunTime) {
  Sheet ninjas = GoodNinjas();
  // Effect 99 is outside the range, which drops ninja 5 at run time; the lookups below expect null
  // for 5 and rows for its neighbours 4 and 6.
  ninjas.Set(5, "perfectvarkoNo", "99");
  Write("GameData/NinjaData.csv", ninjas.Csv());
  Sheet missions = GoodMissions();
  missions.Set(7, "MissionType", "Varkoo");
  // A Star3 of 0 still keeps the order, as 0 < 30 < 40 < 60. It is the zero limit itself that is
  // refused, and the row is left out.
  missions.Set(9, "Star3", "0");
  Write("GameData/MissionData.csv", missions.Csv());
  // The level table is valid, so the three errors counted next come from the ninja sheet, with
  // one, and the mission sheet, with two.
  Write("GameData/VarkoLevel.csv", GoodLevels().Csv());
  EXPECT_EQ(CheckDesignTables().size(), 3u) << FormatErrors(CheckDesignTables());

  std::vector<TableError> errors;
  const NinjaTable* n = LoadNinjaTable(errors);
  ASSERT_NE(n, nullptr) << FormatErrors(errors);
  EXPECT_EQ(n->GetData(5), nullptr);
  for (int id : {0, 4, 6, 10}) EXPECT_NE(n->GetData(id), nullptr) << "ninja " << id;
  EXPECT_EQ(errors.size(), 1u) << "the holder still learns of the fault";

  // The loaders append to the vector they are given, so the ninja error is removed before the
  // missions are loaded.
  errors.clear();
  const MissionTable* m = LoadMissionTable(errors);
  ASSERT_NE(m, nullptr) << FormatErrors(errors);
  ASSERT_NE(m->GetData(7), nullptr);
  EXPECT_EQ(m->GetData(7)->MissionType, "Varkoo");
  // The row keeps its mistyped text, and the label lookup then reports it as unknown instead of
  // treating it as some other mission.
  EXPECT_FALSE(MissionLabels(m->GetData(7)->MissionType, 3, 0).known) << "no mission on that stage";
  EXPECT_EQ(m->GetData(9), nullptr);
  // Stage 8 lies between the two faulty rows, 1 and 63 are the ends of the table and 21 is an
  // infinite-mode row.
  for (int id : {1, 8, 21, 63}) EXPECT_NE(m->GetData(id), nullptr) << "stage " << id;
}

}  // namespace
}  // namespace vz
