// The whole game loop under the perfect autoplay bot, headless on the
// virtual clock:
//  (a) themed stages played from the scene load to their end screen: play
//      seconds per wall second;
//  (b) theme 0's infinite mode for 1,000 areas: wall time per area early,
//      midway and late (it must stay flat), and the process's memory.
#include <chrono>
#include <cstdio>
#include <fstream>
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
#include "profile/varko_data_check.h"
#include "stage/gm2.h"

namespace {

using Clock = std::chrono::steady_clock;
// Game seconds per frame, passed to each Step whatever the frame cost on the wall.
constexpr double kFrame = 1.0 / 30.0;

double Since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// Resident and peak resident memory of this process, in KiB (0 if unknown).
void Memory(long& rssKb, long& peakKb) {
  // Both start at 0 so that a missing /proc file or a missing field reads as unknown.
  rssKb = peakKb = 0;
  std::ifstream in("/proc/self/status");
  std::string key;
  long value;
  // Goes word by word: "VmRSS: 5120 kB" gives the key, then 5120, then "kB" as a key that matches
  // nothing.
  while (in >> key) {
    if (key == "VmRSS:" && in >> value) rssKb = value;
    else if (key == "VmHWM:" && in >> value) peakKb = value;
  }
}

// One run of the game. The engine keeps plain pointers to store and backend, so they are declared
// before it and are destroyed after it.
struct Game {
  vz::PrefsStore store;
  vz::HeadlessBackend backend;
  std::unique_ptr<vz::Engine> engine;
  std::unique_ptr<vz::Autoplay> bot;

  bool Load(int theme, int stage) {
    store.OpenInMemory();
    // Theme and stage reach the scene only through these keys, so they are written before it
    // loads.
    vz::WriteKey(&store, vz::keys::CurrentThemeNo, theme);
    vz::WriteKey(&store, vz::keys::StageNo, stage);
    engine = std::make_unique<vz::Engine>();
    engine->prefs = &store;
    engine->backend = &backend;
    vz::UseSceneFiles(*engine);
    bot = std::make_unique<vz::Autoplay>(vz::Autoplay::Mode::Perfect, 1);
    std::string err;
    if (!engine->LoadSceneNow("Play2", &err)) {
      std::fprintf(stderr, "autoplay_bench: %s\n", err.c_str());
      return false;
    }
    return true;
  }
  // The bot acts between BeginFrame and Step, so its input belongs to the frame about to be
  // stepped.
  void Frame() {
    engine->input.BeginFrame();
    bot->Frame(*engine);
    engine->Step(kFrame);
  }
  // Looked up in the current scene at each call; valid only after Load has succeeded.
  vz::GM2* gm() const { return engine->scene()->Single<vz::GM2>(); }
  vz::VarkoDataCheck* profile() const { return engine->scene()->Single<vz::VarkoDataCheck>(); }
};

// Plays a stage to its end screen (2 s after the stage ends); returns the
// play seconds, with the wall seconds in `wall`.
double PlayStage(int theme, int stage, double& wall, int& endNo) {
  Game g;
  // Taken before Load, so the wall time includes the scene load.
  const auto t0 = Clock::now();
  if (!g.Load(theme, stage)) return 0;
  bool started = false;
  double endAt = -1;
  // The 400 s of game time bound a stage that never ends; endNo then keeps the caller's value.
  while (g.engine->time.unscaledTime < 400) {
    g.Frame();
    const vz::GM2* gm = g.gm();
    if (gm->IsGameStart) started = true;
    // IsGameStart is also false before the stage begins, so only a fall after a rise counts as the
    // end. The endAt test records it once; otherwise each later frame would push the end back.
    if (started && !gm->IsGameStart && endAt < 0) {
      endAt = g.engine->time.unscaledTime;
      endNo = gm->EndNo;
    }
    if (endAt >= 0 && g.engine->time.unscaledTime >= endAt + 2) break;
  }
  wall = Since(t0);
  return g.engine->time.unscaledTime;
}

}  // namespace

