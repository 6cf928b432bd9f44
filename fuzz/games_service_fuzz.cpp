// games-service.sqlite3 from arbitrary bytes (an SQLite file of ours, of
// another program, damaged, or no database at all): the service opens it or
// moves it aside, never crashes, and what it records afterwards is kept.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "scratch_content.h"
#include "services/local_games_service.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vz;
  static const bool quiet = (fuzz::QuietLog(), true);
  (void)quiet;
  static const std::string dir = fuzz::ScratchDir("vz-fuzz-games");
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove_all(e.path(), ec);
  const std::string file = dir + "/games-service.sqlite3";
  fuzz::WriteBytes(file, std::string_view(reinterpret_cast<const char*>(data), size));
  {
    LocalGamesService games(file, LocalGamesService::Mode::Online);
    games.UnlockAchievement("ninja-1");
    games.SubmitScore("infinite-theme-0", 12);
    bool unlocked = false;
    for (const auto& u : games.Unlocked()) unlocked = unlocked || u.id == "ninja-1";
    if (!unlocked) fuzz::Broken("an unlock is kept");
    if (games.Best("infinite-theme-0", 10).empty()) fuzz::Broken("a score is kept");
  }
  // Whatever was there, a second start finds a file it can use.
  LocalGamesService again(file, LocalGamesService::Mode::Online);
  again.UnlockAchievement("ninja-2");
  return 0;
}
