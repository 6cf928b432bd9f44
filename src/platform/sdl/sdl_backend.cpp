#include "platform/sdl/sdl_backend.h"

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <thread>

#include "platform/content_dirs.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/scene_sprites.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/web_page.h"
#include "platform/trace.h"

namespace vz {

namespace {

// Bytes of atlas pixels uploaded between two frames (about 8 ms on a
// software GL driver, a fraction of that on a GPU).
constexpr std::size_t kUploadPerFrame = 12u << 20;

std::string DefaultSoundDir() { return BuiltSoundDir(); }

std::string SoundExtension() {
#ifdef VZ_AUDIO_EXT
  return VZ_AUDIO_EXT;
#else
  return ".ogg";
#endif
}

// Seconds since this process started, from the kernel's record of its start
// (clock ticks since boot); -1 where that cannot be read.
double SecondsSinceProcessStart() {
  std::ifstream in("/proc/self/stat");
  std::string stat;
  if (!std::getline(in, stat)) return -1;
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close + 2));
  std::string f;
  // Field 22 is the start time; the text after ")" begins at field 3.
  for (int i = 3; i < 22 && (fields >> f); ++i) {
  }
  unsigned long long ticks = 0;
  if (!(fields >> ticks)) return -1;
  timespec boot{};
  if (clock_gettime(CLOCK_BOOTTIME, &boot) != 0) return -1;
  const double started = static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
  return static_cast<double>(boot.tv_sec) + boot.tv_nsec * 1e-9 - started;
}

// A --verbose line per start-up step, so the time to the first frame can be
// taken apart.
void StartupStep(const char* step) {
  char line[96];
  std::snprintf(line, sizeof line, "start-up: %s at %.3f s", step, SecondsSinceProcessStart());
  LogDebug(line);
}

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// A window that fits the desktop: 1920 x 1080 scaled down to nine tenths of
// the usable area when the display is smaller.
void FitWindow(int& w, int& h) {
  w = 1920;
  h = 1080;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  const double s = std::min({1.0, 0.9 * usable.w / 1920.0, 0.9 * usable.h / 1080.0});
  w = static_cast<int>(1920 * s);
  h = static_cast<int>(1080 * s);
}

}  // namespace

std::unique_ptr<Backend> CreateSdlBackend(const SdlOptions& o, Engine& engine, std::string& error) {
  std::unique_ptr<SdlBackend> b(new SdlBackend());
  if (!b->Init(o, engine, error)) return nullptr;
  b->virtualNow_ = engine.time.unscaledTime;
  return b;
}