int main() {
  vz::SetLogLevel(vz::LogLevel::Warn);
  long rss0, peak0;
  Memory(rss0, peak0);

  // (a) Themed stages.
  std::printf("(a) themed stages, perfect bot, headless (scene load to end screen)\n");
  std::printf("  stage        end  play s   wall ms   play/wall\n");
  double playSum = 0, wallSum = 0;
  for (int theme = 0; theme < 3; ++theme) {
    for (int stage : {1, 10, 20}) {
      double wall = 0;
      int endNo = -1;
      const double play = PlayStage(theme, stage, wall, endNo);
      playSum += play;
      wallSum += wall;
      std::printf("  theme %d/%-2d   %2d  %6.1f  %8.1f  %8.0fx\n", theme, stage, endNo, play, wall * 1000, play / wall);
    }
  }
  // The overall rate is the ratio of the sums, so long stages weigh more than short ones.
  std::printf("  all          %6.1f play s in %.3f wall s: %.0fx real time\n\n", playSum, wallSum, playSum / wallSum);

  // (b) The infinite mode, 1,000 areas.
  const int kAreas = 1000;
  Game g;
  // Stage 21 selects the infinite mode.
  if (!g.Load(0, 21)) return 1;
  // Running totals indexed by areas judged; slot 0 stays 0 as the base of the first range.
  std::vector<double> wallAt(kAreas + 1, 0), playAt(kAreas + 1, 0);
  std::vector<long> rssAt(kAreas + 1, 0);
  // Taken after Load, so here the scene load is left out of the wall time.
  const auto t0 = Clock::now();
  int areas = 0, lastRound = 1;
  while (areas < kAreas && g.engine->time.unscaledTime < kAreas * 30.0) {
    g.Frame();
    const int round = g.profile()->CurrentGameRoundNo;
    // A change in the round number, sampled once a frame, marks one area as judged.
    if (round != lastRound) {
      lastRound = round;
      ++areas;
      wallAt[areas] = Since(t0);
      playAt[areas] = g.engine->time.unscaledTime;
      long peak;
      // Sampled rarely to keep the file reads out of the timings; the summary needs slots 1, 500
      // and 1000.
      if (areas == 1 || areas % 100 == 0) Memory(rssAt[areas], peak);
    }
    // Without the areas test the loop could stop before the stage has begun.
    if (!g.gm()->IsGameStart && areas > 0) break;
  }
  std::printf("(b) infinite mode of theme 0, perfect bot: %d areas judged, %d swipes (%d lined up), %d super slashes\n",
              areas, g.bot->counts().swipes, g.bot->counts().linedUp, g.bot->counts().superTaps);
  // The ranges below read the totals up to slot 1000, which a shorter run has not filled.
  if (areas < kAreas) {
    std::printf("  the run stopped early (stage ended: %s)\n", g.gm()->IsGameStart ? "no" : "yes");
    return 1;
  }
  std::printf("  areas        wall ms/area  play s/area  play/wall\n");
  for (auto [a, b] : {std::pair{1, 100}, std::pair{451, 550}, std::pair{901, 1000}}) {
    // Subtracting the total before the range covers both ends: 451 to 550 is slot 550 minus slot
    // 450, 100 areas.
    const double wall = wallAt[b] - wallAt[a - 1];
    const double play = playAt[b] - playAt[a - 1];
    const int n = b - a + 1;
    std::printf("  %4d-%-4d    %10.3f  %11.2f  %8.0fx\n", a, b, wall * 1000 / n, play / n, play / wall);
  }
  long rss1, peak1;
  // The peak belongs to the whole process, so it includes the themed stages of part (a).
  Memory(rss1, peak1);
  std::printf("  memory: resident %ld KiB at start, %ld KiB after area 1, %ld after 500, %ld after 1000; peak %ld KiB\n", rss0,
              rssAt[1], rssAt[500], rssAt[1000], peak1);
  return 0;
}
