#include "platform/table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "../kit/scratch_dir.h"
#include "platform/resources.h"

namespace vz {
namespace {

// Streamed into assertions so that a failure shows the whole error list and not just its size.
std::string AllText(const std::vector<TableError>& errors) { return FormatErrors(errors); }

// ---- what a spreadsheet writes reads back cell for cell ---------------------

struct ReadCase {
  const char* name;
  std::string text;
  std::vector<std::vector<std::string>> rows;  // expected cells, header excluded
  std::vector<int> lines;                      // expected start line of each row
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ReadCase; without it a failing case would be printed as raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class TableReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(TableReadTest, ReadsCellsAndLines) {
  const ReadCase& c = GetParam();
  std::vector<TableError> errors;
  auto t = Table::Parse("T.csv", c.text, errors);
  // An ASSERT and not an EXPECT, because the lines below dereference the optional.
  ASSERT_TRUE(t.has_value()) << AllText(errors);
  EXPECT_TRUE(errors.empty()) << AllText(errors);
  // Stops here on a wrong count, since the loop indexes Rows() by the expected size.
  ASSERT_EQ(t->RowCount(), c.rows.size());
  for (std::size_t r = 0; r < c.rows.size(); ++r) {
    EXPECT_EQ(t->Rows()[r].cells, c.rows[r]) << "row " << r;
    EXPECT_EQ(t->Rows()[r].line, c.lines[r]) << "row " << r;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Csv, TableReadTest,
    ::testing::Values(
        ReadCase{"Lf", "id,name\n1,a\n2,b\n", {{"1", "a"}, {"2", "b"}}, {2, 3}},
        ReadCase{"CrLfNoFinalNewline", "id,name\r\n1,a\r\n2,b", {{"1", "a"}, {"2", "b"}}, {2, 3}},
        ReadCase{"BomIsNotPartOfFirstColumn", "\xEF\xBB\xBFid,name\r\n7,x\r\n", {{"7", "x"}}, {2}},
        ReadCase{"QuotedCommaAndDoubledQuote",
                 "id,text\n1,\"Gold x2, \"\"short\"\" life\"\n",
                 {{"1", "Gold x2, \"short\" life"}},
                 {2}},
        ReadCase{"LineBreakInsideQuotesKeepsLaterLineNumbers",
                 "id,text\r\n1,\"two\r\nlines\"\r\n2,after\r\n",
                 {{"1", "two\nlines"}, {"2", "after"}},
                 {2, 4}},
        ReadCase{"BlankAndCommaOnlyLinesAreSkipped", "id,name\n\n1,a\n,\n2,b\n\n",
                 {{"1", "a"}, {"2", "b"}}, {3, 5}},
        ReadCase{"ShortRowIsPaddedTrailingEmptyCellsIgnored", "id,a,b\n1,x\n2,y,z,,\n",
                 {{"1", "x", ""}, {"2", "y", "z"}}, {2, 3}},
        ReadCase{"Utf8TextPassesThrough", "id,name\n1,\xED\x98\x84\xEC\x9E\xAC\n",
                 {{"1", "\xED\x98\x84\xEC\x9E\xAC"}}, {2}},
        ReadCase{"EmptyQuotedCell", "id,name\n1,\"\"\n", {{"1", ""}}, {2}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- typed access ----------------------------------------------------------

TEST(TableTest, TypedAccessByColumnName) {
  std::vector<TableError> errors;
  // The id column is second here, so access has to go by header name and not by position. The
  // blanks around 1.25 must not stop it from reading as a number.
  auto t = Table::Parse("T.csv", "speed,id,name\n 1.25 ,3,\"Kaze\"\n-0.5,-4,x\n", errors);
  ASSERT_TRUE(t) << AllText(errors);
  EXPECT_EQ(t->Int(0, "id", errors), 3);
  EXPECT_FLOAT_EQ(t->Float(0, "speed", errors), 1.25f);
  EXPECT_EQ(t->Text(0, "name", errors), "Kaze");
  EXPECT_EQ(t->Int(1, "id", errors), -4);
  EXPECT_FLOAT_EQ(t->Float(1, "speed", errors), -0.5f);
  EXPECT_FLOAT_EQ(t->Float(1, "id", errors), -4.0f);  // an integer is a number too
  EXPECT_TRUE(errors.empty()) << AllText(errors);
}

struct CellErrorCase {
  const char* name;
  // Spliced into the CSV source as is, so a cell that contains a comma must bring its own quotes.
  const char* cell;
  bool asFloat;
  const char* expected;
};

void PrintTo(const CellErrorCase& c, std::ostream* os) { *os << c.name; }

class TableCellErrorTest : public ::testing::TestWithParam<CellErrorCase> {};

TEST_P(TableCellErrorTest, NamesFileRowIdAndColumn) {
  const auto& c = GetParam();
  std::vector<TableError> errors;
  std::string text = std::string("id,value\n1,0\n12,") + c.cell + "\n";
  auto t = Table::Parse("GameData/Fixture.csv", text, errors);
  ASSERT_TRUE(t) << AllText(errors);
  // Parsing alone must not complain about the value column: a cell's type is only checked when Int
  // or Float asks for it.
  ASSERT_TRUE(errors.empty()) << AllText(errors);
  // The fallback of -9 matches no cell in the text and is not the default zero, so getting it back
  // shows that the caller's fallback was used.
  if (c.asFloat)
    EXPECT_FLOAT_EQ(t->Float(1, "value", errors, -9.0f), -9.0f);
  else
    EXPECT_EQ(t->Int(1, "value", errors, -9), -9);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].Text(), c.expected);
  EXPECT_EQ(errors[0].row, 3);
  EXPECT_EQ(errors[0].id, "12");
  EXPECT_EQ(errors[0].column, "value");
}

// A number has to fill the whole cell, so "1.2s" fails rather than reading as 1.2. 99999999999 is
// beyond a 32-bit int (at most 2147483647) and gets the same message as a word. Common float
// parsers accept "inf", so its refusal needs a case of its own.
INSTANTIATE_TEST_SUITE_P(
    Csv, TableCellErrorTest,
    ::testing::Values(
        CellErrorCase{"WordInIntColumn", "ten", false,
                      "GameData/Fixture.csv: row 3 (id 12), column value: \"ten\" is not an integer"},
        CellErrorCase{"FractionInIntColumn", "1.5", false,
                      "GameData/Fixture.csv: row 3 (id 12), column value: \"1.5\" is not an integer"},
        CellErrorCase{"IntOutOfRange", "99999999999", false,
                      "GameData/Fixture.csv: row 3 (id 12), column value: \"99999999999\" is not an "
                      "integer"},
        CellErrorCase{"EmptyIntCell", "", false,
                      "GameData/Fixture.csv: row 3 (id 12), column value: the cell is empty; an "
                      "integer is needed"},
        CellErrorCase{"WordInFloatColumn", "fast", true,
                      "GameData/Fixture.csv: row 3 (id 12), column value: \"fast\" is not a number"},
        CellErrorCase{"DecimalCommaInFloatColumn", "\"1,5\"", true,
                      "GameData/Fixture.csv: row 3 (id 12), column value: \"1,5\" is not a number"},
        CellErrorCase{"InfinityIsNotANumber", "inf", true,
                      "GameData/Fixture.csv: row 3 (id 12), column value: \"inf\" is not a number"},
        CellErrorCase{"TrailingJunkInFloat", "1.2s", true,
                      "GameData/Fixture.csv: row 3 (id 12), column value: \"1.2s\" is not a "
                      "number"}),
    [](const auto& info) { return std::string(info.param.name); });

// Text cells must be sound UTF-8; each unsound byte is named and shown as U+FFFD.
TEST(TableTest, TextThatIsNotUtf8IsAnErrorNamingTheCell) {
  struct Case {
    const char* name;
    std::string cell;
    size_t badByte;      // 1-based, 0: sound
    std::string shown;   // what Text returns
  };
  const std::string fffd = "\xEF\xBF\xBD";
  // Each unsound byte gets its own replacement, while badByte names just the first. In the cut-off
  // case E5 announces three bytes but only two are there: the error says byte 3 and both bytes are
  // replaced. ED A0 80 would decode to U+D800, and F4 90 80 80 to U+110000, so all their bytes
  // count as unsound even though the bit patterns are well formed.
  const Case cases[] = {
      {"Japanese", "\xE5\xBF\x8D\xE8\x80\x85", 0, "\xE5\xBF\x8D\xE8\x80\x85"},
      {"Latin-1 e acute", "caf\xE9", 4, "caf" + fffd},
      {"stray continuation byte", "a\x80z", 2, "a" + fffd + "z"},
      {"cut-off sequence", "ab\xE5\xBF", 3, "ab" + fffd + fffd},
      {"overlong slash", "\xC0\xAF", 1, fffd + fffd},
      {"surrogate", "x\xED\xA0\x80", 2, "x" + fffd + fffd + fffd},
      {"past U+10FFFF", "\xF4\x90\x80\x80", 1, fffd + fffd + fffd + fffd},
  };
  for (const Case& c : cases) {
    std::vector<TableError> errors;
    auto t = Table::Parse("GameData/Fixture.csv", "id,name\n1,x\n12," + c.cell + "\n", errors);
    ASSERT_TRUE(t) << c.name << AllText(errors);
    EXPECT_EQ(t->Text(1, "name", errors), c.shown) << c.name;
    if (c.badByte == 0) {
      EXPECT_TRUE(errors.empty()) << c.name << AllText(errors);
      continue;
    }
    // One error for the cell, however many of its bytes were replaced.
    ASSERT_EQ(errors.size(), 1u) << c.name;
    EXPECT_EQ(errors[0].Text(), "GameData/Fixture.csv: row 3 (id 12), column name: the text is not valid UTF-8 (byte " +
                                    std::to_string(c.badByte) + " of the cell); save the sheet as UTF-8")
        << c.name;
  }
}

TEST(TableTest, MissingColumnIsReportedOnceByRequireAndPerCellByAccess) {
  std::vector<TableError> errors;
  auto t = Table::Parse("T.csv", "id,a\n1,2\n", errors);
  ASSERT_TRUE(t);
  // Columns that exist add nothing to the list; b and c give one error each, in the order asked
  // for and without a row, since the fault lies in the header.
  EXPECT_FALSE(t->RequireColumns({"id", "a", "b", "c"}, errors));
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].Text(), "T.csv: column b: missing column");
  EXPECT_EQ(errors[1].Text(), "T.csv: column c: missing column");
  // Cleared so that the next count covers the cell access alone.
  errors.clear();
  EXPECT_EQ(t->Int(0, "b", errors, 7), 7);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].Text(), "T.csv: row 2 (id 1), column b: missing column");
}

// ---- whole-file problems ---------------------------------------------------

struct FileErrorCase {
  const char* name;
  std::string text;
  // False where no usable table is left, such as a bad header or no rows; true where the trouble
  // stays within single rows.
  bool tableReturned;
  std::string expected;  // Text() of the first error
};

void PrintTo(const FileErrorCase& c, std::ostream* os) { *os << c.name; }

class TableFileErrorTest : public ::testing::TestWithParam<FileErrorCase> {};

TEST_P(TableFileErrorTest, ReportsAndSaysWhere) {
  const auto& c = GetParam();
  std::vector<TableError> errors;
  auto t = Table::Parse("F.csv", c.text, errors);
  EXPECT_EQ(t.has_value(), c.tableReturned);
  // Guards errors[0] below. Only that first error is compared, so a case may produce further ones.
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors[0].Text(), c.expected) << AllText(errors);
}

