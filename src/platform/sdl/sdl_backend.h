#pragma once
// The SDL2 backend: a window (or, headless, an off-screen software target)
// that shows the scene on its whole area, the pointer and keys from mouse,
// touch and keyboard, sound through SDL2_mixer, screenshots and frame
// recording, and the old-television screen effect.
//
// Pointer positions go to the engine in raw window pixels, origin top-left,
// as the game's swipe threshold expects; the mapping of platform/render.h
// turns them into world or canvas units.
#include <SDL.h>

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend.h"
#include "platform/threads.h"
#include "platform/sdl/atlas_pages.h"
#include "platform/sdl/capture.h"
#include "platform/sdl/crt_effect.h"
#include "platform/sdl/draw_list.h"
#include "platform/sdl/font.h"
#include "platform/sdl/scene_draw.h"

namespace vz {

class Camera;
class Scene;
class MixerAudioDevice;

struct SdlOptions {
  int windowW = 0, windowH = 0;  // --windowed; 0: fit the desktop
  bool fullscreen = false;
  // --headless with capture: no window and no sound, a software renderer
  // into an off-screen target of offscreenW x offscreenH.
  bool offscreen = false;
  int offscreenW = 1920, offscreenH = 1080;
  SafeArea safeArea;  // --safe-area: what the HUD keeps clear of
  std::string screenshot;  // written after the first frame drawn at or after screenshotAt
  double screenshotAt = 0;
  // Poll reports the end of the run once the screenshot is written (a
  // headless run that asked for nothing but the picture).
  bool quitAfterScreenshot = false;
  std::string recordDir;  // every recordEvery-th frame as frame_NNNNNN.png
  int recordEvery = 1;
  bool sound = true;       // open a sound device (never when offscreen)
  std::string artDir;      // default: the build's art folder
  // The sprites the first scene can show (platform/scene_sprites.h), being
  // found beside the backend's start: their pages decode as soon as they
  // are known, while the window opens (waited for once the renderer is
  // made). Unset: known at the first frame.
  std::shared_future<std::vector<std::string>> firstSceneSprites;
  std::string soundDir;    // default: the build's sound folder
  // Off screen: frames are drawn only when one is to be read back (a
  // screenshot, a recorded frame, a capture or layout request); the others
  // only step the game. For runs that want one picture of a later moment.
  bool drawOnlyCaptures = false;
};

class SdlBackend : public Backend {
 public:
  ~SdlBackend() override;

  double Now() override;
  void SleepUntil(double deadline) override;
  bool Poll(Engine& engine) override;
  void Render(Engine& engine) override;
  AudioDevice* audio() override;
  void SetResolution(int w, int h, bool fullscreen) override;
  // The platform's link opener and quitting (platform/services.h, wired
  // by SdlServices).
  void OpenURL(const std::string& url);
  void Quit();
  int ScreenWidth() const override { return screenW_; }
  int ScreenHeight() const override { return screenH_; }
  SafeArea SafeInsets() const override;
  bool Waiting() const override;
  // The browser page around the game was hidden or shown (web builds).
  void PageHidden(bool hidden);
  void PrepareArt(const GameObject& root) override;

  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Window* window() const { return window_; }
  const std::string& rendererName() const { return rendererName_; }
  bool softwareRenderer() const { return software_; }

  // The look of the screen effect, for every camera that has it on.
  CrtEffect& screenEffect() { return crt_; }
  AtlasPages& atlas() { return atlas_; }
  FontSet& fonts() { return fonts_; }
  SceneDrawer& drawer() { return *drawer_; }

  // Runs `done` with the pixels of the next frame, read back right after it
  // has been drawn and before it is shown.
  void RequestFrameCapture(std::function<void(const Picture&)> done);
  // Runs `done` with the next frame as drawn, what it drew of its
  // canvases, and the same frame drawn again without its labels' text.
  using LayoutDone = std::function<void(const DrawnLayout&, const Picture& withText, const Picture& withoutText)>;
  void RequestLayoutFrame(LayoutDone done);
  // The last frame that was read back (by a request, a screenshot or the
  // recorder); empty before the first.
  const Picture& lastCapture() const { return lastCapture_; }

