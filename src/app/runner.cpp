#include "app/runner.h"

#include <cstdio>
#include <filesystem>
#include <future>
#include <memory>
#include <set>
#include <thread>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/autoplay.h"
#include "app/content_check.h"
#include "app/debug_aids.h"
#include "app/layout_check.h"
#include "app/layout_views.h"
#include "app/local_services.h"
#include "app/options.h"
#include "app/script.h"
#include "platform/content_dirs.h"
#include "platform/engine.h"
#include "platform/headless/headless_backend.h"
#include "platform/host.h"
#include "platform/log.h"
#include "platform/memory.h"
#include "platform/data_dir_lock.h"
#include "platform/prefs_store.h"
#include "platform/resources.h"
#include "platform/scene_loader.h"
#include "platform/scene_sprites.h"
#include "platform/threads.h"
#include "platform/trace.h"
#if VZ_WITH_SDL && __has_include("platform/sdl/sdl_backend.h")
#include "platform/sdl/atlas.h"
#include "platform/sdl/locale.h"
#include "platform/sdl/offscreen_capture.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_services.h"
#include "profile/save_keys.h"
#define VZ_HAVE_WINDOW 1
#endif

namespace vz {
namespace {

Engine* g_engine = nullptr;
double TraceNow() { return g_engine ? g_engine->time.unscaledTime : 0.0; }

void DumpPrefs(const PrefsStore& store) {
  for (const PrefEntry& e : store.All()) {
    if (e.isFloat) std::printf("%s float %.9g\n", e.key.c_str(), static_cast<double>(e.f));
    else std::printf("%s int %d\n", e.key.c_str(), e.i);
  }
  std::fflush(stdout);
}

// Everything a run holds, in the order it is made (and the reverse of the
// order it is let go).
struct Run {
  Options opt;
  // The folder's lock outlives the store, whose closing still writes.
  DataDirLock folderLock;
  PrefsStore store;
  Script script;
  Engine engine;
  std::unique_ptr<LocalServices> services;
  std::unique_ptr<Backend> backend;
#if VZ_HAVE_WINDOW
  std::unique_ptr<SdlServices> sdlServices;
  // Headless, the frame a share captures (the engine's capture service).
  std::unique_ptr<OffscreenCapture> offscreenCapture;
#endif
  std::unique_ptr<Autoplay> bot;
  bool virtualClock = false;
  double last = 0;
  double lastTrim = 0;
  long frames = 0;
  bool dumped = false;
  // --check-layout-at: the frame at that time is judged, and the run ends.
  bool layoutAsked = false, layoutDone = false;
  int layoutStatus = 0;

  // One frame: input, the script and the bot, then a step of the game.
  // False once the run is over.
  bool Frame(bool paced) {
    if (engine.quitRequested() || layoutDone) return false;
    if (opt.frames && frames >= *opt.frames) return false;
    if (opt.seconds && engine.time.unscaledTime >= *opt.seconds - 1e-9) return false;
    engine.input.BeginFrame();
    if (!backend->Poll(engine)) return false;
    script.Apply(engine, engine.time.unscaledTime);
    if (bot) bot->Frame(engine);
    double dt;
    if (virtualClock) {
      dt = 1.0 / 30.0;
    } else {
      if (paced) {
        // Keep the target rate by sleeping to the frame's deadline, never by spinning.
        const int fps = engine.time.targetFrameRate > 0 ? engine.time.targetFrameRate : 60;
        backend->SleepUntil(last + 1.0 / fps);
      }
      const double now = backend->Now();
      dt = now - last;
      last = now;
      if (dt > 0.1) dt = 0.1;  // a stall (debugger, suspend) is not replayed as game time
      if (now - lastTrim >= kTrimEvery) {
        ReturnFreedMemory();
        lastTrim = now;
      }
    }
    AskForLayout(dt);
    engine.Step(dt);
    ++frames;
    return true;
  }