// An unclosed quote is reported at row 2, where its record starts, and not at the end of the file
// where it is noticed. A duplicate id names both rows, 4 and 2. Extra cells are an error only when
// filled: the reading cases above accept trailing empty ones.
INSTANTIATE_TEST_SUITE_P(
    Csv, TableFileErrorTest,
    ::testing::Values(
        FileErrorCase{"Empty", "", false,
                      "F.csv: the file is empty; it needs a header row of column names"},
        FileErrorCase{"OnlyBomAndBlankLines", "\xEF\xBB\xBF\r\n\r\n", false,
                      "F.csv: the file is empty; it needs a header row of column names"},
        FileErrorCase{"HeaderWithoutRows", "id,name\r\n", false,
                      "F.csv: the file has a header row but no rows"},
        FileErrorCase{"NoIdColumn", "name,value\nx,1\n", false,
                      "F.csv: column id: missing column; every table starts with an id column"},
        FileErrorCase{"ColumnNamedTwice", "id,v,v\n1,2,3\n", false,
                      "F.csv: row 1, column v: the column is named twice in the header (columns 2 "
                      "and 3)"},
        FileErrorCase{"DuplicateId", "id,v\n1,a\n2,b\n1,c\n", true,
                      "F.csv: row 4 (id 1), column id: duplicate id; row 2 already uses it, and "
                      "lookups only ever find that first row"},
        FileErrorCase{"NonIntegerId", "id,v\n1,a\nx1,b\n", true,
                      "F.csv: row 3 (id x1), column id: \"x1\" is not an integer"},
        FileErrorCase{"UnclosedQuote", "id,v\n1,\"open\n2,b\n", false,
                      "F.csv: row 2: a quoted cell is never closed (missing '\"' before the end "
                      "of the file)"},
        FileErrorCase{"TextAfterClosingQuote", "id,v\n1,\"a\"b\n", false,
                      "F.csv: row 2: unexpected text after the closing quote of cell 2"},
        FileErrorCase{"QuoteInsideUnquotedCell", "id,v\n1,say \"hi\"\n2,ok\n", true,
                      "F.csv: row 2: a quote inside unquoted cell 2 (\"say \"hi\"\"); quote the "
                      "whole cell and double the quote inside"},
        FileErrorCase{"ExtraFilledCells", "id,v\n1,a,b\n", true,
                      "F.csv: row 2 (id 1): the row has 3 cells but the header names only 2 "
                      "columns"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TableTest, UnreadableRowsAreDroppedButTheRestIsKept) {
  std::vector<TableError> errors;
  auto t = Table::Parse("F.csv", "id,v\n1,say \"hi\"\n2,ok\n", errors);
  ASSERT_TRUE(t);
  // The dropped row leaves no gap, so index 0 is now the row with id 2.
  ASSERT_EQ(t->RowCount(), 1u);
  EXPECT_EQ(t->RowId(0), "2");
}

// ---- loading by resource path ----------------------------------------------

class TableLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must be read before UseContent replaces it, or TearDown would have nothing to go back to.
    saved_ = ContentRoot();
    std::filesystem::create_directories(dir_ / "GameData");
    UseContent(dir_.str());
  }
  // Runs before the fixture's members are destroyed, so the content root no longer points at dir_
  // when that goes away, and later tests find the root they expect.
  void TearDown() override { UseContent(saved_); }
  void Write(const std::string& rel, const std::string& text) { dir_.Write(rel, text); }
  std::string saved_;
  test::ScratchDir dir_;
};

TEST_F(TableLoadTest, LoadsByResourcePathAndNamesTheResourceInErrors) {
  Write("GameData/Speeds.csv", "id,speed\r\n1,fast\r\n");
  std::vector<TableError> errors;
  // The path is given without an extension; ".csv" is added by the load and appears in File() and
  // in the messages.
  auto t = Table::Load("GameData/Speeds", errors);
  ASSERT_TRUE(t) << AllText(errors);
  EXPECT_EQ(t->File(), "GameData/Speeds.csv");
  // Called only for the error it records, so the returned fallback is ignored.
  t->Float(0, "speed", errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].Text(), "GameData/Speeds.csv: row 2 (id 1), column speed: \"fast\" is not a number");
}

TEST_F(TableLoadTest, MissingFileIsAnErrorNotACrash) {
  std::vector<TableError> errors;
  EXPECT_FALSE(Table::Load("GameData/Nowhere", errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].file, "GameData/Nowhere.csv");
  // Matches a fragment, which leaves the rest of the wording free to change.
  EXPECT_NE(errors[0].message.find("does not exist"), std::string::npos);
}

}  // namespace
}  // namespace vz
