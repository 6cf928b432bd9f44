#pragma once
// The three design tables that tune the game: missions (one row per stage),
// ninjas (one row per playable ninja) and levels (experience per level).
// Rows keep the column names of the sheets letter for letter, so a designer
// and a programmer talk about the same `speed_min`.
//
// The holders that scenes carry (the mission holder, the ninja holder, the
// profile's level table) call the Load* functions below; those read the
// file once per process, validate it and hand out the same table afterwards.
#include <optional>
#include <string>
#include <vector>

#include "platform/table.h"

namespace vz {

// Authored folding-screen patterns are numbered 0 .. kPatternCount - 1;
// pattern 0 is the gentle teaching pattern.
inline constexpr int kPatternCount = 28;
// Themes with stages in the mission table, and stages per theme (stage 21
// of a theme is its infinite mode, id 21 x (theme + 1)).
inline constexpr int kThemeCount = 3;
inline constexpr int kStagesPerTheme = 21;
// Ninja numbers the game can select (0 .. kNinjaCount - 1), and the most
// the roster's three pages of five cards can show.
inline constexpr int kNinjaCount = 11;
inline constexpr int kRosterCards = 15;
// Levels the level table must describe (0 .. kLevelCount - 1).
inline constexpr int kLevelCount = 100;
// Fever marks in the play scene; a ninja's perfectBonus may not exceed it.
inline constexpr int kFeverMarks = 3;
// Super-slash effects a ninja can name in perfectvarkoNo.
inline constexpr int kMaxPerfectVarkoNo = 10;

struct MissionRow {
  int id = 0;
  std::string MissionType;
  int MissionValue = 0;
  float RoundTime = 0.0f;
  float Star1 = 0.0f;
  float Star2 = 0.0f;
  float Star3 = 0.0f;
  float speed_min = 0.0f;
  float speed_max = 0.0f;
  int i0 = 0, i1 = 0, i2 = 0;
  int d0 = 0, d1 = 0, d2 = 0, d3 = 0, d4 = 0, d5 = 0, d6 = 0, d7 = 0, d8 = 0, d9 = 0;
};

struct NinjaRow {
  int id = 0;
  std::string ninjaName;
  std::string bonusText;
  std::string HpText;
  std::string UnlockText;
  std::string UnlockType;
  int UnlockLevel = 0;
  int UnlockBossNo = 0;
  int UnlockAds = 0;
  int perfectvarkoNo = 0;
  int goldPrice = 0;
  int perfectBonus = 0;
  float limitTime = 0.0f;
  float slowBonus = 0.0f;
  int coinBonus = 0;
  float heal = 0.0f;
  float drop = 0.0f;
};

struct VarkoLevelRow {
  int id = 0;
  int needExp = 0;
  std::string gradeName;
  std::string message;
};

// The opening pool (i0..i2) and the main pool (d0..d9) of a mission row.
std::vector<int> OpeningPool(const MissionRow& row);
std::vector<int> MainPool(const MissionRow& row);

// The speed a stage plays its folding-screen patterns at: a step of 0.05
// above speed_min, capped at speed_max. The area map controller plays it,
// and the pattern checker and the bots measure windows at it, so what they
// measure is what the stage shows.
inline constexpr float kStageSpeedStep = 0.05f;
float StageSpeed(const MissionRow& row);

// An ordered list of records, looked up by id: the first record whose id
// matches wins, exactly as the game has always looked rows up.
template <class RowT>
struct DesignTable {
  std::string file;         // for messages
  std::vector<RowT> rows;   // in file order
  std::vector<int> lines;   // line of each row in the file

  const RowT* GetData(int id) const {
    for (const RowT& r : rows)
      if (r.id == id) return &r;
    return nullptr;
  }
};

using MissionTable = DesignTable<MissionRow>;
using NinjaTable = DesignTable<NinjaRow>;
using VarkoLevelTable = DesignTable<VarkoLevelRow>;

inline constexpr const char* kMissionDataPath = "GameData/MissionData";
inline constexpr const char* kNinjaDataPath = "GameData/NinjaData";
inline constexpr const char* kVarkoLevelPath = "GameData/VarkoLevel";

// Rows from a parsed sheet. Missing columns stop the read (false); bad
// cells are reported and the row is kept with what could be read.
bool ReadMissionTable(const Table& sheet, MissionTable& out, std::vector<TableError>& errors);
bool ReadNinjaTable(const Table& sheet, NinjaTable& out, std::vector<TableError>& errors);
bool ReadVarkoLevelTable(const Table& sheet, VarkoLevelTable& out,
                         std::vector<TableError>& errors);

// Design rules every shipped table keeps; every broken rule is appended.
void ValidateMissionTable(const MissionTable& table, std::vector<TableError>& errors);
void ValidateNinjaTable(const NinjaTable& table, std::vector<TableError>& errors);
void ValidateVarkoLevelTable(const VarkoLevelTable& table, std::vector<TableError>& errors);

// Reads and validates a table from the content root, uncached. The table
// is returned whenever the file could be read, even with errors; callers
// decide whether errors are fatal.
struct MissionLoad { bool read = false; MissionTable table; std::vector<TableError> errors; };
struct NinjaLoad { bool read = false; NinjaTable table; std::vector<TableError> errors; };
struct VarkoLevelLoad { bool read = false; VarkoLevelTable table; std::vector<TableError> errors; };

// The rows of `load` that the game plays with although the table has
// errors: a row that breaks a rule of its own is left out (and was named
// in `load.errors`), all others stay. A mission row whose only fault is an
// unknown mission type stays too: that stage plays without a mission.
// None when the table cannot be used at all: not read, or a fault of the
// whole table (a missing column, a missing row).
std::optional<MissionTable> PlayableRows(const MissionLoad& load);
std::optional<NinjaTable> PlayableRows(const NinjaLoad& load);
std::optional<VarkoLevelTable> PlayableRows(const VarkoLevelLoad& load);
MissionLoad ReadMissionData(const char* path = kMissionDataPath);
NinjaLoad ReadNinjaData(const char* path = kNinjaDataPath);
VarkoLevelLoad ReadVarkoLevel(const char* path = kVarkoLevelPath);

// For the holders: the table of the shipped content, read and validated on
// the first call and kept until the content moves (UseContent): its
// PlayableRows, so a faulty row costs only itself (the faults are logged
// once). nullptr when the table cannot be used at all. `errors` receives
// every problem found, on every call, so each holder can report why.
const MissionTable* LoadMissionTable(std::vector<TableError>& errors);
const NinjaTable* LoadNinjaTable(std::vector<TableError>& errors);
const VarkoLevelTable* LoadVarkoLevelTable(std::vector<TableError>& errors);

// Loads all three tables afresh and returns every problem at once (the
// content checker and the tests use this).
std::vector<TableError> CheckDesignTables();

}  // namespace vz