  // False with `error` set when a screenshot or a recorded frame could not
  // be written, or the run ended before the screenshot's time.
  bool CaptureOk(std::string& error) const;
  // Seconds from the start of the process to the end of the first drawn
  // frame (0 before it).
  double firstFrameSeconds() const { return firstFrame_; }

 private:
  friend std::unique_ptr<Backend> CreateSdlBackend(const SdlOptions& o, Engine& engine, std::string& error);
  SdlBackend() = default;
  bool Init(const SdlOptions& o, Engine& engine, std::string& error);
  void UpdateScreenSize();
  Vec2 WindowToPixels(float x, float y) const;
  void SetAppPaused(Engine& engine, bool paused);
  void Capture(Engine& engine);
  void WarmUp();
  // The world and the canvases of the frame, onto the screen.
  void DrawScene(Engine& engine);
  // Whether this frame is to be read back (Capture would read it).
  bool CaptureDue(const Engine& engine) const;
  void LayoutFrame(Engine& engine);
  // Starts the first scene's art once its sprites are known; with `wait`,
  // waits for them.
  void UseFirstSceneArt(bool wait);
  // The art of `scene` (and of the service screen over it): the pages of
  // what it shows now decode at once, the rest wait to be shown, except
  // off screen, where every frame is drawn from whole pages.
  void UseArt(const Scene& scene, const Scene* overlay);
  // Waits for the sound device's opening (it runs beside the window's).
  void JoinAudio();

  SdlOptions opt_;
  Engine* engine_ = nullptr;  // whose first scene UseFirstSceneArt() reads
  SDL_Window* window_ = nullptr;
  SDL_Surface* offscreen_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::string rendererName_;
  bool software_ = false;
  AtlasPages atlas_;
  FontSet fonts_;
  std::unique_ptr<TextCache> text_;
  std::unique_ptr<SceneDrawer> drawer_;
  DrawListWriter drawList_;  // written when VZ_DRAW_LIST is set (bench/play_ratio.sh)
  CrtEffect crt_;
  std::unique_ptr<MixerAudioDevice> audio_;
  Beside audioThread_;
  std::string audioWhy_;
  std::vector<Camera*> cameras_;

  int screenW_ = 1920, screenH_ = 1080;
  Uint64 start_ = 0;
  double virtualNow_ = 0;
  bool quitting_ = false;
  bool appPaused_ = false;
  // The mouse is finger 0 and touch fingers keep SDL's ids, which may start
  // at 0 too; so one device points at a time: the mouse waits while a
  // finger is down, and fingers wait while the mouse button is held.
  bool mouseHeld_ = false;
  std::vector<SDL_FingerID> touches_;  // the touch fingers down now

  bool shotDone_ = false;
  bool endAfterShot_ = false;
  std::string captureError_;
  std::vector<std::function<void(const Picture&)>> captureRequests_;
  std::vector<LayoutDone> layoutRequests_;
  Picture lastCapture_;
  double firstFrame_ = 0;
  std::string effectWarning_;
  uint64_t artForScene_ = 0;              // the engine's scenesLoaded() the pages in use are for
  const Scene* artForOverlay_ = nullptr;  // and the service screen they are for
  // Over every frame drawn: screen pixels blended and copied, and frames.
  double blendedPixels_ = 0, opaquePixels_ = 0;
  long framesDrawn_ = 0;  // the engine's scenesLoaded() the pages in use are for
  // For --verbose's long frames: when the last frame ended, and the frames
  // of the scene shown so far.
  double frameEnded_ = 0;
  long sceneFrames_ = 0;
};

// The backend for a run; nullptr with `error` set when there is no display,
// no font or no art.
std::unique_ptr<Backend> CreateSdlBackend(const SdlOptions& o, Engine& engine, std::string& error);

}  // namespace vz