bool SdlBackend::Init(const SdlOptions& o, Engine& engine, std::string& error) {
  StartupStep("backend starts");
  opt_ = o;
  engine_ = &engine;
  if (opt_.recordEvery < 1) opt_.recordEvery = 1;
  if (opt_.artDir.empty()) opt_.artDir = DefaultArtDir();
  if (opt_.soundDir.empty()) opt_.soundDir = DefaultSoundDir();
  start_ = SDL_GetPerformanceCounter();

  // Decoded art pages are large and short-lived. glibc would otherwise
  // raise its mmap threshold after the first one is freed and keep the
  // later ones' memory in its heaps for good.
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, 4 << 20);
#endif
  // The art pages take longest; they decode while the window opens.
  if (!atlas_.Start(opt_.artDir, error)) return false;
  UseFirstSceneArt(false);

  if (!opt_.recordDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(opt_.recordDir, ec);
    if (ec) {
      error = opt_.recordDir + ": cannot make the folder for recorded frames (" + ec.message() + ")";
      return false;
    }
  }

  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (opt_.offscreen) {
    if (SDL_Init(SDL_INIT_EVENTS) != 0) {
      error = std::string("SDL cannot start (") + SDL_GetError() + ")";
      return false;
    }
    offscreen_ = SDL_CreateRGBSurfaceWithFormat(0, opt_.offscreenW, opt_.offscreenH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (offscreen_) renderer_ = SDL_CreateSoftwareRenderer(offscreen_);
    if (!renderer_) {
      error = std::string("cannot make the off-screen renderer (") + SDL_GetError() + ")";
      return false;
    }
    software_ = true;
  } else {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      error = std::string("no display to open a window on (") + SDL_GetError() +
              "); run with --headless, or under xvfb-run";
      return false;
    }
    if (opt_.sound) {
      // Opening the sound device can take a tenth of a second (or fail
      // slowly); it happens beside the window's creation.
      audioThread_ = Beside([this](std::stop_token) {
        audio_ = MixerAudioDevice::Open(opt_.soundDir, SoundExtension(), audioWhy_);
        // SDL keeps per-thread state (its error text) for every thread that
        // calls it; only threads SDL made itself free theirs on exit.
        SDL_TLSCleanup();
      });
    }
    int w = opt_.windowW, h = opt_.windowH;
    Uint32 flags = SDL_WINDOW_RESIZABLE;
#ifdef __EMSCRIPTEN__
    // In a page the window is the canvas: as large as the page lays it out,
    // in the device's own pixels, following every rotation and resize.
    [[maybe_unused]] double ratio = 1;  // SDL applies it (ALLOW_HIGHDPI)
    web_page::CanvasSize(w, h, ratio);
    flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    web_page::Attach(this);
#else
    if (w <= 0 || h <= 0) FitWindow(w, h);
#endif
    if (opt_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Vorazavivo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
      error = std::string("cannot open the window (") + SDL_GetError() + ")";
      return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) {
      const std::string why = SDL_GetError();
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
      if (!renderer_) {
        error = "cannot make a renderer for the window (accelerated: " + why + "; software: " + SDL_GetError() + ")";
        return false;
      }
      LogInfo("no accelerated renderer (" + why + "); drawing in software");
    }
  }
  StartupStep("renderer made");
  UseFirstSceneArt(true);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  rendererName_ = info.name ? info.name : "";
  if (info.flags & SDL_RENDERER_SOFTWARE) software_ = true;
  LogDebug("renderer: " + rendererName_);
  UpdateScreenSize();
#ifndef __EMSCRIPTEN__
  // (A browser's WebGL runs on the device's GPU: nothing to warm up, and a
  // read-back there only stalls it.)
  if (!software_) WarmUp();
#endif
  StartupStep("renderer warmed up");

  if (!fonts_.Open(error)) return false;
  StartupStep("font open");
  text_ = std::make_unique<TextCache>(renderer_, fonts_, 512);
  atlas_.Attach(renderer_);
  drawer_ = std::make_unique<SceneDrawer>(renderer_, atlas_, fonts_, *text_);
  drawer_->SetExactRenderer(!software_);
  if (const char* list = std::getenv("VZ_DRAW_LIST"); list && *list) {
    if (!drawList_.Open(list, error)) return false;
    drawer_->SetDrawList(&drawList_);
  }
  StartupStep("backend ready");
  return true;
}

