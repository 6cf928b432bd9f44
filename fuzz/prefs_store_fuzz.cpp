// Opening a save from arbitrary bytes. The input is the store file; the
// store must open it, or move it aside, or leave it alone and run in memory,
// and never lose what was in it:
//   - a file moved aside holds exactly the bytes that were there;
//   - a store that could not be used leaves the file where it was, whole;
//   - a store that opened keeps a value written to it across a reopen.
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

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vz;
  static const fs::path dir = fuzz::ScratchDir("vz-fuzz-store");
  static const bool quiet = (fuzz::QuietLog(), true);
  (void)quiet;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const fs::path file = dir / "prefs.sqlite3";
  for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
  fuzz::WriteBytes(file.string(), bytes);

  bool opened = false;
  bool onDisk = false;
  {
    PrefsStore store;
    opened = store.Open(file.string());
    (void)store.All();
    onDisk = opened && !store.InMemoryOnly();
    if (onDisk) {
      store.SetInt("FuzzProbe", 1234567);
      store.SetFloat("FuzzFloat", -0.5f);
      if (store.FailedWrites() != 0) vz::fuzz::Broken("a store it made itself refused a write");
    }
  }

  bool movedAside = false;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.find(".corrupt-") == std::string::npos || name.find("-wal") != std::string::npos ||
        name.find("-shm") != std::string::npos || name.find("-journal") != std::string::npos)
      continue;
    movedAside = true;
    if (Slurp(e.path()) != bytes) vz::fuzz::Broken("the save moved aside is not what was there");
  }
  if (!opened && !movedAside) {
    std::error_code ec;
    if (fs::file_size(file, ec) != size || ec) vz::fuzz::Broken("an unusable save was not left whole");
  }
  if (onDisk) {
    PrefsStore again;
    if (!again.Open(file.string())) vz::fuzz::Broken("our own store no longer opens");
    if (again.GetInt("FuzzProbe") != 1234567 || again.GetFloat("FuzzFloat") != -0.5f)
      vz::fuzz::Broken("a value written to the store did not survive a reopen");
  }
  return 0;
}
