#pragma once
// The engine: the frame loop, game time and its scale, the master volume,
// the loaded scene, input, the seeded random generator, the preferences
// store and the platform requests that go through the backend.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/services.h"

namespace vz {

class PrefsStore;
class Backend;

struct TimeState {
  double time = 0;               // game time since the run started
  double unscaledTime = 0;       // real (or virtual) time since the run started
  float deltaTime = 0;           // this frame's game time (physics step time inside a physics step)
  float unscaledDeltaTime = 0;
  float timeScale = 1;           // global; survives scene changes; 0 stops game time
  float fixedDeltaTime = 0.02f;  // physics step, in game time
  uint64_t frameCount = 0;
  int targetFrameRate = 30;
};

// Language numbers as the game compares them.
constexpr int kLanguageKorean = 23;
constexpr int kLanguageJapanese = 22;
constexpr int kLanguageEnglish = 10;

// Builds a scene's objects from its file. Set by the scene loader; tests may
// install their own.
using SceneBuilder = std::function<bool(Scene&, std::string& error)>;

class Engine {
 public:
  Engine();
  ~Engine();

  TimeState time;
  float masterVolume = 1;
  Input input;
  Random random;
  int systemLanguage = kLanguageEnglish;
  PrefsStore* prefs = nullptr;
  Backend* backend = nullptr;
  // The platform services (adverts, games service, sharing, ...); what has
  // been posted to them runs at the start of each frame.
  Services services;
  struct ResolutionRequest {
    int w = 0, h = 0;
    bool fullscreen = false;
  };
  std::optional<ResolutionRequest> pendingResolution;  // asked for before there was a backend

  Scene* scene() const { return scene_.get(); }
  // Replaces the scene at the end of the current frame (or now, before the
  // first frame). The scene is built by the installed scene builder.
  void LoadScene(std::string name);
  // Loads at once; false with the builder's error when the scene is broken.
  bool LoadSceneNow(const std::string& name, std::string* error = nullptr);
  // Loads a scene built by `build` instead of from a file (tests, tools).
  bool LoadSceneWith(const std::string& name, const SceneBuilder& build, std::string* error = nullptr);
  void SetSceneBuilder(std::function<bool(Scene&, const std::string& name, std::string& error)> b);
  const std::string& pendingScene() const { return pendingScene_; }
  // How many scenes have been loaded so far: a change tells a new scene.
  uint64_t scenesLoaded() const { return scenesLoaded_; }

  // Runs one frame of `unscaledDt` seconds.
  void Step(double unscaledDt);
  // The app went to the background (true) or came back (false). While a
  // modal overlay is open the scene already counts as in the background, so
  // it hears nothing until both the overlay has closed and the app is back.
  // A modal overlay stands still while the app is away, as a phone's
  // full-screen activity does: an advert's countdown waits for the player.
  void SetAppPaused(bool paused);
  bool appPaused() const { return appPaused_; }
  // True while the scene is being told it is back from a modal overlay
  // during which the app went to the background: the player was away, not
  // just watching (a stage then greets him with its exit pop-up).
  bool backFromAway() const { return backFromAway_; }

  // Overlays: a second, small scene (built by the scene builder from
  // content/scenes/NAME.scene.json) drawn over the game's scene, for what
  // the platform's services show: an advert, the games service's screens, a
  // notice. It is interface only: no physics. It runs on unscaled time, so
  // it plays on while the game's time scale is 0 under a pause pop-up.
  //
  // A modal overlay stands for a full-screen activity of a phone's service:
  // while it is open the game's scene does not step at all (no physics,
  // updates, sequences or animators, and game time stands still), gets no
  // input, and is told the app went to the background when the overlay
  // opens and came back when it closes. A non-modal overlay (a notice)
  // steps beside the scene and takes no input.
  //
  // Scene changes keep an open overlay. Opening one while another is open
  // closes the other at once. `closed` runs once, after the overlay has
  // closed and the scene has been told it is back. The builder's error
  // leaves nothing open and returns false.
  bool OpenOverlay(const std::string& name, bool modal, std::function<void()> closed = {});
  bool OpenOverlayWith(const std::string& name, bool modal, const SceneBuilder& build, std::function<void()> closed = {});
  // Closes the open overlay at the end of the current frame, as a scene
  // change does.
  void CloseOverlay();
  Scene* overlay() const { return overlay_ ? overlay_->scene.get() : nullptr; }
  bool overlayModal() const { return overlay_ && overlay_->modal; }
  // Where the player's presses go: the modal overlay while one is open,
  // else the scene.
  Scene* inputScene() const { return overlayModal() ? overlay() : scene(); }

  // Platform requests.
  void SetTargetFrameRate(int fps) { time.targetFrameRate = fps; }
  void SetResolution(int w, int h, bool fullscreen);
  // Gives the engine its backend. A screen-size request made before there
  // was one (a first scene built while the window opened) goes to it now.
  void AttachBackend(Backend* b);
  void SetNeverSleep(bool on);
  void OpenURL(const std::string& url);
  void Quit();
  bool quitRequested() const { return quit_; }
  // The scene a scene change asked for and could not load (the run stopped
  // there); empty while every change has loaded.
  const std::string& failedScene() const { return failedScene_; }
  void CollectGarbage();
  void ReleaseUnusedAssets();

  // Called after each frame has been drawn, before end-of-frame sequences.
  std::function<void()> onRender;
  // Called after each scene load (the runner traces it).
  std::function<void(const std::string&)> onSceneLoaded;

 private:
  void ApplyPendingScene();
  struct OpenOverlayState {
    std::unique_ptr<Scene> scene;
    bool modal = false;
    bool closing = false;
    std::function<void()> closed;
  };
  void StepOverlay(Scene& overlay, float unscaledDt, bool modal);
  void ApplyOverlayClose();
  // Takes the overlay off; `keepScene` keeps its objects alive to the end
  // of the frame (it may be the one running). Returns its `closed`, for the
  // caller to run once things are in place.
  std::function<void()> EndOverlay(bool resumeScene, bool keepScene);
  void TellScenePaused(bool paused);
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<Scene> dying_;
  std::string pendingScene_;
  std::function<bool(Scene&, const std::string&, std::string&)> builder_;
  double physicsAccumulator_ = 0;
  bool quit_ = false;
  std::string failedScene_;
  bool firstFrame_ = true;
  uint64_t scenesLoaded_ = 0;
  std::unique_ptr<OpenOverlayState> overlay_;
  std::vector<std::unique_ptr<Scene>> retired_;  // closed overlays still running this frame
  bool appPaused_ = false;    // the platform's word
  bool awayUnderOverlay_ = false;  // the app went away while the modal overlay was open
  bool backFromAway_ = false;
  bool scenePaused_ = false;  // what the scene was last told
};

}  // namespace vz