void SdlBackend::UseFirstSceneArt(bool wait) {
  auto& sprites = opt_.firstSceneSprites;
  if (!sprites.valid() || artForScene_ != 0) return;
  if (!wait && sprites.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  // Once the sprites are known the scene is built and left alone until the
  // first frame: it may be read here.
  if (const Scene* scene = engine_ ? engine_->scene() : nullptr; scene && !sprites.get().empty()) {
    const std::vector<std::string> soon = ActiveSceneSprites(*scene);
    atlas_.Use(sprites.get(), opt_.offscreen ? nullptr : &soon);
  } else {
    atlas_.Use(sprites.get());
  }
  artForScene_ = 1;  // the first scene's
  StartupStep("art decoding started");
}

void SdlBackend::PrepareArt(const GameObject& root) {
  if (!opt_.offscreen) atlas_.Prepare(ObjectSprites(root));
}

void SdlBackend::UseArt(const Scene& scene, const Scene* overlay) {
  std::vector<std::string> sprites = SceneSprites(scene), soon = ActiveSceneSprites(scene);
  if (overlay) {
    const std::vector<std::string> more = SceneSprites(*overlay), moreSoon = ActiveSceneSprites(*overlay);
    sprites.insert(sprites.end(), more.begin(), more.end());
    soon.insert(soon.end(), moreSoon.begin(), moreSoon.end());
  }
  atlas_.Use(sprites, opt_.offscreen ? nullptr : &soon);
}

void SdlBackend::WarmUp() {
  // A software GL driver (Mesa's llvmpipe, as under Xvfb) compiles machine
  // code for each kind of draw the first time it runs one, tens of
  // milliseconds each. Running every kind the frames use once now, while
  // the art is still decoding, keeps that out of the first frame. The
  // scribbles are cleared by the first frame.
  const std::uint32_t white[16] = {0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu,
                                   0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu,
                                   0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu};
  SDL_Texture* textures[2] = {
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 4, 4),    // atlas pages
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 4)};  // labels
  const SDL_FRect dst{0, 0, 2, 2};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderFillRectF(renderer_, &dst);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 128);
  SDL_RenderFillRectF(renderer_, &dst);
  for (SDL_Texture* t : textures) {
    if (!t) continue;
    SDL_UpdateTexture(t, nullptr, white, 16);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t, 200, 200, 200);
    SDL_SetTextureAlphaMod(t, 200);
    SDL_RenderCopyF(renderer_, t, nullptr, &dst);
    SDL_RenderCopyExF(renderer_, t, nullptr, &dst, 10, nullptr, SDL_FLIP_HORIZONTAL);
  }
  const SDL_Vertex tri[3] = {{{0, 0}, {255, 255, 255, 128}, {0, 0}},
                             {{2, 0}, {255, 255, 255, 128}, {0, 0}},
                             {{0, 2}, {255, 255, 255, 128}, {0, 0}}};
  SDL_RenderGeometry(renderer_, nullptr, tri, 3, nullptr, 0);
  // Reading a pixel back makes the driver run it all now.
  std::uint32_t pixel = 0;
  const SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
  for (SDL_Texture* t : textures)
    if (t) SDL_DestroyTexture(t);
}

void SdlBackend::JoinAudio() {
  if (!audioThread_.joinable()) return;
  audioThread_.join();
  for (const std::string& line : MixerAudioDevice::DriverLines()) LogDebug("sound: " + line);
  if (!audio_) LogInfo("sound: " + audioWhy_ + "; the game runs silent");
}