  void AskForLayout(double dt) {
#if VZ_HAVE_WINDOW
    if (!opt.checkLayoutAt || layoutAsked || engine.time.unscaledTime + dt < *opt.checkLayoutAt - 1e-9) return;
    layoutAsked = true;
    if (auto* sdl = dynamic_cast<SdlBackend*>(backend.get())) {
      LayoutScreen screen;
      screen.w = backend->ScreenWidth();
      screen.h = backend->ScreenHeight();
      screen.safe = opt.safeArea;
      sdl->RequestLayoutFrame([this, screen](const DrawnLayout& drawn, const Picture& with, const Picture& without) {
        for (const std::string& f : FindLayoutFaults(CollectLayout(drawn), with, without, screen)) {
          std::printf("layout: %s\n", f.c_str());
          layoutStatus = 1;
        }
        std::fflush(stdout);
        layoutDone = true;
      });
    }
#else
    (void)dt;
#endif
  }

  void DumpOnce() {
    if (!opt.dumpPrefs || dumped) return;
    dumped = true;
    DumpPrefs(store);
  }

  // The exit status once the loop has ended.
  int Finish() {
    int status = layoutStatus;
    if (opt.checkLayoutAt && !layoutDone) {
      std::fprintf(stderr, "vorazavivo: --check-layout-at: the run ended before its frame was drawn\n");
      status = 2;
    }
    if (!engine.failedScene().empty()) {
      std::fprintf(stderr, "vorazavivo: stopped: the scene \"%s\" could not be loaded\n", engine.failedScene().c_str());
      status = 1;
    }
#if VZ_HAVE_WINDOW
    std::string error;
    if (auto* sdl = dynamic_cast<SdlBackend*>(backend.get()); sdl && !sdl->CaptureOk(error)) {
      std::fprintf(stderr, "vorazavivo: %s\n", error.c_str());
      status = 1;
    }
#endif
    DumpOnce();
    return status;
  }
};

// Prints the files of the atlas pages the scene can show, one a line.
int ListSceneArt(const Scene& scene) {
#if VZ_HAVE_WINDOW
  AtlasIndex index;
  std::string error;
  if (!LoadAtlasIndex((std::filesystem::path(BuiltArtDir()) / "atlas.json").string(), index, error)) {
    std::fprintf(stderr, "vorazavivo: %s\n", error.c_str());
    return 1;
  }
  std::set<int> pages;
  for (const std::string& name : SceneSprites(scene))
    if (auto it = index.sprites.find(name); it != index.sprites.end()) pages.insert(it->second.page);
  for (int page : pages) std::printf("%s\n", index.pages[static_cast<size_t>(page)].file.c_str());
  return 0;
#else
  (void)scene;
  std::fprintf(stderr, "vorazavivo: this build has no atlas\n");
  return 1;
#endif
}

#ifdef __EMSCRIPTEN__
// A browser page is never blocked: the page calls this once a display frame
// and it returns at once. A frame of the game runs when its time has come
// (a 30 fps scene takes every other call on a 60 Hz display); a page has no
// exit, so a run that ends stops its frames and keeps its last picture.
void WebFrame(void* arg) {
  Run& run = *static_cast<Run*>(arg);
  const int fps = run.engine.time.targetFrameRate > 0 ? run.engine.time.targetFrameRate : 60;
  // Display frames come every 1/60 s give or take a millisecond or two.
  if (!run.virtualClock && run.backend->Now() - run.last < 1.0 / fps - 0.004) return;
  if (run.backend->Waiting()) {
    // The scene's art is still on its way: its clock does not run until
    // it can be seen.
    run.last = run.backend->Now();
    return;
  }
  const bool going = run.Frame(false);
  HostFrameDrawn(run.frames);
  if (run.frames == 1) run.DumpOnce();
  if (!going) {
    emscripten_cancel_main_loop();
    const int status = run.Finish();
    HostRunEnded(status);
  }
}
#endif

}  // namespace

int RunMain(int argc, char** argv) {
  auto run = std::make_unique<Run>();
  Options& opt = run->opt;
  std::string error;
  if (!ParseOptions(argc, argv, opt, error)) {
    std::fprintf(stderr, "vorazavivo: %s\n%s", error.c_str(), UsageText());
    return 2;
  }
  if (opt.help) {
    std::fputs(UsageText(), stdout);
    return 0;
  }
  if (opt.verbose) SetLogLevel(LogLevel::Debug);
  if (!opt.contentDir.empty()) UseContent(opt.contentDir);
  if (opt.checkContent) return CheckContent();
  if (opt.checkLayout) return CheckLayout(argc > 0 ? argv[0] : "vorazavivo", opt);

  // The save file first: --set values land before any scene reads them.
  PrefsStore& store = run->store;
  DataDirLock& folderLock = run->folderLock;
  std::string dataDir = opt.dataDir.empty() ? PrefsStore::DefaultDataDir() : opt.dataDir;
  if (!opt.dataDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
  }
  // One copy of the game per save, decided before anything in the folder is
  // read or written.
  switch (std::string why; folderLock.Acquire(dataDir, &why)) {
    case DataDirLock::Result::Locked:
      break;
    case DataDirLock::Result::InUse:
      std::fprintf(stderr, "vorazavivo: %s; quitting without touching it\n", why.c_str());
      return 3;
    case DataDirLock::Result::Refused:
      std::fprintf(stderr, "vorazavivo: %s; move it away to play on this data folder\n", why.c_str());
      return 3;
    case DataDirLock::Result::Unlocked:
      LogWarn("one game per save cannot be ensured: " + why);
      break;
  }
  // A browser keeps the folder in its own storage, written back when told.
  store.onCommitted = HostFilesWritten;
  store.Open((std::filesystem::path(dataDir) / "prefs.sqlite3").string());
  {
    PrefsStore::Batch given(&store);
    for (auto& [k, v] : opt.setInts) store.SetInt(k, v);
    for (auto& [k, v] : opt.setFloats) store.SetFloat(k, v);
  }
  // The game opens on its title scene. The play scene entered directly on a
  // save that has never chosen a stage starts at the tutorial, as the lobby
  // would (stage 0 has no mission).
  if (opt.scene.empty()) opt.scene = "Title";
  if (opt.scene == "Play2" && ReadKey(&store, keys::StageNo) < 1) WriteKey(&store, keys::StageNo, 1);

  if (!opt.script.empty() && !run->script.Load(opt.script, error)) {
    std::fprintf(stderr, "vorazavivo: %s\n", error.c_str());
    return 2;
  }

  Engine& engine = run->engine;
  g_engine = &engine;
  engine.prefs = &store;
  if (opt.verbose)
    engine.onSceneLoaded = [&engine](const std::string&) {
      if (engine.scene()) ShowDebugAids(*engine.scene());
    };
  // The device's language: --lang, else the desktop's preferred language in
  // a window, else LANG and its kin (headless runs depend on nothing else).
  std::string lang = opt.lang;
#if VZ_HAVE_WINDOW
  if (lang.empty() && !opt.headless) lang = PreferredLanguageCode();
#endif
  engine.systemLanguage = LanguageNumber(lang);
  if (opt.seed) engine.random.Seed(*opt.seed);
  EnableTrace(opt.trace);
  SetTraceClock(&TraceNow);
  UseSceneFiles(engine);
  run->services = std::make_unique<LocalServices>(engine, store, opt, dataDir);

  std::unique_ptr<Backend>& backend = run->backend;
#if VZ_HAVE_WINDOW
  std::unique_ptr<OffscreenCapture>& offscreenCapture = run->offscreenCapture;
#endif
  std::string sceneError;
  bool sceneLoaded = false;
  auto loadFirstScene = [&] { sceneLoaded = engine.LoadSceneNow(opt.scene, &sceneError); };
  if (opt.listArt) {
    // What a page must have downloaded before it can draw the scene.
    backend = std::make_unique<HeadlessBackend>();
    engine.AttachBackend(backend.get());
    loadFirstScene();
    if (!sceneLoaded) {
      std::fprintf(stderr, "vorazavivo: scene \"%s\" is broken:\n%s\n", opt.scene.c_str(), sceneError.c_str());
      return 2;
    }
    return ListSceneArt(*engine.scene());
  }
  if (opt.headless && opt.screenshot.empty() && opt.recordDir.empty() && !opt.checkLayoutAt) {
    // The screen a given --windowed size and --safe-area describe, so that
    // scripted and bot pointer positions mean what they would on it.
    const int w = opt.windowW > 0 ? opt.windowW : 1920, h = opt.windowW > 0 ? opt.windowH : 1080;
    auto headless = std::make_unique<HeadlessBackend>(w, h, opt.safeArea);
#if VZ_HAVE_WINDOW
    // Nothing is drawn, but a share still gets the frame the screen would show.
    offscreenCapture = std::make_unique<OffscreenCapture>(engine, w, h);
    engine.services.capture = offscreenCapture.get();
    headless->afterFrame = [c = offscreenCapture.get()] { c->AfterFrame(); };
#endif
    backend = std::move(headless);
    engine.AttachBackend(backend.get());
    loadFirstScene();
  } else {
#if VZ_HAVE_WINDOW
    // The first scene is built while SDL opens the window and its renderer,
    // the two slowest steps before the first frame. Building touches only
    // the engine, the content and the save, opening only SDL; the engine
    // meets its backend once both are done (a screen-size request the scene
    // made meanwhile is handed on then).
    // The art pages the scene can show decode as soon as it is built.
    std::promise<std::vector<std::string>> sprites;
    Beside builder([&](std::stop_token) {
      loadFirstScene();
      sprites.set_value(sceneLoaded && engine.scene() ? SceneSprites(*engine.scene()) : std::vector<std::string>{});
    });
    SdlOptions so;
    so.firstSceneSprites = sprites.get_future().share();
    so.windowW = opt.windowW;
    so.windowH = opt.windowH;
    so.fullscreen = opt.fullscreen;
    so.offscreen = opt.headless;
    if (opt.windowW > 0) {
      so.offscreenW = opt.windowW;
      so.offscreenH = opt.windowH;
    }
    so.safeArea = opt.safeArea;
    so.screenshot = opt.screenshot;
    so.screenshotAt = opt.screenshotAt;
    // A headless run for a picture ends with it, unless told how long to run.
    so.quitAfterScreenshot = opt.headless && opt.recordDir.empty() && !opt.seconds && !opt.frames;
    // Checking one moment's layout, the frames before it need not be drawn.
    so.drawOnlyCaptures = opt.headless && opt.checkLayoutAt && opt.recordDir.empty();
    so.recordDir = opt.recordDir;
    so.recordEvery = opt.recordEvery;
    backend = CreateSdlBackend(so, engine, error);
    builder.join();
    if (!backend) {
      std::fprintf(stderr, "vorazavivo: %s\n", error.c_str());
      return 1;
    }
    engine.AttachBackend(backend.get());
    run->sdlServices = std::make_unique<SdlServices>(static_cast<SdlBackend&>(*backend), engine.services);
    run->sdlServices->Install();
#else
    std::fprintf(stderr, "vorazavivo: this build has no window backend; run with --headless\n");
    return 1;
#endif
  }
  if (const SafeArea& sa = opt.safeArea;
      sa.left + sa.right >= backend->ScreenWidth() || sa.top + sa.bottom >= backend->ScreenHeight()) {
    std::fprintf(stderr, "vorazavivo: --safe-area %d,%d,%d,%d leaves nothing of the %d x %d screen\n", sa.left, sa.top,
                 sa.right, sa.bottom, backend->ScreenWidth(), backend->ScreenHeight());
    return 2;
  }
  run->virtualClock = opt.headless;
  if (!opt.autoplay.empty()) run->bot = std::make_unique<Autoplay>(Autoplay::ModeFrom(opt.autoplay), opt.seed.value_or(0));

  if (!sceneLoaded) {
    std::fprintf(stderr, "vorazavivo: scene \"%s\" is broken:\n%s\n", opt.scene.c_str(), sceneError.c_str());
    return 2;
  }

  run->last = run->lastTrim = backend->Now();
#ifdef __EMSCRIPTEN__
  // The page calls WebFrame once a display frame from now on; the run
  // outlives this function, as a page outlives its script's first turn.
  emscripten_set_main_loop_arg(WebFrame, run.release(), 0, false);
  return 0;
#else
  while (run->Frame(true)) {
  }
  const int status = run->Finish();
  g_engine = nullptr;
  return status;
#endif
}

}  // namespace vz
