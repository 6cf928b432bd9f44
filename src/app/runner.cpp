#include "app/runner.h"

#include <cstdio>
#include <filesystem>
#include <future>
#include <memory>
#include <thread>

#include "app/autoplay.h"
#include "app/content_check.h"
#include "app/debug_aids.h"
#include "app/headless.h"
#include "app/local_services.h"
#include "app/options.h"
#include "app/script.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs_store.h"
#include "platform/resources.h"
#include "platform/scene_loader.h"
#include "platform/scene_sprites.h"
#include "platform/trace.h"
#if VZ_WITH_SDL && __has_include("platform/sdl/sdl_backend.h")
#include "platform/sdl/locale.h"
#include "platform/sdl/offscreen_capture.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_services.h"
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

}  // namespace

int RunMain(int argc, char** argv) {
  Options opt;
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

  // The save file first: --set values land before any scene reads them.
  PrefsStore store;
  std::string dataDir = opt.dataDir.empty() ? PrefsStore::DefaultDataDir() : opt.dataDir;
  if (!opt.dataDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
  }
  store.Open((std::filesystem::path(dataDir) / "prefs.sqlite3").string());
  for (auto& [k, v] : opt.setInts) store.SetInt(k, v);
  for (auto& [k, v] : opt.setFloats) store.SetFloat(k, v);
  // The game opens on its title scene. The play scene entered directly on a
  // save that has never chosen a stage starts at the tutorial, as the lobby
  // would (stage 0 has no mission).
  if (opt.scene.empty()) opt.scene = "Title";
  if (opt.scene == "Play2" && store.GetInt("StageNo") < 1) store.SetInt("StageNo", 1);

  Script script;
  if (!opt.script.empty() && !script.Load(opt.script, error)) {
    std::fprintf(stderr, "vorazavivo: %s\n", error.c_str());
    return 2;
  }

  Engine engine;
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
  LocalServices services(engine, store, opt, dataDir);

  std::unique_ptr<Backend> backend;
#if VZ_HAVE_WINDOW
  std::unique_ptr<SdlServices> sdlServices;
  std::unique_ptr<OffscreenCapture> offscreenCapture;
#endif
  std::string sceneError;
  bool sceneLoaded = false;
  auto loadFirstScene = [&] { sceneLoaded = engine.LoadSceneNow(opt.scene, &sceneError); };
  if (opt.headless && opt.screenshot.empty() && opt.recordDir.empty()) {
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
    std::jthread builder([&] {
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
    so.recordDir = opt.recordDir;
    so.recordEvery = opt.recordEvery;
    backend = CreateSdlBackend(so, engine, error);
    builder.join();
    if (!backend) {
      std::fprintf(stderr, "vorazavivo: %s\n", error.c_str());
      return 1;
    }
    engine.AttachBackend(backend.get());
    sdlServices = std::make_unique<SdlServices>(static_cast<SdlBackend&>(*backend), engine.services);
    sdlServices->Install();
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
  const bool virtualClock = opt.headless;
  std::unique_ptr<Autoplay> bot;
  if (!opt.autoplay.empty()) bot = std::make_unique<Autoplay>(Autoplay::ModeFrom(opt.autoplay), opt.seed.value_or(0));

  if (!sceneLoaded) {
    std::fprintf(stderr, "vorazavivo: scene \"%s\" is broken:\n%s\n", opt.scene.c_str(), sceneError.c_str());
    return 2;
  }

  const double virtualFrame = 1.0 / 30.0;
  double last = backend->Now();
  long frames = 0;
  while (!engine.quitRequested()) {
    if (opt.frames && frames >= *opt.frames) break;
    if (opt.seconds && engine.time.unscaledTime >= *opt.seconds - 1e-9) break;
    engine.input.BeginFrame();
    if (!backend->Poll(engine)) break;
    script.Apply(engine, engine.time.unscaledTime);
    if (bot) bot->Frame(engine);
    double dt;
    if (virtualClock) {
      dt = virtualFrame;
    } else {
      // Keep the target rate by sleeping to the frame's deadline, never by spinning.
      const int fps = engine.time.targetFrameRate > 0 ? engine.time.targetFrameRate : 60;
      backend->SleepUntil(last + 1.0 / fps);
      const double now = backend->Now();
      dt = now - last;
      last = now;
      if (dt > 0.1) dt = 0.1;  // a stall (debugger, suspend) is not replayed as game time
    }
    engine.Step(dt);
    ++frames;
  }
  int status = 0;
  if (!engine.failedScene().empty()) {
    std::fprintf(stderr, "vorazavivo: stopped: the scene \"%s\" could not be loaded\n", engine.failedScene().c_str());
    status = 1;
  }
#if VZ_HAVE_WINDOW
  if (auto* sdl = dynamic_cast<SdlBackend*>(backend.get()); sdl && !sdl->CaptureOk(error)) {
    std::fprintf(stderr, "vorazavivo: %s\n", error.c_str());
    status = 1;
  }
#endif
  if (opt.dumpPrefs) DumpPrefs(store);
  g_engine = nullptr;
  return status;
}

}  // namespace vz
