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

std::string Slurp(const fs::path& p) {
  std::string bytes;
  if (std::FILE* f = std::fopen(p.c_str(), "rb")) {
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
    std::fclose(f);
  }
  return bytes;
}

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
  // What a run killed inside a transaction leaves: the store and its
  // journal or its log, copied while the writer still holds them, joined
  // into one seed as the harness splits it.
  auto withSide = [&](const char* name, const char* mode, const char* side) {
    const fs::path live = out / (std::string(name) + ".live");
    {
      vz::PrefsStore s;
      if (!s.Open(live.string())) return false;
      for (int i = 0; i < 40; ++i) s.SetInt("Theme0StarValue_" + std::to_string(i), 1);
    }
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(live.c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db, mode, nullptr, nullptr, nullptr) == SQLITE_OK;
    const std::string sidePath = live.string() + side;
    ok = ok && fs::exists(sidePath);
    if (ok) {
      std::string seed = Slurp(live) + "\nVZ-SIDE " + side + "\n" + Slurp(sidePath);
      std::FILE* f = std::fopen((out / name).c_str(), "wb");
      ok = f && std::fwrite(seed.data(), 1, seed.size(), f) == seed.size();
      if (f) std::fclose(f);
    }
    if (!ok) std::fprintf(stderr, "%s: %s\n", name, db ? sqlite3_errmsg(db) : "cannot open");
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    fs::remove(live);
    return ok;
  };
  ok &= withSide("unfinished_journal",
                 "PRAGMA journal_mode=DELETE; PRAGMA cache_size=1; BEGIN; UPDATE prefs SET value = 3;", "-journal");
  ok &= withSide("unfinished_log",
                 "PRAGMA wal_autocheckpoint=0; UPDATE prefs SET value = 2; BEGIN; UPDATE prefs SET value = 3;", "-wal");
  // Side files are not part of a seed: each seed is one store file.
  for (const auto& e : fs::directory_iterator(out)) {
    const std::string n = e.path().filename().string();
    if (n.find('-') != std::string::npos) fs::remove(e.path());
  }
  return ok ? 0 : 1;
}
