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
  static Engine* Current();

  TimeState time;
  float masterVolume = 1;
  Input input;
  Random random;
  int systemLanguage = kLanguageEnglish;
  PrefsStore* prefs = nullptr;
  Backend* backend = nullptr;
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
  // The app went to the background (true) or came back (false).
  void SetAppPaused(bool paused);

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
  void CollectGarbage();
  void ReleaseUnusedAssets();

  // Called after each frame has been drawn, before end-of-frame sequences.
  std::function<void()> onRender;
  // Called after each scene load (the runner traces it).
  std::function<void(const std::string&)> onSceneLoaded;

 private:
  void ApplyPendingScene();
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<Scene> dying_;
  std::string pendingScene_;
  std::function<bool(Scene&, const std::string&, std::string&)> builder_;
  double physicsAccumulator_ = 0;
  bool quit_ = false;
  bool firstFrame_ = true;
  uint64_t scenesLoaded_ = 0;
};

}  // namespace vz
