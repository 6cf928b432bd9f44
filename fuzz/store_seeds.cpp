// Writes seed files for the store harness into OUTDIR: stores as the game
// writes them, and the near misses the store must recognise (another
// program's database, a newer format, broken rows), so that fuzzing starts
// past SQLite's header checks.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/prefs_store.h"

namespace fs = std::filesystem;

namespace {

bool Raw(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
            sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!ok) std::fprintf(stderr, "%s: %s\n", file.c_str(), sqlite3_errmsg(db));
  sqlite3_close(db);
  return ok;
}

constexpr const char* kPrefs =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value INTEGER NOT NULL);";

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
    return 2;
  }
  const fs::path out = argv[1];
  fs::create_directories(out);
  for (const auto& e : fs::directory_iterator(out)) fs::remove_all(e.path());
  {
    vz::PrefsStore s;
    if (!s.Open((out / "empty_store").string())) return 1;
  }
  {
    vz::PrefsStore s;
    if (!s.Open((out / "store").string())) return 1;
    s.SetInt("StageNo", 7);
    s.SetInt("CurrentThemeNo", 2);
    s.SetFloat("BGMVolume", 0.75f);
    s.SetInt("Gold", -1);
    s.SetFloat("NaNValue", __builtin_nanf(""));
  }
  bool ok = true;
  ok &= Raw(out / "other_program", "CREATE TABLE t(x); INSERT INTO t VALUES(1);");
  ok &= Raw(out / "newer_format",
            (std::string("PRAGMA application_id=1448759366; PRAGMA user_version=2;") + kPrefs).c_str());
  ok &= Raw(out / "broken_rows",
            (std::string("PRAGMA application_id=1448759366; PRAGMA user_version=1;") + kPrefs +
             "INSERT INTO prefs VALUES('a', 7, 1), ('b', 0, 'text'), ('c', 1, 4294967296), ('d', 0, 3);")
                .c_str());
  ok &= Raw(out / "no_prefs_table", "PRAGMA application_id=1448759366; PRAGMA user_version=1; CREATE TABLE x(y);");
  // Side files are not part of a seed: each seed is one store file.
  for (const auto& e : fs::directory_iterator(out)) {
    const std::string n = e.path().filename().string();
    if (n.find('-') != std::string::npos) fs::remove(e.path());
  }
  return ok ? 0 : 1;
}
