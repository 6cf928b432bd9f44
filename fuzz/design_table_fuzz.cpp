// The design-table reader on arbitrary bytes: the sheet is parsed, every
// cell is read through each typed getter, and the sheet is read as each of
// the three design tables and checked against their rules. Nothing may
// throw, crash or hang, and every error must format.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/table.h"
#include "profile/design_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vz;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<TableError> errors;
  const auto sheet = Table::Parse("Fuzz.csv", text, errors);
  if (sheet) {
    // Every cell through every getter; the errors of each row are formatted
    // and dropped, so a long sheet costs its length and not its square.
    for (std::size_t r = 0; r < sheet->RowCount(); ++r) {
      std::vector<TableError> rowErrors;
      (void)sheet->RowId(r);
      for (const auto& column : sheet->Columns()) {
        (void)sheet->Int(r, column, rowErrors, -1);
        (void)sheet->Float(r, column, rowErrors, -1.0f);
        (void)sheet->Text(r, column, rowErrors);
        (void)ParseTableInt(sheet->Rows()[r].cells.at(static_cast<std::size_t>(sheet->ColumnIndex(column))));
      }
      (void)sheet->Int(r, "no such column", rowErrors);
      rowErrors.push_back(sheet->ErrorAt(r, "id", "checked"));
      (void)FormatErrors(rowErrors);
    }
    (void)sheet->RequireColumns({"id", "needExp", "MissionType"}, errors);

    MissionTable missions;
    if (ReadMissionTable(*sheet, missions, errors)) ValidateMissionTable(missions, errors);
    NinjaTable ninjas;
    if (ReadNinjaTable(*sheet, ninjas, errors)) ValidateNinjaTable(ninjas, errors);
    VarkoLevelTable levels;
    if (ReadVarkoLevelTable(*sheet, levels, errors)) ValidateVarkoLevelTable(levels, errors);
    for (const auto& row : missions.rows) {
      (void)OpeningPool(row);
      (void)MainPool(row);
    }
  }
  (void)FormatErrors(errors);
  return 0;
}
