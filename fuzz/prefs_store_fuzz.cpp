// Opening a save from arbitrary bytes. The input is the store file, and
// may carry a side file after a marker line: "\nVZ-SIDE -journal\n" or
// "\nVZ-SIDE -wal\n" puts the rest beside the store as what a killed run
// leaves there. The store must open the file, or move it aside, or leave it
// alone and run in memory, and never lose what was in it:
//   - a file moved aside holds exactly the bytes that were there (unless a
//     journal beside an SQLite file was rolled back into it first);
//   - a store that could not be used leaves the file where it was, whole;
//   - a store that opened keeps a value written to it across a reopen,
//     unless it said it was read-only.
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/prefs_store.h"
#include "scratch_content.h"

namespace {

namespace fs = std::filesystem;

bool SqliteSaysReadOnly(const fs::path& file) {
  sqlite3* db = nullptr;
  // The header is read lazily; a read makes SQLite look at it.
  const bool readOnly = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                        sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr) == SQLITE_OK &&
                        sqlite3_db_readonly(db, "main") == 1;
  sqlite3_close_v2(db);
  return readOnly;
}

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vz;
  using fuzz::Broken;
  static const fs::path dir = fuzz::ScratchDir("vz-fuzz-store");
  static const bool quiet = (fuzz::QuietLog(), true);
  (void)quiet;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const fs::path file = dir / "prefs.sqlite3";
  for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
  std::string_view bytes = input;
  bool withSide = false;
  for (const char* side : {"-journal", "-wal"}) {
    const std::string marker = std::string("\nVZ-SIDE ") + side + "\n";
    if (const size_t at = input.find(marker); at != std::string_view::npos && !withSide) {
      bytes = input.substr(0, at);
      fuzz::WriteBytes(file.string() + side, input.substr(at + marker.size()));
      withSide = true;
    }
  }
  fuzz::WriteBytes(file.string(), bytes);
  static constexpr std::string_view kMagic("SQLite format 3\0", 16);
  const bool mayBeRolledBack = withSide && bytes.substr(0, kMagic.size()) == kMagic;

  bool opened = false;
  bool onDisk = false;
  bool readOnly = false;
  {
    PrefsStore store;
    opened = store.Open(file.string());
    (void)store.All();
    onDisk = opened && !store.InMemoryOnly();
    if (onDisk) {
      store.SetInt("FuzzProbe", 1234567);
      store.SetFloat("FuzzFloat", -0.5f);
      // A file SQLite may read but not write (a newer SQLite's write format)
      // opens read-only, says so, and counts its writes as failed; any
      // other refusal of a store that opened is a fault.
      if (store.FailedWrites() != 0 && !SqliteSaysReadOnly(file)) Broken("a store that opened refused a write");
      readOnly = store.FailedWrites() != 0;
    }
  }

  bool movedAside = false;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.find(".corrupt-") == std::string::npos || name.find("-wal") != std::string::npos ||
        name.find("-shm") != std::string::npos || name.find("-journal") != std::string::npos)
      continue;
    movedAside = true;
    if (!mayBeRolledBack && Slurp(e.path()) != bytes) Broken("the save moved aside is not what was there");
  }
  if (!opened && !movedAside && !mayBeRolledBack) {
    std::error_code ec;
    if (fs::file_size(file, ec) != bytes.size() || ec) Broken("an unusable save was not left whole");
  }
  if (onDisk && !readOnly) {
    PrefsStore again;
    if (!again.Open(file.string())) Broken("our own store no longer opens");
    if (again.GetInt("FuzzProbe") != 1234567 || again.GetFloat("FuzzFloat") != -0.5f)
      Broken("a value written to the store did not survive a reopen");
  }
  return 0;
}
