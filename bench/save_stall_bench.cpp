// What saving costs the frame loop: theme 0's infinite mode played headless
// by the perfect bot (as `--scene Play2 --set StageNo=21 --autoplay`) on a
// save file on disk, every coin a committed write. Prints the wall time of
// every frame: the worst, the slowest 0.1 % and the mean, and the frames over
// 5 and 16 ms; first for a save kept in memory, the floor that disk writes
// add to, then for the save on disk.
//
//   save_stall_bench [DIR] [PLAY_SECONDS]
// DIR (default: a new folder under the current one, removed afterwards) holds
// the save; give a folder on the disk to be measured. PLAY_SECONDS of game
// time, default 1500.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "platform/headless/headless_backend.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs_store.h"
#include "platform/scene_loader.h"
#include "profile/save_keys.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 30.0;

struct Figures {
  double worstMs = 0, p999Ms = 0, meanMs = 0;
  long over5 = 0, over16 = 0, frames = 0, worstFrame = 0;
  int failedWrites = 0;
};

// `path` empty: the save in memory.
bool Run(const std::string& path, double playSeconds, Figures& out) {
  vz::PrefsStore store;
  if (path.empty()) store.OpenInMemory();
  else if (!store.Open(path)) return false;
  vz::WriteKey(&store, vz::keys::CurrentThemeNo, 0);
  vz::WriteKey(&store, vz::keys::StageNo, 21);
  vz::HeadlessBackend backend;
  vz::Engine engine;
  engine.prefs = &store;
  engine.AttachBackend(&backend);
  vz::UseSceneFiles(engine);
  vz::Autoplay bot(vz::Autoplay::Mode::Perfect, 1);
  std::string err;
  if (!engine.LoadSceneNow("Play2", &err)) {
    std::fprintf(stderr, "save_stall_bench: %s\n", err.c_str());
    return false;
  }
  std::vector<double> ms;
  ms.reserve(static_cast<size_t>(playSeconds * 30) + 16);
  while (engine.time.unscaledTime < playSeconds && !engine.quitRequested()) {
    const auto t0 = Clock::now();
    engine.input.BeginFrame();
    bot.Frame(engine);
    engine.Step(kFrame);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  out.failedWrites = store.FailedWrites();
  out.frames = static_cast<long>(ms.size());
  if (ms.empty()) return false;
  double sum = 0;
  for (double m : ms) {
    sum += m;
    out.over5 += m > 5;
    out.over16 += m > 16;
  }
  out.meanMs = sum / static_cast<double>(ms.size());
  out.worstFrame = static_cast<long>(std::max_element(ms.begin(), ms.end()) - ms.begin()) + 1;
  std::sort(ms.begin(), ms.end());
  out.worstMs = ms.back();
  out.p999Ms = ms[std::min(ms.size() - 1, ms.size() * 999 / 1000)];
  return true;
}

void Print(const char* what, const Figures& f) {
  std::printf("  %-8s %8ld %9.3f %7ld %9.3f %9.4f %7ld %7ld %7d\n", what, f.frames, f.worstMs, f.worstFrame, f.p999Ms,
              f.meanMs, f.over5, f.over16, f.failedWrites);
}

}  // namespace

int main(int argc, char** argv) {
  vz::SetLogLevel(vz::LogLevel::Warn);
  namespace fs = std::filesystem;
  std::string dir;
  bool own = false;
  if (argc > 1 && argv[1][0] != '\0') {
    dir = argv[1];
  } else {
    dir = (fs::current_path() / ("save_stall_bench." + std::to_string(::getpid()))).string();
    own = true;
  }
  const double playSeconds = argc > 2 ? std::atof(argv[2]) : 1500;
  if (!(playSeconds > 0 && playSeconds < 1e6)) {
    std::fprintf(stderr, "save_stall_bench: PLAY_SECONDS must be a number from 0 to 1000000\n");
    return 2;
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  const std::string path = (fs::path(dir) / "prefs.sqlite3").string();
  for (const char* side : {"", "-wal", "-shm", "-journal"}) fs::remove(path + side, ec);

  std::printf("infinite mode of theme 0, perfect bot, headless, %.0f play s; frame wall times in ms\n", playSeconds);
  std::printf("  save       frames     worst  (frame)    p99.9      mean   >5ms  >16ms  failed\n");
  // A short run first: content loaded on first use (tables, sounds) is then
  // not counted against either save.
  Figures warmUp, disk, memory;
  Run("", 30, warmUp);
  const bool okMemory = Run("", playSeconds, memory);
  if (okMemory) Print("memory", memory);
  const bool ok = Run(path, playSeconds, disk);
  if (ok) Print("on disk", disk);
  std::printf("  save file: %s\n", path.c_str());
  if (own) fs::remove_all(dir, ec);
  return ok && okMemory ? 0 : 1;
}