SdlBackend::~SdlBackend() {
#ifdef __EMSCRIPTEN__
  web_page::Attach(nullptr);
#endif
  if (framesDrawn_ > 0) {
    // What the frames cost the rasteriser, in screens of the window's size.
    const double screen = static_cast<double>(screenW_) * screenH_ * static_cast<double>(framesDrawn_);
    char line[160];
    std::snprintf(line, sizeof line, "drawn per frame: %.2f screens blended, %.2f screens copied (%ld frames)",
                  blendedPixels_ / screen, opaquePixels_ / screen, framesDrawn_);
    LogDebug(line);
  }
  JoinAudio();
  audio_.reset();
  drawer_.reset();
  text_.reset();
  crt_.Release();
  atlas_.Release();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (offscreen_) SDL_FreeSurface(offscreen_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

SafeArea SdlBackend::SafeInsets() const {
#ifdef __EMSCRIPTEN__
  // The page's own, unless the command line gave one.
  if (opt_.safeArea == SafeArea{}) return web_page::Insets();
#endif
  return opt_.safeArea;
}

bool SdlBackend::Waiting() const { return atlas_.Waiting(); }

void SdlBackend::PageHidden(bool hidden) {
  if (!engine_) return;
  SetAppPaused(*engine_, hidden);
#ifdef __EMSCRIPTEN__
  web_page::SuspendSound(hidden);
#endif
}

double SdlBackend::Now() {
  if (opt_.offscreen) return virtualNow_;
  return static_cast<double>(SDL_GetPerformanceCounter() - start_) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlBackend::SleepUntil(double deadline) {
  if (opt_.offscreen) {
    virtualNow_ = std::max(virtualNow_, deadline);
    return;
  }
  const double wait = deadline - Now();
  if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

AudioDevice* SdlBackend::audio() {
  JoinAudio();
  return audio_.get();
}

void SdlBackend::UpdateScreenSize() {
  int w = 0, h = 0;
  if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) {
    screenW_ = w;
    screenH_ = h;
  }
}

Vec2 SdlBackend::WindowToPixels(float x, float y) const {
  // Window coordinates are points; on a high-density display the drawable
  // has more pixels than the window has points.
  int ww = screenW_, wh = screenH_;
  if (window_) SDL_GetWindowSize(window_, &ww, &wh);
  const float sx = ww > 0 ? static_cast<float>(screenW_) / ww : 1, sy = wh > 0 ? static_cast<float>(screenH_) / wh : 1;
  return {x * sx, y * sy};
}

void SdlBackend::SetAppPaused(Engine& engine, bool paused) {
  if (paused == appPaused_) return;
  appPaused_ = paused;
  JoinAudio();
  if (audio_) {
    if (paused) audio_->SuspendAll();
    else audio_->ResumeAll();
  }
  engine.SetAppPaused(paused);
}

bool SdlBackend::Poll(Engine& engine) {
  if (endAfterShot_) return false;
  UpdateScreenSize();
  Input& in = engine.input;
#ifdef __EMSCRIPTEN__
  if (web_page::TakeBack()) in.backKey = true;
#endif
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        return false;
      case SDL_MOUSEBUTTONDOWN:
        // Touches arrive as finger events; SDL's mouse copies of them are dropped.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !touches_.empty()) break;
        mouseHeld_ = true;
        in.FingerDown(0, WindowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !touches_.empty()) break;
        in.FingerMove(0, WindowToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseHeld_) break;
        mouseHeld_ = false;
        in.FingerUp(0, WindowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_FINGERDOWN:
        // SDL's touch copies of the mouse are dropped.
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || mouseHeld_) break;
        if (std::find(touches_.begin(), touches_.end(), e.tfinger.fingerId) == touches_.end())
          touches_.push_back(e.tfinger.fingerId);
        in.FingerDown(e.tfinger.fingerId, {e.tfinger.x * screenW_, e.tfinger.y * screenH_});
        break;
      case SDL_FINGERMOTION:
        if (std::find(touches_.begin(), touches_.end(), e.tfinger.fingerId) == touches_.end()) break;
        in.FingerMove(e.tfinger.fingerId, {e.tfinger.x * screenW_, e.tfinger.y * screenH_});
        break;
      case SDL_FINGERUP: {
        auto it = std::find(touches_.begin(), touches_.end(), e.tfinger.fingerId);
        if (it == touches_.end()) break;
        touches_.erase(it);
        in.FingerUp(e.tfinger.fingerId, {e.tfinger.x * screenW_, e.tfinger.y * screenH_});
        break;
      }
      case SDL_KEYDOWN:
        if (e.key.repeat) break;
        switch (e.key.keysym.sym) {
          case SDLK_ESCAPE:
          case SDLK_AC_BACK:
            in.backKey = true;
            break;
          case SDLK_MENU:
          case SDLK_APPLICATION:
            in.menuKey = true;
            break;
          default:
            break;
        }
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
#ifndef __EMSCRIPTEN__
          // (In a page, the page's own hidden and shown say it: the canvas
          // loses focus to the address bar or a tap elsewhere while the
          // game is on screen.)
          case SDL_WINDOWEVENT_FOCUS_LOST: SetAppPaused(engine, true); break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: SetAppPaused(engine, false); break;
#endif
          case SDL_WINDOWEVENT_CLOSE: return false;
          case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateScreenSize(); break;
          default: break;
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND:
        SetAppPaused(engine, true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        SetAppPaused(engine, false);
        break;
      default:
        break;
    }
  }
  return true;
}

void SdlBackend::Render(Engine& engine) {
  Scene* scene = engine.scene();
  if (!scene || quitting_) return;
  const double began = Now();
  UpdateScreenSize();
  const bool newScene = artForScene_ != engine.scenesLoaded();
  sceneFrames_ = newScene ? 1 : sceneFrames_ + 1;
  if (artForScene_ != engine.scenesLoaded() || artForOverlay_ != engine.overlay()) {
    // A new scene or service screen: the art pages they can show, and no
    // others.
    UseArt(*scene, engine.overlay());
    artForScene_ = engine.scenesLoaded();
    artForOverlay_ = engine.overlay();
  }

  if (opt_.drawOnlyCaptures && opt_.offscreen && !CaptureDue(engine) && layoutRequests_.empty()) return;
  if (firstFrame_ == 0) StartupStep("first frame begins");
  if (opt_.offscreen && !atlas_.complete()) {
    // Off screen nobody waits for the first frame, and every frame is drawn
    // from whole pages, so that a run's pictures do not depend on how fast
    // the pages happened to decode.
    std::string ignored;  // a failed page has been logged
    atlas_.Finish(ignored);
  }
  if (!layoutRequests_.empty()) LayoutFrame(engine);
  DrawScene(engine);
  blendedPixels_ += drawer_->blendedPixels();
  opaquePixels_ += drawer_->opaquePixels();
  ++framesDrawn_;

  Capture(engine);
  if (window_) SDL_RenderPresent(renderer_);
  if (firstFrame_ == 0) {
    const double since = SecondsSinceProcessStart();
    firstFrame_ = since >= 0 ? since : Now();
    char line[128];
    std::snprintf(line, sizeof line, "first frame drawn %.3f s after the process started (%s renderer)", firstFrame_,
                  rendererName_.c_str());
    LogDebug(line);
    JoinAudio();
    // In a window the art becomes page textures over the next frames;
    // holding every decoded page meanwhile would double its memory.
    if (!opt_.offscreen) atlas_.LetPixelsGo();
  }
  // Between frames: more of the art becomes textures.
  const double drawn = Now();
  if (!atlas_.complete()) atlas_.Pump(kUploadPerFrame);
  const double ended = Now();
  if (const double ms = (ended - began) * 1000; ms > 50 && !opt_.offscreen) {
    char line[128];
    std::snprintf(line, sizeof line, "slow frame: frame %llu drawn in %.0f ms (art made textures in %.0f ms of it)",
                  static_cast<unsigned long long>(engine.time.frameCount), ms, (ended - drawn) * 1000);
    LogDebug(line);
  }
  // The frame as the player sees it: from the end of the one before, its
  // step, drawing and art. A scene's first frame counts from its own start:
  // the load before it happened behind the scene before's last picture.
  const double since = newScene || frameEnded_ == 0 ? began : frameEnded_;
  if (const double ms = (ended - since) * 1000; ms > 50 && !opt_.offscreen) {
    char line[192];
    std::snprintf(line, sizeof line, "long frame: frame %ld of %s: %.0f ms (drawn in %.0f ms, art made textures in %.0f ms)",
                  sceneFrames_, scene->name().c_str(), ms, (drawn - began) * 1000, (ended - drawn) * 1000);
    LogDebug(line);
  }
  frameEnded_ = ended;
}

void SdlBackend::LayoutFrame(Engine& engine) {
  DrawnLayout layout;
  Picture withText, withoutText;
  std::string err;
  drawer_->SetLayoutRecord(&layout);
  DrawScene(engine);
  drawer_->SetLayoutRecord(nullptr);
  bool ok = ReadPixels(renderer_, withText, err);
  drawer_->SetLabelsDrawn(false);
  DrawScene(engine);
  drawer_->SetLabelsDrawn(true);
  ok = ok && ReadPixels(renderer_, withoutText, err);
  if (!ok) {
    LogError(err);
    if (captureError_.empty()) captureError_ = err;
  }
  auto requests = std::move(layoutRequests_);
  layoutRequests_.clear();
  if (ok)
    for (auto& done : requests) done(layout, withText, withoutText);
}

void SdlBackend::RequestLayoutFrame(LayoutDone done) { layoutRequests_.push_back(std::move(done)); }

void SdlBackend::DrawScene(Engine& engine) {
  Scene* scene = engine.scene();
  // The cameras and canvases fit the reference view inside the screen and
  // draw on all of it.
  const Vec2 screen{static_cast<float>(screenW_), static_cast<float>(screenH_)};
  const SDL_Rect view{0, 0, screenW_, screenH_};
  const double now = engine.time.unscaledTime;
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  drawer_->ResetCounters();
  text_->NextFrame();
  CamerasByDepth(*scene, cameras_);
  // A wash over the whole frame dims what is drawn under it instead; not
  // where a screen effect processes the picture.
  const bool effect = std::any_of(cameras_.begin(), cameras_.end(), [](const Camera* c) { return c->ScreenEffect; });
  drawer_->BeginFrame(*scene, engine.overlay(), screen, !effect);
  // The first camera's background is the clear colour: one fill less.
  const bool clearIsBackground = !cameras_.empty() && !cameras_.front()->ScreenEffect;
  const Color clear = drawer_->Dimmed(clearIsBackground ? cameras_.front()->Background : Color{0, 0, 0, 1});
  SDL_SetRenderDrawColor(renderer_, Byte(clear.r), Byte(clear.g), Byte(clear.b), 255);
  SDL_RenderClear(renderer_);
  drawList_.Frame();
  drawList_.Clear({Byte(clear.r), Byte(clear.g), Byte(clear.b), 255});

  bool first = true;
  bool uiUnderEffect = false;  // the canvases under the effect went into its picture
  for (Camera* cam : cameras_) {
    const Color bg = drawer_->Dimmed(cam->Background);
    SDL_Texture* source = nullptr;
    if (cam->ScreenEffect) {
      std::string err;
      source = crt_.SourceFor(renderer_, screenW_, screenH_, err);
      if (!source && effectWarning_ != err) {
        effectWarning_ = err;
        LogWarn(err + "; drawing without the screen effect");
      }
    }
    if (source) {
      // The effect's pre-render step: the camera draws into the effect's
      // smaller target, which is then processed onto the screen. Its
      // picture is opaque.
      int sw = 0, sh = 0;
      SDL_QueryTexture(source, nullptr, nullptr, &sw, &sh);
      const Vec2 size{static_cast<float>(sw), static_cast<float>(sh)};
      SDL_SetRenderTarget(renderer_, source);
      SDL_RenderSetViewport(renderer_, nullptr);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderClear(renderer_);
      const SDL_Rect sview{0, 0, sw, sh};
      SDL_RenderSetClipRect(renderer_, &sview);
      SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
      SDL_RenderFillRect(renderer_, &sview);
      drawer_->DrawWorld(*scene, *cam, size, now);
      // The main camera's picture also takes the canvases drawn under its
      // effect, at the picture's size (their layout scales with it).
      if (first) {
        drawer_->DrawUi(*scene, size, SceneDrawer::UiPart::UnderEffect);
        uiUnderEffect = true;
      }
      SDL_SetRenderTarget(renderer_, nullptr);
      SDL_RenderSetViewport(renderer_, nullptr);
      crt_.Process(renderer_, source, SDL_Rect{0, 0, screenW_, screenH_}, view, now, engine.time.frameCount);
    } else {
      SDL_RenderSetClipRect(renderer_, &view);
      drawList_.Clip(&view);
      // The first camera clears its view; later ones only where their
      // background is not see-through.
      if ((first && !clearIsBackground) || (!first && bg.a > 0)) {
        SDL_SetRenderDrawBlendMode(renderer_, first ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), first ? 255 : Byte(bg.a));
        SDL_RenderFillRect(renderer_, &view);
        const SDL_FRect area{static_cast<float>(view.x), static_cast<float>(view.y), static_cast<float>(view.w),
                             static_cast<float>(view.h)};
        drawList_.Fill(area, {Byte(bg.r), Byte(bg.g), Byte(bg.b), first ? Uint8{255} : Byte(bg.a)});
      }
      drawer_->DrawWorld(*scene, *cam, screen, now);
    }
    first = false;
  }
  SDL_RenderSetClipRect(renderer_, &view);
  drawList_.Clip(&view);
  drawer_->DrawUi(*scene, screen, uiUnderEffect ? SceneDrawer::UiPart::OverEffect : SceneDrawer::UiPart::All);
  if (Scene* overlay = engine.overlay()) drawer_->DrawUi(*overlay, screen);  // a service's screen, over the game
  SDL_RenderSetClipRect(renderer_, nullptr);
  drawList_.Clip(nullptr);
}

bool SdlBackend::CaptureDue(const Engine& engine) const {
  const uint64_t frame = engine.time.frameCount;
  const bool shot = !opt_.screenshot.empty() && !shotDone_ && engine.time.unscaledTime >= opt_.screenshotAt - 1e-6;
  const bool record = !opt_.recordDir.empty() && (frame - 1) % static_cast<uint64_t>(opt_.recordEvery) == 0;
  return shot || record || !captureRequests_.empty();
}

void SdlBackend::Capture(Engine& engine) {
  const uint64_t frame = engine.time.frameCount;
  const bool shot = !opt_.screenshot.empty() && !shotDone_ && engine.time.unscaledTime >= opt_.screenshotAt - 1e-6;
  const bool record = !opt_.recordDir.empty() && (frame - 1) % static_cast<uint64_t>(opt_.recordEvery) == 0;
  if (!shot && !record && captureRequests_.empty()) return;
  std::string err;
  if (!ReadPixels(renderer_, lastCapture_, err)) {
    LogError(err);
    if (captureError_.empty()) captureError_ = err;
    if (shot) shotDone_ = true;
    captureRequests_.clear();
    return;
  }
  if (shot) {
    shotDone_ = true;
    if (SavePng(lastCapture_, opt_.screenshot, err)) {
      Trace("capture", "screenshot " + opt_.screenshot);
      LogInfo("screenshot written: " + opt_.screenshot);
    } else {
      LogError(err);
      if (captureError_.empty()) captureError_ = err;
    }
    if (opt_.quitAfterScreenshot) endAfterShot_ = true;
  }
  if (record) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06llu.png", static_cast<unsigned long long>(frame));
    const std::string file = (std::filesystem::path(opt_.recordDir) / name).string();
    if (!SavePng(lastCapture_, file, err)) {
      LogError(err);
      if (captureError_.empty()) captureError_ = err;
    }
  }
  auto requests = std::move(captureRequests_);
  captureRequests_.clear();
  for (auto& done : requests) done(lastCapture_);
}

