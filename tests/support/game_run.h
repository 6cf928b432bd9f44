#pragma once
// Runs the game binary headless with a script, for tests of what a player
// meets across scenes: its exit status and everything it printed.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "../kit/scratch_dir.h"

namespace vz::test {

struct GameRun {
  int status = -1;
  std::string out;

  bool Has(const std::string& s) const { return out.find(s) != std::string::npos; }
  size_t At(const std::string& s) const { return out.find(s); }
  // The time of the first trace line ending in `what` (" popup PauseGUI"),
  // or -1.
  double TimeOf(const std::string& what) const {
    size_t end = out.find(what + "\n");
    if (end == std::string::npos) return -1;
    const size_t start = out.rfind("t=", end);
    if (start == std::string::npos) return -1;
    return std::stod(out.substr(start + 2, end - start - 2));
  }
};

// `env` (as "NAME=VALUE ...") is set for the game's process only. `exe` is
// the game's executable, or the examples' for a scene of content/examples.
inline GameRun RunGame(const std::string& args, const std::string& env = "", const std::string& exe = VZ_GAME_EXE) {
  const std::string cmd = (env.empty() ? "" : "env " + env + " ") + exe + " " + args + " 2>&1";
  GameRun r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  const int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

// A folder of its own under the system's temporary folder, gone afterwards.
class RunDir {
  ScratchDir scratch_;  // made before `path`, which names it

 public:
  explicit RunDir(const std::string& what) : scratch_(what), path(scratch_.path()) {}

  // Writes a script into the folder and returns the options that run it
  // with the folder as the save's.
  std::string Script(const std::string& text) const {
    const auto file = path / ("script" + std::to_string(scripts++) + ".vzs");
    std::ofstream(file) << text;
    return "--script " + file.string() + " --data-dir " + path.string();
  }
  std::string Data() const { return "--data-dir " + path.string(); }

  const std::filesystem::path path;

 private:
  mutable int scripts = 0;
};

}  // namespace vz::test
