#include "profile/design_tables.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <sstream>

#include "platform/log.h"
#include "platform/process_caches.h"

namespace vz {
namespace {

// Highest theme count the profile keeps stage keys for (themes 0..4).
constexpr int kMaxThemes = 5;

// Stream formatting drops trailing zeros, so a message shows 30 or 0.5 where std::to_string would
// give 30.000000 and 0.500000.
std::string Num(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// `r` indexes t.rows, not the sheet; t.lines turns it into the line the author sees. A table with
// no line recorded for the row reports 0, which WithoutBadRows takes as an error about the whole
// table.
template <class RowT>
TableError RowError(const DesignTable<RowT>& t, std::size_t r, std::string column,
                    std::string message) {
  int line = r < t.lines.size() ? t.lines[r] : 0;
  return {t.file, line, std::to_string(t.rows[r].id), std::move(column), std::move(message)};
}

// No line exists for an absent row, so the error carries 0. That makes PlayableRows give up the
// whole table, not just one row.
template <class RowT>
TableError MissingRow(const DesignTable<RowT>& t, int id, std::string message) {
  return {t.file, 0, std::to_string(id), "id", std::move(message)};
}

// emplace leaves an existing key alone, so of two rows with the same id the earlier one counts.
// The map is ordered by id, which the level cost check relies on when it walks neighbours.
template <class RowT>
std::map<int, std::size_t> FirstRowById(const DesignTable<RowT>& t) {
  std::map<int, std::size_t> byId;
  for (std::size_t r = 0; r < t.rows.size(); ++r) byId.emplace(t.rows[r].id, r);
  return byId;
}

bool IsOneOf(const std::string& s, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (s == n) return true;
  return false;
}

// Ties a column's header to the member that stores it, so that the required columns, the reading,
// the range check and the pools all work from one list. A pattern column added to an array below
// is picked up by all four.
struct PatternColumn {
  const char* name;
  int MissionRow::*field;
};
constexpr std::array<PatternColumn, 3> kOpeningColumns{{
    {"i0", &MissionRow::i0}, {"i1", &MissionRow::i1}, {"i2", &MissionRow::i2}}};
constexpr std::array<PatternColumn, 10> kMainColumns{{
    {"d0", &MissionRow::d0}, {"d1", &MissionRow::d1}, {"d2", &MissionRow::d2},
    {"d3", &MissionRow::d3}, {"d4", &MissionRow::d4}, {"d5", &MissionRow::d5},
    {"d6", &MissionRow::d6}, {"d7", &MissionRow::d7}, {"d8", &MissionRow::d8},
    {"d9", &MissionRow::d9}}};

// Subtracting 1 before dividing keeps a theme's last id in its own theme. With 21 stages per
// theme, id 21 gives theme 0 and stage 21, the infinite mode, and id 22 gives theme 1 stage 1. Ids
// must be 1 or more.
std::string StageName(int id) {
  int theme = (id - 1) / kStagesPerTheme;
  int stage = id - theme * kStagesPerTheme;
  if (stage == kStagesPerTheme) return "theme " + std::to_string(theme) + " infinite mode";
  return "theme " + std::to_string(theme) + " stage " + std::to_string(stage);
}

// Comparing all entries with the first is enough to tell whether a second pattern exists. The pool
// must not be empty, since front() is read; the callers pass 3 or 10 entries. The label names a
// span of columns because no single cell is at fault.
void CheckPool(const MissionTable& t, std::size_t r, const char* label, const char* poolName,
               const std::vector<int>& pool, std::vector<TableError>& errors) {
  bool allSame = std::all_of(pool.begin(), pool.end(), [&](int p) { return p == pool.front(); });
  if (allSame) {
    errors.push_back(RowError(t, r, label,
                              std::string("the ") + poolName + " pool holds only pattern " +
                                  std::to_string(pool.front()) +
                                  "; it needs at least two different patterns, because the map "
                                  "never plays the same pattern twice in a row"));
  }
}

}  // namespace

// Keeps column order and repeats: columns 4, 4, 7 give a pool of three entries, not two.
std::vector<int> OpeningPool(const MissionRow& row) {
  std::vector<int> out;
  for (const auto& c : kOpeningColumns) out.push_back(row.*(c.field));
  return out;
}

std::vector<int> MainPool(const MissionRow& row) {
  std::vector<int> out;
  for (const auto& c : kMainColumns) out.push_back(row.*(c.field));
  return out;
}

// One step above the minimum, capped at the maximum. When the range is narrower than the step, the
// result is speed_max.
float StageSpeed(const MissionRow& row) {
  const float s = row.speed_min + kStageSpeedStep;
  return s < row.speed_max ? s : row.speed_max;
}

// ---- reading ---------------------------------------------------------------

bool ReadMissionTable(const Table& sheet, MissionTable& out, std::vector<TableError>& errors) {
  // These names must cover each column read below, so that a missing one is reported once for the
  // sheet before any row is read.
  std::vector<std::string_view> cols{"id", "MissionType", "MissionValue", "RoundTime", "Star1",
                                     "Star2", "Star3", "speed_min", "speed_max"};
  for (const auto& c : kOpeningColumns) cols.push_back(c.name);
  for (const auto& c : kMainColumns) cols.push_back(c.name);
  // Set before the column check so that the table carries its file name even when the read stops
  // there.
  out.file = sheet.File();
  if (!sheet.RequireColumns(cols, errors)) return false;
  for (std::size_t r = 0; r < sheet.RowCount(); ++r) {
    // A row whose id cannot be read was reported by the sheet; it cannot be
    // looked up, so it is left out rather than posing as id 0.
    if (!ParseTableInt(sheet.RowId(r))) continue;
    MissionRow m;
    // A cell that adds an error does not stop the row from being stored. The row goes on to the
    // validator with whatever value came back, and WithoutBadRows later finds it through its line
    // number.
    m.id = sheet.Int(r, "id", errors);
    m.MissionType = sheet.Text(r, "MissionType", errors);
    m.MissionValue = sheet.Int(r, "MissionValue", errors);
    m.RoundTime = sheet.Float(r, "RoundTime", errors);
    m.Star1 = sheet.Float(r, "Star1", errors);
    m.Star2 = sheet.Float(r, "Star2", errors);
    m.Star3 = sheet.Float(r, "Star3", errors);
    m.speed_min = sheet.Float(r, "speed_min", errors);
    m.speed_max = sheet.Float(r, "speed_max", errors);
    for (const auto& c : kOpeningColumns) m.*(c.field) = sheet.Int(r, c.name, errors);
    for (const auto& c : kMainColumns) m.*(c.field) = sheet.Int(r, c.name, errors);
    out.rows.push_back(std::move(m));
    // Pushed together with the row so that rows[i] and lines[i] stay a pair. Rows left out above
    // make the table's index differ from the sheet's, which is why the line has to be stored.
    out.lines.push_back(sheet.Rows()[r].line);
  }
  return true;
}

bool ReadNinjaTable(const Table& sheet, NinjaTable& out, std::vector<TableError>& errors) {
  out.file = sheet.File();
  if (!sheet.RequireColumns({"id", "ninjaName", "bonusText", "HpText", "UnlockText", "UnlockType",
                             "UnlockLevel", "UnlockBossNo", "UnlockAds", "perfectvarkoNo",
                             "goldPrice", "perfectBonus", "limitTime", "slowBonus", "coinBonus",
                             "heal", "drop"},
                            errors))
    return false;
  for (std::size_t r = 0; r < sheet.RowCount(); ++r) {
    // Ids start at 0 here, so an unreadable id stored as 0 could stand in for the real ninja 0 in
    // FirstRowById.
    if (!ParseTableInt(sheet.RowId(r))) continue;
    NinjaRow n;
    n.id = sheet.Int(r, "id", errors);
    n.ninjaName = sheet.Text(r, "ninjaName", errors);
    n.bonusText = sheet.Text(r, "bonusText", errors);
    n.HpText = sheet.Text(r, "HpText", errors);
    n.UnlockText = sheet.Text(r, "UnlockText", errors);
    n.UnlockType = sheet.Text(r, "UnlockType", errors);
    n.UnlockLevel = sheet.Int(r, "UnlockLevel", errors);
    n.UnlockBossNo = sheet.Int(r, "UnlockBossNo", errors);
    n.UnlockAds = sheet.Int(r, "UnlockAds", errors);
    n.perfectvarkoNo = sheet.Int(r, "perfectvarkoNo", errors);
    n.goldPrice = sheet.Int(r, "goldPrice", errors);
    n.perfectBonus = sheet.Int(r, "perfectBonus", errors);
    n.limitTime = sheet.Float(r, "limitTime", errors);
    n.slowBonus = sheet.Float(r, "slowBonus", errors);
    n.coinBonus = sheet.Int(r, "coinBonus", errors);
    n.heal = sheet.Float(r, "heal", errors);
    n.drop = sheet.Float(r, "drop", errors);
    out.rows.push_back(std::move(n));
    out.lines.push_back(sheet.Rows()[r].line);
  }
  return true;
}

// Follows the same steps as the other two readers: false means a column is missing and no row was
// read, true means rows were read, perhaps with cell errors. Level 0 is a real row too, hence the
// same skip of unreadable ids.
bool ReadVarkoLevelTable(const Table& sheet, VarkoLevelTable& out,
                         std::vector<TableError>& errors) {
  out.file = sheet.File();
  if (!sheet.RequireColumns({"id", "needExp", "gradeName", "message"}, errors)) return false;
  for (std::size_t r = 0; r < sheet.RowCount(); ++r) {
    if (!ParseTableInt(sheet.RowId(r))) continue;
    VarkoLevelRow v;
    v.id = sheet.Int(r, "id", errors);
    v.needExp = sheet.Int(r, "needExp", errors);
    v.gradeName = sheet.Text(r, "gradeName", errors);
    v.message = sheet.Text(r, "message", errors);
    out.rows.push_back(std::move(v));
    out.lines.push_back(sheet.Rows()[r].line);
  }
  return true;
}

// ---- validation ------------------------------------------------------------

void ValidateMissionTable(const MissionTable& t, std::vector<TableError>& errors) {
  // Nothing here stops at the first fault, so one run can report several for the same row. A row
  // that already has a cell error from reading is checked as well.
  for (std::size_t r = 0; r < t.rows.size(); ++r) {
    const MissionRow& m = t.rows[r];
    // Wider than the search for missing rows at the end: ids for themes the profile has keys for
    // are allowed, but only those of the first kThemeCount themes are required.
    if (m.id < 1 || m.id > kMaxThemes * kStagesPerTheme) {
      errors.push_back(RowError(t, r, "id",
                                "stage ids run from 1 to " +
                                    std::to_string(kMaxThemes * kStagesPerTheme) +
                                    " (stage + 21 x theme)"));
    }
    // Multiples of 21 are the infinite modes. The m.id > 0 test is needed because 0 % 21 is also
    // 0, and id 0 would then draw a second, misleading error about its type.
    const bool infiniteId = m.id > 0 && m.id % kStagesPerTheme == 0;
    const bool known = IsOneOf(m.MissionType, {"Varko", "SuperVarko", "Kill", "Round", "Muhan"});
    if (!known) {
      errors.push_back(RowError(t, r, "MissionType",
                                "\"" + m.MissionType +
                                    "\" is not a mission type (Varko, SuperVarko, Kill, Round or "
                                    "Muhan)"));
    } else if (infiniteId && m.MissionType != "Muhan") {
      errors.push_back(RowError(t, r, "MissionType",
                                "id " + std::to_string(m.id) +
                                    " is a theme's infinite mode and must be \"Muhan\""));
    } else if (!infiniteId && m.MissionType == "Muhan") {
      errors.push_back(RowError(t, r, "MissionType",
                                "only the infinite-mode rows (ids 21, 42, 63, ...) are \"Muhan\""));
    }
    // Infinite mode has no count or star limits to check. An unknown type is skipped as well, so a
    // misspelt one yields a single message about the type and none about stars.
    if (known && m.MissionType != "Muhan") {
      if (m.MissionValue < 1)
        errors.push_back(RowError(t, r, "MissionValue",
                                  std::to_string(m.MissionValue) +
                                      " can never be a mission; the count must be 1 or more"));
      // Stars are elapsed-time limits that must tighten toward 3 stars, all
      // inside the round clock.
      if (m.Star3 <= 0.0f)
        errors.push_back(RowError(t, r, "Star3", "Star3 (" + Num(m.Star3) + ") must be above 0"));
      const std::string order = "; star limits need Star3 < Star2 < Star1 < RoundTime";
      // Each limit is compared only with its neighbour, so the message lands on the pair that is
      // out of order. With Star3 30, Star2 70, Star1 60 and RoundTime 90, only Star1 is reported.
      // Equal values fail as well.
      if (m.Star2 <= m.Star3)
        errors.push_back(RowError(t, r, "Star2",
                                  "Star2 (" + Num(m.Star2) + ") must be above Star3 (" +
                                      Num(m.Star3) + ")" + order));
      if (m.Star1 <= m.Star2)
        errors.push_back(RowError(t, r, "Star1",
                                  "Star1 (" + Num(m.Star1) + ") must be above Star2 (" +
                                      Num(m.Star2) + ")" + order));
      if (m.RoundTime <= m.Star1)
        errors.push_back(RowError(t, r, "RoundTime",
                                  "RoundTime (" + Num(m.RoundTime) + ") must be above Star1 (" +
                                      Num(m.Star1) + ")" + order));
    }
    if (m.speed_min <= 0.0f)
      errors.push_back(RowError(t, r, "speed_min",
                                "speed_min (" + Num(m.speed_min) + ") must be above 0"));
    // Equal speeds are allowed and give a stage of constant speed range; only a reversed range is
    // an error.
    if (m.speed_max < m.speed_min)
      errors.push_back(RowError(t, r, "speed_max",
                                "speed_max (" + Num(m.speed_max) +
                                    ") must not be below speed_min (" + Num(m.speed_min) + ")"));
    // Reports under the column's own header, so two bad cells in a row give two errors. Valid
    // patterns are 0 to kPatternCount - 1.
    auto checkRange = [&](const PatternColumn& c) {
      int p = m.*(c.field);
      if (p < 0 || p >= kPatternCount)
        errors.push_back(RowError(t, r, c.name,
                                  "pattern " + std::to_string(p) + " does not exist (patterns are 0 to " +
                                      std::to_string(kPatternCount - 1) + ")"));
    };
    for (const auto& c : kOpeningColumns) checkRange(c);
    for (const auto& c : kMainColumns) checkRange(c);
    CheckPool(t, r, "i0..i2", "opening", OpeningPool(m), errors);
    CheckPool(t, r, "d0..d9", "main", MainPool(m), errors);
  }

  // Looks at presence only: a row that exists but has faults counts as found, and so does not turn
  // its own errors into one about the whole table.
  auto byId = FirstRowById(t);
  for (int id = 1; id <= kThemeCount * kStagesPerTheme; ++id) {
    if (!byId.count(id))
      errors.push_back(MissingRow(t, id, "no row for " + StageName(id) + ", which can be played"));
  }
}

void ValidateNinjaTable(const NinjaTable& t, std::vector<TableError>& errors) {
  for (std::size_t r = 0; r < t.rows.size(); ++r) {
    const NinjaRow& n = t.rows[r];
    // The roster has room for more cards than there are ninjas to select, so ids up to
    // kRosterCards - 1 pass while only those below kNinjaCount are required further down.
    if (n.id < 0 || n.id >= kRosterCards)
      errors.push_back(RowError(t, r, "id",
                                "ninja ids run from 0 to " + std::to_string(kRosterCards - 1) +
                                    " (three roster pages of five cards)"));
    if (n.ninjaName.empty()) errors.push_back(RowError(t, r, "ninjaName", "the name is empty"));
    if (n.bonusText.empty())
      errors.push_back(RowError(t, r, "bonusText", "empty; write None for a blank card text"));
    if (n.HpText.empty()) errors.push_back(RowError(t, r, "HpText", "the card's life text is empty"));
    if (n.UnlockText.empty())
      errors.push_back(RowError(t, r, "UnlockText", "empty; write None for a blank card text"));

    // Only the column that goes with the unlock type is checked. A Money ninja may have
    // UnlockLevel 0, but needs a goldPrice of at least 1. Since this is one else-if chain, an
    // unknown type is reported without any complaint about the other columns.
    if (!IsOneOf(n.UnlockType, {"None", "Boss", "Level", "Money", "ADS"})) {
      errors.push_back(RowError(t, r, "UnlockType",
                                "\"" + n.UnlockType +
                                    "\" is not an unlock type (None, Boss, Level, Money or ADS)"));
    } else if (n.UnlockType == "Level" && (n.UnlockLevel < 1 || n.UnlockLevel >= kLevelCount)) {
      errors.push_back(RowError(t, r, "UnlockLevel",
                                "a Level ninja needs a level from 1 to " +
                                    std::to_string(kLevelCount - 1) + ", not " +
                                    std::to_string(n.UnlockLevel)));
    } else if (n.UnlockType == "Boss" && (n.UnlockBossNo < 0 || n.UnlockBossNo >= kMaxThemes)) {
      // Themes count from 0, so with five themes the valid values are 0 to 4.
      errors.push_back(RowError(t, r, "UnlockBossNo",
                                "a Boss ninja needs a theme from 0 to " +
                                    std::to_string(kMaxThemes - 1) + ", not " +
                                    std::to_string(n.UnlockBossNo)));
    } else if (n.UnlockType == "ADS" && n.UnlockAds < 1) {
      errors.push_back(RowError(t, r, "UnlockAds", "an ADS ninja needs at least 1 advert"));
    } else if (n.UnlockType == "Money" && n.goldPrice < 1) {
      errors.push_back(RowError(t, r, "goldPrice",
                                "a Money ninja needs a price of 1 or more; use None for a free one"));
    }

    // The unlock announcements and the fresh-install roster hard-wire a few
    // ninjas; a sheet that disagrees would announce one rule and apply another.
    if ((n.id == 0 || n.id == 4 || n.id == 8) && n.UnlockType != "None")
      errors.push_back(RowError(t, r, "UnlockType",
                                "ninja " + std::to_string(n.id) +
                                    " is owned from the start and must be None"));
    // Blames the type first and the boss number only when the type is right: Level with boss 3 is
    // reported under UnlockType, Boss with 3 under UnlockBossNo.
    if (n.id == 1 && (n.UnlockType != "Boss" || n.UnlockBossNo != 2))
      errors.push_back(RowError(t, r, n.UnlockType != "Boss" ? "UnlockType" : "UnlockBossNo",
                                "ninja 1 is announced as the reward of the theme-2 boss; it must "
                                "be Boss with UnlockBossNo 2"));
    // Only the type is fixed for these two; which level unlocks them is left to the sheet, within
    // the range checked above.
    if ((n.id == 2 || n.id == 6) && n.UnlockType != "Level")
      errors.push_back(RowError(t, r, "UnlockType",
                                "ninja " + std::to_string(n.id) +
                                    " is announced on reaching its level; it must be Level"));

    if (n.perfectBonus < 0 || n.perfectBonus > kFeverMarks)
      errors.push_back(RowError(t, r, "perfectBonus",
                                std::to_string(n.perfectBonus) +
                                    " is outside 0 to 3 (the play scene has three fever marks)"));
    if (n.perfectvarkoNo < 0 || n.perfectvarkoNo > kMaxPerfectVarkoNo)
      errors.push_back(RowError(t, r, "perfectvarkoNo",
                                "super-slash effect " + std::to_string(n.perfectvarkoNo) +
                                    " does not exist (effects are 0 to 10)"));
    if (n.limitTime <= 0.0f)
      errors.push_back(RowError(t, r, "limitTime",
                                "limitTime (" + Num(n.limitTime) + ") must be above 0"));
    // Zero is fine here and for coinBonus, unlike limitTime, which has to be above 0.
    if (n.heal < 0.0f)
      errors.push_back(RowError(t, r, "heal", "heal (" + Num(n.heal) + ") must not be negative"));
    if (n.coinBonus < 0)
      errors.push_back(RowError(t, r, "coinBonus",
                                "coinBonus (" + std::to_string(n.coinBonus) +
                                    ") must not be negative"));
  }

  auto byId = FirstRowById(t);
  for (int id = 0; id < kNinjaCount; ++id) {
    if (!byId.count(id))
      errors.push_back(MissingRow(t, id, "no row for ninja " + std::to_string(id) +
                                             ", which the game can select"));
  }
}

void ValidateVarkoLevelTable(const VarkoLevelTable& t, std::vector<TableError>& errors) {
  for (std::size_t r = 0; r < t.rows.size(); ++r) {
    const VarkoLevelRow& v = t.rows[r];
    if (v.id < 0) errors.push_back(RowError(t, r, "id", "levels start at 0"));
    if (v.gradeName.empty())
      errors.push_back(RowError(t, r, "gradeName", "the rank title is empty"));
    // Level 0 is exempt and may cost nothing. From level 1 on, needExp gives the experience bar
    // its size.
    if (v.id >= 1 && v.needExp < 1)
      errors.push_back(RowError(t, r, "needExp",
                                "needExp (" + std::to_string(v.needExp) +
                                    ") must be 1 or more, or the experience bar has no size"));
  }

  // Higher ids than kLevelCount - 1 raise no error; the loop only insists that the levels below
  // that count are present.
  auto byId = FirstRowById(t);
  for (int id = 0; id < kLevelCount; ++id) {
    if (!byId.count(id))
      errors.push_back(MissingRow(t, id, "no row for level " + std::to_string(id)));
  }
  // Each level must cost more than the one before it.
  const VarkoLevelRow* prev = nullptr;
  // Goes by id, not by the order of the sheet. Two levels are compared only when their ids are
  // adjacent, so if level 4 is missing, level 5 is not measured against level 3. With level 3 at
  // 100 and level 4 also at 100, the error falls on level 4.
  for (const auto& [id, r] : byId) {
    const VarkoLevelRow& v = t.rows[r];
    if (prev && prev->id == id - 1 && v.needExp <= prev->needExp)
      errors.push_back(RowError(t, r, "needExp",
                                "needExp (" + std::to_string(v.needExp) +
                                    ") must be above that of level " + std::to_string(prev->id) +
                                    " (" + std::to_string(prev->needExp) + ")"));
    prev = &v;
  }
}

// ---- loading ---------------------------------------------------------------

namespace {

// LoadT needs the members table, errors and read. `read` turns true only once the sheet has loaded
// and its columns are present, and PlayableRows tests it before touching the rows. Validation
// errors leave it true, because single rows can still be dropped.
template <class LoadT, class Reader, class Validator>
LoadT ReadDesign(const char* path, Reader read, Validator validate) {
  LoadT load;
  auto sheet = Table::Load(path, load.errors);
  if (!sheet) {
    // The reader normally sets the file name, but it is not reached when loading fails.
    load.table.file = std::string(path) + ".csv";
    return load;
  }
  if (!read(*sheet, load.table, load.errors)) return load;
  load.read = true;
  validate(load.table, load.errors);
  return load;
}

// The rows of `t` that no row error names, or none when an error is about
// the whole table. `keep(row, itsErrors)` may keep a row despite its errors.
template <class TableT, class Keep>
std::optional<TableT> WithoutBadRows(const TableT& t, const std::vector<TableError>& errors, Keep keep) {
  // Groups the errors by line so that `keep` sees all of a row's faults at once and can judge them
  // together.
  std::map<int, std::vector<const TableError*>> byLine;
  for (const TableError& e : errors) {
    if (e.row == 0) return std::nullopt;
    byLine[e.row].push_back(&e);
  }
  TableT out;
  out.file = t.file;
  for (std::size_t r = 0; r < t.rows.size(); ++r) {
    const int line = r < t.lines.size() ? t.lines[r] : 0;
    auto it = byLine.find(line);
    if (it != byLine.end() && !keep(t.rows[r], it->second)) continue;
    out.rows.push_back(t.rows[r]);
    out.lines.push_back(line);
  }
  return out;
}

// The `keep` rule for tables where any error on a row is enough to drop it.
template <class RowT>
bool NeverKeep(const RowT&, const std::vector<const TableError*>&) { return false; }

}  // namespace

// A row whose type is unknown stays if the type is its only fault. Of three faulty rows, "Kil"
// alone is kept, "Kil" with a pattern out of range is dropped, and "Muhan" on id 5 is dropped,
// because that type is known and merely in the wrong place.
std::optional<MissionTable> PlayableRows(const MissionLoad& load) {
  if (!load.read) return std::nullopt;
  return WithoutBadRows(load.table, load.errors, [](const MissionRow& m, const std::vector<const TableError*>& errs) {
    if (IsOneOf(m.MissionType, {"Varko", "SuperVarko", "Kill", "Round", "Muhan"})) return false;
    return std::all_of(errs.begin(), errs.end(), [](const TableError* e) { return e->column == "MissionType"; });
  });
}
std::optional<NinjaTable> PlayableRows(const NinjaLoad& load) {
  if (!load.read) return std::nullopt;
  return WithoutBadRows(load.table, load.errors, NeverKeep<NinjaRow>);
}
std::optional<VarkoLevelTable> PlayableRows(const VarkoLevelLoad& load) {
  if (!load.read) return std::nullopt;
  return WithoutBadRows(load.table, load.errors, NeverKeep<VarkoLevelRow>);
}

namespace {

// A table read once: what the check found and the rows the game plays with.
template <class LoadT, class TableT>
struct Cached {
  LoadT load;
  std::optional<TableT> playable;
};

// `--check-content` refuses any error; at run time one bad row costs only
// itself, and is logged once, when the table is first read.
template <class LoadT, class TableT>
const TableT* CachedTable(std::optional<Cached<LoadT, TableT>>& cache, LoadT (*readFresh)(const char*),
                          const char* path, std::vector<TableError>& errors) {
  // Filled even when the read fails, so a missing file is tried once and later calls repeat the
  // stored errors. `path` therefore matters only on the first call after a reset.
  if (!cache) {
    cache.emplace();
    cache->load = readFresh(path);
    cache->playable = PlayableRows(cache->load);
    // Logs only when there is a table to play with. Otherwise the caller gets a null pointer and
    // the errors.
    if (cache->playable && !cache->load.errors.empty())
      LogError(std::string(path) + " has faults; the game plays on with its other rows:\n" +
               FormatErrors(cache->load.errors));
  }
  // Added on every call, including those that return a table, so callers must go by the pointer
  // and not by whether `errors` is empty.
  errors.insert(errors.end(), cache->load.errors.begin(), cache->load.errors.end());
  // Points into the cache, which keeps ownership. A content reset destroys the table, so the
  // pointer must not be held across one.
  return cache->playable ? &*cache->playable : nullptr;
}

// Each table as first read, kept until the content moves (UseContent).
struct TableCache {
  std::optional<Cached<MissionLoad, MissionTable>> missions;
  std::optional<Cached<NinjaLoad, NinjaTable>> ninjas;
  std::optional<Cached<VarkoLevelLoad, VarkoLevelTable>> levels;
};

// The first call builds the cache and, through the second static's initialiser, registers the
// reset exactly once. The lambda needs no capture because `c` is static. Assigning an empty cache
// makes the next load of each table read its file again.
TableCache& Tables() {
  static TableCache c;
  [[maybe_unused]] static const bool joined = JoinContentReset([] { c = {}; });
  return c;
}

}  // namespace

// The result type is spelled out because it appears in none of the arguments and cannot be
// deduced. Each call reads the file anew; the cache sits above this, in CachedTable.
MissionLoad ReadMissionData(const char* path) {
  return ReadDesign<MissionLoad>(path, ReadMissionTable, ValidateMissionTable);
}
NinjaLoad ReadNinjaData(const char* path) {
  return ReadDesign<NinjaLoad>(path, ReadNinjaTable, ValidateNinjaTable);
}
VarkoLevelLoad ReadVarkoLevel(const char* path) {
  return ReadDesign<VarkoLevelLoad>(path, ReadVarkoLevelTable, ValidateVarkoLevelTable);
}

const MissionTable* LoadMissionTable(std::vector<TableError>& errors) {
  return CachedTable(Tables().missions, &ReadMissionData, kMissionDataPath, errors);
}
const NinjaTable* LoadNinjaTable(std::vector<TableError>& errors) {
  return CachedTable(Tables().ninjas, &ReadNinjaData, kNinjaDataPath, errors);
}
const VarkoLevelTable* LoadVarkoLevelTable(std::vector<TableError>& errors) {
  return CachedTable(Tables().levels, &ReadVarkoLevel, kVarkoLevelPath, errors);
}

// Goes past the cache on purpose of completeness: files are read as they are now, nothing is
// logged, and errors on rows the game would simply drop are returned as well. A fault in one table
// does not keep the others from being checked.
std::vector<TableError> CheckDesignTables() {
  std::vector<TableError> all;
  auto take = [&](const std::vector<TableError>& e) { all.insert(all.end(), e.begin(), e.end()); };
  take(ReadMissionData().errors);
  take(ReadNinjaData().errors);
  take(ReadVarkoLevel().errors);
  return all;
}

}  // namespace vz