void SdlBackend::RequestFrameCapture(std::function<void(const Picture&)> done) {
  captureRequests_.push_back(std::move(done));
}

bool SdlBackend::CaptureOk(std::string& error) const {
  if (!captureError_.empty()) {
    error = captureError_;
    return false;
  }
  if (!opt_.screenshot.empty() && !shotDone_) {
    char at[32];
    std::snprintf(at, sizeof at, "%g", opt_.screenshotAt);
    error = opt_.screenshot + ": not written, the run ended before " + at + " s";
    return false;
  }
  return true;
}

void SdlBackend::SetResolution(int w, int h, bool fullscreen) {
  if (!window_) return;
#ifdef __EMSCRIPTEN__
  // In a page the canvas is the screen, whatever size a scene asks for.
  LogDebug("resolution request " + std::to_string(w) + "x" + std::to_string(h) + (fullscreen ? " full screen" : "") +
           " left to the page's canvas");
  return;
#endif
  // On the desktop the command line decides: the game's request only sizes
  // a window nobody asked a size for, and never takes the whole screen.
  if (opt_.fullscreen || opt_.windowW > 0) {
    LogDebug("resolution request " + std::to_string(w) + "x" + std::to_string(h) +
             (fullscreen ? " full screen" : "") + " left to the command line's window");
    return;
  }
  if (w <= 0 || h <= 0) return;
  int fw, fh;
  FitWindow(fw, fh);
  const double s = std::min({1.0, static_cast<double>(fw) / w, static_cast<double>(fh) / h});
  SDL_SetWindowSize(window_, static_cast<int>(w * s), static_cast<int>(h * s));
  UpdateScreenSize();
}

void SdlBackend::OpenURL(const std::string& url) {
  if (!window_) {
    LogDebug("headless: not opening " + url);
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0) LogWarn("cannot open " + url + " (" + SDL_GetError() + ")");
}

void SdlBackend::Quit() {
  quitting_ = true;
  if (window_) SDL_HideWindow(window_);
  JoinAudio();
  if (audio_) audio_->SuspendAll();
}

}  // namespace vz
