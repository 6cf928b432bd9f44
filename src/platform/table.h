#pragma once
// Read-only design tables: a CSV file as a spreadsheet saves it (RFC 4180
// quoting, UTF-8 with or without a byte-order mark, CRLF or LF line ends),
// whose first row names the columns and whose every later row is one record
// starting with an integer "id".
//
// Nothing here throws. Every problem is appended to an error list that names
// the file, the row (its line number and id) and the column, so a designer
// can fix a broken sheet from one message, and a loader can report all the
// problems of a file at once instead of stopping at the first.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vz {

struct TableError {
  std::string file;     // the file (or resource path when no file was found)
  int row = 0;          // 1-based line number in the file; 0 when not about one row
  std::string id;       // the row's id as written, or the id a missing row should have
  std::string column;   // empty when not about one column
  std::string message;

  // "FILE: row N (id X), column COL: message"; the parts that do not apply
  // are left out ("FILE: column COL: message", "FILE: id 17, column id: ...").
  std::string Text() const;
};

// All errors, one per line, in the order they were found.
std::string FormatErrors(const std::vector<TableError>& errors);

class Table {
 public:
  struct Row {
    int line = 0;                    // line on which the row starts
    std::vector<std::string> cells;  // one per header column, missing cells empty
  };

  // Loads resource `path` (e.g. "GameData/MissionData") from the content
  // root. nullopt, with the reason in `errors`, when the file cannot be found
  // or read, is empty, or has no usable header or id column. Row-level
  // problems (a bad or duplicate id, a stray quote) are reported but the
  // table is still returned with the rows that could be read.
  static std::optional<Table> Load(std::string_view path, std::vector<TableError>& errors);

  // The same from text already in memory; `file` is used in messages.
  static std::optional<Table> Parse(std::string file, std::string_view text,
                                    std::vector<TableError>& errors);

  const std::string& File() const { return file_; }
  const std::vector<std::string>& Columns() const { return columns_; }
  const std::vector<Row>& Rows() const { return rows_; }
  std::size_t RowCount() const { return rows_.size(); }

  // Index of a column, or -1.
  int ColumnIndex(std::string_view column) const;

  // Reports every column of `columns` that the header lacks; true when all are there.
  bool RequireColumns(const std::vector<std::string_view>& columns,
                      std::vector<TableError>& errors) const;

  // Typed cell access. On a missing column or a cell that does not hold the
  // type, an error naming the row and column is appended and `fallback`
  // comes back, so a loader can read a whole row and report every bad cell.
  int Int(std::size_t row, std::string_view column, std::vector<TableError>& errors,
          int fallback = 0) const;
  float Float(std::size_t row, std::string_view column, std::vector<TableError>& errors,
              float fallback = 0.0f) const;
  // Text must be sound UTF-8; otherwise an error, and the text with each
  // unsound byte shown as U+FFFD.
  std::string Text(std::size_t row, std::string_view column,
                   std::vector<TableError>& errors) const;

  // The id cell of a row as written (for messages).
  std::string RowId(std::size_t row) const;

  // An error about one cell of one row, for callers that validate values.
  TableError ErrorAt(std::size_t row, std::string_view column, std::string message) const;

 private:
  const std::string* Cell(std::size_t row, std::string_view column,
                          std::vector<TableError>& errors) const;

  std::string file_;
  std::vector<std::string> columns_;
  std::vector<Row> rows_;
  int idColumn_ = -1;
};

// Strict number parsing shared with the table: the whole text (spaces around
// it allowed) must be the number. Floats must be finite.
std::optional<int> ParseTableInt(std::string_view text);
std::optional<float> ParseTableFloat(std::string_view text);

}  // namespace vz
