/*
 * Turns CSV text into a table of named columns and reads typed cells from it. Load finds and reads
 * the file and hands its text to Parse, which has SplitRecords cut it into raw records, takes the
 * first non-blank one as the header and checks the rest row by row. Problems go into the caller's
 * error list; only those that leave no usable table give nullopt. The typed readers share Cell for
 * the lookup and ErrorAt for the message, so a bad cell costs one error and a fallback value.
 */
#include "platform/table.h"

#include <charconv>
#include <cmath>
#include <unordered_map>

#include "platform/numbers.h"
#include "platform/resources.h"
#include "platform/utf8.h"

namespace vz {
namespace {

// Returns a view into the same characters, so the result lives no longer than its source. Line
// breaks are not stripped: a quoted cell holding only "\n" does not count as blank.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Also true for a record without cells. A spreadsheet may save an empty row as bare commas, such
// as ",,,", which splits into four empty cells.
bool AllBlank(const std::vector<std::string>& cells) {
  for (const auto& c : cells)
    if (!Trim(c).empty()) return false;
  return true;
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Splits CSV text into records. A record keeps the line it starts on, so
// a cell with a line break inside quotes does not shift the numbers of the
// rows after it in messages.
struct RawRecord {
  int line = 0;
  std::vector<std::string> cells;
  bool broken = false;  // unreadable; reported and dropped
};

// Walks the text once, with `i` as the position and `line` as the line number it is on. A
// malformed record stays in the result, marked broken, so that Parse can tell an unreadable header
// from a missing one.
std::vector<RawRecord> SplitRecords(const std::string& file, std::string_view text,
                                    std::vector<TableError>& errors) {
  std::vector<RawRecord> records;
  std::size_t i = 0;
  int line = 1;
  const std::size_t n = text.size();

  auto atLineEnd = [&](std::size_t k) { return k < n && (text[k] == '\n' || text[k] == '\r'); };
  // Consumes one line end ("\r\n", "\n" or a lone "\r") at i.
  auto eatLineEnd = [&]() {
    // Must be called with i on a line end. "\r\n" moves i by two but counts as one line, which
    // keeps the numbers in step with what an editor shows.
    if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
    ++i;
    ++line;
  };

  while (i < n) {
    RawRecord rec;
    rec.line = line;
    bool recordDone = false;
    while (!recordDone) {
      std::string cell;
      // A quote opens a quoted cell only as its very first character. With a space before it, the
      // cell takes the unquoted branch and is reported there. The bounds test matters after a
      // trailing comma, when i can already be at the end of the text.
      if (i < n && text[i] == '"') {
        // The cell may run over many lines, so the line of its opening quote is kept for the error
        // below.
        const int quoteLine = line;
        ++i;
        bool closed = false;
        while (i < n) {
          char c = text[i];
          if (c == '"') {
            // Two quotes in a row stand for one: "a""b" in the file gives a"b in the cell. This
            // test has to come before the closing case, or the cell would end at the first of the
            // two.
            if (i + 1 < n && text[i + 1] == '"') {
              cell += '"';
              i += 2;
              continue;
            }
            ++i;
            closed = true;
            break;
          }
          if (c == '\r' || c == '\n') {
            // A line break inside a cell; keep it as a plain "\n".
            eatLineEnd();
            cell += '\n';
            continue;
          }
          cell += c;
          ++i;
        }
        if (!closed) {
          errors.push_back({file, quoteLine, {}, {},
                            "a quoted cell is never closed (missing '\"' before the end of "
                            "the file)"});
          rec.broken = true;
          records.push_back(std::move(rec));
          // The open quote has swallowed everything up to the end of the text, so there is nothing
          // left to split.
          return records;
        }
        if (i < n && text[i] != ',' && !atLineEnd(i)) {
          errors.push_back({file, rec.line, {}, {},
                            "unexpected text after the closing quote of cell " +
                                std::to_string(rec.cells.size() + 1)});
          // The stray text is skipped up to the next comma or line end, so the following cells and
          // records are still split at the right places and their own errors found.
          rec.broken = true;
          while (i < n && text[i] != ',' && !atLineEnd(i)) ++i;
        }
      } else {
        std::size_t start = i;
        while (i < n && text[i] != ',' && !atLineEnd(i)) ++i;
        cell.assign(text.substr(start, i - start));
        if (cell.find('"') != std::string::npos) {
          errors.push_back({file, rec.line, {}, {},
                            "a quote inside unquoted cell " + std::to_string(rec.cells.size() + 1) +
                                " (" + Quoted(cell) +
                                "); quote the whole cell and double the quote inside"});
          rec.broken = true;
        }
      }
      // A faulty cell is added too, since the cell numbers in later messages are counted from the
      // size of this list.
      rec.cells.push_back(std::move(cell));
      // After a comma another cell must follow, even an empty one: "5," at the end of the text
      // gives the two cells "5" and "".
      if (i < n && text[i] == ',') {
        ++i;
        continue;
      }
      // The last line may lack a line end; then i is already at the end and there is nothing to
      // consume.
      if (i < n) eatLineEnd();
      recordDone = true;
    }
    records.push_back(std::move(rec));
  }
  return records;
}

}  // namespace

// Puts the place together from the parts that are set. A row of 0 means no single row, and an id
// can then stand by itself.
std::string TableError::Text() const {
  std::string where;
  if (row > 0) {
    where = "row " + std::to_string(row);
    if (!id.empty()) where += " (id " + id + ")";
  } else if (!id.empty()) {
    where = "id " + id;
  }
  if (!column.empty()) {
    if (!where.empty()) where += ", ";
    where += "column " + column;
  }
  std::string s = file + ": ";
  if (!where.empty()) s += where + ": ";
  return s + message;
}

std::string FormatErrors(const std::vector<TableError>& errors) {
  std::string out;
  for (const auto& e : errors) out += e.Text() + "\n";
  return out;
}

std::optional<int> ParseTableInt(std::string_view text) {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  int value = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so the end must be checked as well:
  // "12a" and "3.0" both parse a number but leave text over. A value outside int's range is
  // refused through ec.
  if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<float> ParseTableFloat(std::string_view text) {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  const std::optional<double> parsed = ParseDecimal(text);
  if (!parsed) return std::nullopt;
  const float value = static_cast<float>(*parsed);
  // A double can be finite and still too large for a float; the narrowed value is then infinite
  // and is refused here.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<Table> Table::Load(std::string_view path, std::vector<TableError>& errors) {
  // Messages use this name even when no file is found: "GameData/MissionData" is shown as
  // "GameData/MissionData.csv".
  const std::string shown = std::string(path) + ".csv";
  const std::string found = FindContentFile(path, {".csv"});
  if (found.empty()) {
    errors.push_back({shown, 0, {}, {}, "the table file does not exist under " + ContentRoot()});
    return std::nullopt;
  }
  auto text = ReadFile(found);
  if (!text) {
    errors.push_back({shown, 0, {}, {}, "the table file cannot be read (" + found + ")"});
    return std::nullopt;
  }
  return Parse(shown, *text, errors);
}

std::optional<Table> Table::Parse(std::string file, std::string_view text,
                                  std::vector<TableError>& errors) {
  // Left in place, the byte-order mark would become part of the first column's name, and a leading
  // "id" column would not be found.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

  Table t;
  t.file_ = std::move(file);
  std::vector<RawRecord> records = SplitRecords(t.file_, text, errors);

  // Blank records before the header are passed over. A broken one stops the search, so it is taken
  // as the header and reported, and a later data row cannot pass for the column names.
  std::size_t k = 0;
  while (k < records.size() && !records[k].broken && AllBlank(records[k].cells)) ++k;
  if (k == records.size()) {
    errors.push_back({t.file_, 0, {}, {}, "the file is empty; it needs a header row of column names"});
    return std::nullopt;
  }
  const RawRecord& header = records[k];
  if (header.broken) {
    errors.push_back({t.file_, header.line, {}, {}, "the header row cannot be read"});
    return std::nullopt;
  }
  std::unordered_map<std::string, std::size_t> seen;
  bool headerOk = true;
  for (std::size_t c = 0; c < header.cells.size(); ++c) {
    std::string name(Trim(header.cells[c]));
    // Columns without a name are allowed, even several of them. They still take a place in
    // columns_, so that the indices of the named ones match the cells of each row.
    if (!name.empty()) {
      auto [it, fresh] = seen.emplace(name, c);
      if (!fresh) {
        errors.push_back({t.file_, header.line, {}, name,
                          "the column is named twice in the header (columns " +
                              std::to_string(it->second + 1) + " and " + std::to_string(c + 1) +
                              ")"});
        // The loop goes on, so all repeated names are reported before the table is refused.
        headerOk = false;
      }
    }
    t.columns_.push_back(std::move(name));
  }
  if (!headerOk) return std::nullopt;
  t.idColumn_ = t.ColumnIndex("id");
  if (t.idColumn_ < 0) {
    errors.push_back({t.file_, 0, {}, "id", "missing column; every table starts with an id column"});
    return std::nullopt;
  }

  // Maps each id to the line of the row that first used it.
  std::unordered_map<int, int> idLines;
  for (std::size_t r = k + 1; r < records.size(); ++r) {
    RawRecord& rec = records[r];
    // SplitRecords has already reported it.
    if (rec.broken) continue;
    if (AllBlank(rec.cells)) continue;
    // Surplus cells matter only when they hold something; empty ones, as trailing commas leave
    // behind, are dropped without a message. The id cell read for the error is in range, because
    // this record has more cells than the header.
    if (rec.cells.size() > t.columns_.size()) {
      bool extraFilled = false;
      for (std::size_t c = t.columns_.size(); c < rec.cells.size(); ++c)
        if (!Trim(rec.cells[c]).empty()) extraFilled = true;
      if (extraFilled) {
        errors.push_back({t.file_, rec.line, std::string(Trim(rec.cells[t.idColumn_])), {},
                          "the row has " + std::to_string(rec.cells.size()) +
                              " cells but the header names only " +
                              std::to_string(t.columns_.size()) + " columns"});
      }
    }
    // From here on a row has exactly one cell per column: short rows are filled with empty cells
    // and surplus ones are cut. Cell relies on this when it indexes a row without a check of its
    // own.
    rec.cells.resize(t.columns_.size());
    Row row{rec.line, std::move(rec.cells)};
    std::string_view idText = Trim(row.cells[t.idColumn_]);
    if (auto id = ParseTableInt(idText)) {
      // emplace keeps the existing entry, so a third row with the same id is still told about the
      // first. The parsed number is compared, not the text: "7" and "07" are duplicates.
      auto [it, fresh] = idLines.emplace(*id, row.line);
      if (!fresh) {
        errors.push_back({t.file_, row.line, std::string(idText), "id",
                          "duplicate id; row " + std::to_string(it->second) +
                              " already uses it, and lookups only ever find that first row"});
      }
    } else {
      errors.push_back({t.file_, row.line, std::string(idText), "id",
                        idText.empty() ? "the id is empty; an integer is needed"
                                       : Quoted(idText) + " is not an integer"});
    }
    // A row with a bad or repeated id is kept as well, so a loader can go on to check its other
    // cells.
    t.rows_.push_back(std::move(row));
  }
  // Reached too when rows were present but all of them were blank or broken.
  if (t.rows_.empty()) {
    errors.push_back({t.file_, 0, {}, {}, "the file has a header row but no rows"});
    return std::nullopt;
  }
  return t;
}

// The match is exact and case-sensitive. Header names were trimmed when they were stored, but the
// name asked for is not.
int Table::ColumnIndex(std::string_view column) const {
  for (std::size_t c = 0; c < columns_.size(); ++c)
    if (columns_[c] == column) return static_cast<int>(c);
  return -1;
}

// Does not stop at the first gap, so one pass lists all the missing columns.
bool Table::RequireColumns(const std::vector<std::string_view>& columns,
                           std::vector<TableError>& errors) const {
  bool ok = true;
  for (auto c : columns) {
    if (ColumnIndex(c) < 0) {
      errors.push_back({file_, 0, {}, std::string(c), "missing column"});
      ok = false;
    }
  }
  return ok;
}

std::string Table::RowId(std::size_t row) const {
  if (row >= rows_.size() || idColumn_ < 0) return {};
  return std::string(Trim(rows_[row].cells[idColumn_]));
}

// Accepts a row out of range: the line becomes 0 and the id empty, and Text then leaves both out
// of the message.
TableError Table::ErrorAt(std::size_t row, std::string_view column, std::string message) const {
  int line = row < rows_.size() ? rows_[row].line : 0;
  return {file_, line, RowId(row), std::string(column), std::move(message)};
}

// The pointer leads into the table's own storage, so it must not be kept after the table is gone.
// The cell is untrimmed, as it was split from the file.
const std::string* Table::Cell(std::size_t row, std::string_view column,
                               std::vector<TableError>& errors) const {
  int c = ColumnIndex(column);
  if (c < 0 || row >= rows_.size()) {
    errors.push_back(ErrorAt(row, column, "missing column"));
    return nullptr;
  }
  return &rows_[row].cells[c];
}

// An error comes from one place only: Cell reports a failed lookup, and the code below it reports
// a cell that was found but does not parse. An empty cell is an error too, not a silent fallback.
int Table::Int(std::size_t row, std::string_view column, std::vector<TableError>& errors,
               int fallback) const {
  const std::string* cell = Cell(row, column, errors);
  if (!cell) return fallback;
  if (auto v = ParseTableInt(*cell)) return *v;
  std::string_view t = Trim(*cell);
  errors.push_back(ErrorAt(row, column,
                           t.empty() ? "the cell is empty; an integer is needed"
                                     : Quoted(t) + " is not an integer"));
  return fallback;
}

float Table::Float(std::size_t row, std::string_view column, std::vector<TableError>& errors,
                   float fallback) const {
  const std::string* cell = Cell(row, column, errors);
  if (!cell) return fallback;
  if (auto v = ParseTableFloat(*cell)) return *v;
  std::string_view t = Trim(*cell);
  errors.push_back(ErrorAt(row, column,
                           t.empty() ? "the cell is empty; a number is needed"
                                     : Quoted(t) + " is not a number"));
  return fallback;
}

// Unlike the numbers, text is returned with the spaces around it, and an empty cell is accepted
// without an error.
std::string Table::Text(std::size_t row, std::string_view column,
                        std::vector<TableError>& errors) const {
  const std::string* cell = Cell(row, column, errors);
  if (!cell) return {};
  const std::size_t bad = FirstBadUtf8(*cell);
  if (bad == std::string::npos) return *cell;
  // FirstBadUtf8 gives an offset from 0 and the message counts from 1, so a fault at offset 0 is
  // shown as byte 1.
  errors.push_back(ErrorAt(row, column,
                           "the text is not valid UTF-8 (byte " + std::to_string(bad + 1) +
                               " of the cell); save the sheet as UTF-8"));
  return RepairUtf8(*cell);
}

}  // namespace vz
