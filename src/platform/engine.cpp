#include "platform/engine.h"

#include "platform/backend.h"
#include "platform/log.h"
#include "platform/prefs_store.h"
#include "platform/systems.h"
#include "platform/trace.h"

namespace vz {

Engine::Engine() { RegisterPlatformTypes(); }

Engine::~Engine() {
  // The backend may already be gone; the last scene's components must not
  // reach it while they are destroyed.
  backend = nullptr;
  overlay_.reset();
  retired_.clear();
  scene_.reset();
}

void Engine::SetSceneBuilder(std::function<bool(Scene&, const std::string&, std::string&)> b) { builder_ = std::move(b); }

void Engine::LoadScene(std::string name) {
  if (firstFrame_ && !scene_) {
    LoadSceneNow(name);
    return;
  }
  pendingScene_ = std::move(name);
}

bool Engine::LoadSceneNow(const std::string& name, std::string* error) {
  if (!builder_) {
    if (error) *error = "no scene builder installed";
    return false;
  }
  return LoadSceneWith(name, [this, &name](Scene& s, std::string& err) { return builder_(s, name, err); }, error);
}

bool Engine::LoadSceneWith(const std::string& name, const SceneBuilder& build, std::string* error) {
  auto next = std::make_unique<Scene>(*this, name);
  std::string err;
  if (!build(*next, err)) {
    if (error) *error = err;
    LogError("scene \"" + name + "\" could not be loaded: " + err);
    return false;
  }
  // The old scene goes first: its sequences end and its single instances
  // are no longer reachable.
  scene_.reset();
  scene_ = std::move(next);
  ++scenesLoaded_;
  physicsAccumulator_ = 0;
  // A scene load is a long frame anyway; the save's log is synced in it.
  if (prefs) prefs->Checkpoint();
  Trace("scene", name);
  if (onSceneLoaded) onSceneLoaded(name);
  scene_->Awaken();
  // A scene that arrives under a modal overlay starts in the background too,
  // so that the overlay's closing brings it back like the scene before.
  if (overlayModal()) TellScenePaused(true);
  return true;
}

void Engine::ApplyPendingScene() {
  if (pendingScene_.empty()) return;
  std::string name = std::move(pendingScene_);
  pendingScene_.clear();
  std::string err;
  if (!LoadSceneNow(name, &err)) {  // a broken or missing scene is a content error: stop
    quit_ = true;
    failedScene_ = name;
  }
}

void Engine::Step(double unscaledDt) {
  firstFrame_ = false;
  time.frameCount++;
  time.unscaledDeltaTime = static_cast<float>(unscaledDt);
  time.unscaledTime += unscaledDt;
  float dt = overlayModal() ? 0.0f : static_cast<float>(unscaledDt * time.timeScale);
  time.deltaTime = dt;
  time.time += dt;
  // Results of the platform services arrive here, before anything of the
  // scene runs in this frame.
  services.Drain();
  // A result may have opened a modal overlay (an advert shown from a
  // service's answer): from then on the scene stands still.
  const bool sceneSteps = scene_ && !overlayModal();
  if (overlayModal() && dt != 0) {
    time.time -= dt;
    dt = 0;
    time.deltaTime = 0;
  }

  if (sceneSteps) {
    // Physics runs in fixed steps of game time; a long stall is not caught up
    // with more than a few steps.
    physicsAccumulator_ += dt;
    int steps = 0;
    while (physicsAccumulator_ >= time.fixedDeltaTime - 1e-7 && steps < 8) {
      time.deltaTime = time.fixedDeltaTime;
      scene_->RunPhysicsStep();
      PhysicsStep(*scene_, time.fixedDeltaTime);
      physicsAccumulator_ -= time.fixedDeltaTime;
      ++steps;
    }
    if (steps == 8) physicsAccumulator_ = 0;
    time.deltaTime = dt;

    scene_->RunUpdate();
    scene_->RunSequences(false, dt, time.frameCount);
    AnimateStep(*scene_, dt);
    scene_->RunLateUpdate();
  }
  // The overlay as it is now: one opened by the scene in this frame plays
  // its first frame at once.
  Scene* const shown = overlay();
  const bool shownModal = overlayModal();
  // A modal overlay is the app's own screen: while the app is away it
  // stands still (it is still drawn, as a phone keeps its last picture).
  const bool overlaySteps = shown && !(shownModal && appPaused_);
  if (overlaySteps) StepOverlay(*shown, static_cast<float>(unscaledDt), shownModal);
  if (scene_) {
    if (backend) backend->Render(*this);
    if (onRender) onRender();
  }
  if (sceneSteps && scene_) scene_->RunSequences(true, dt, time.frameCount);
  if (overlaySteps && overlay() == shown) shown->RunSequences(true, unscaledDt, time.frameCount);
  ApplyOverlayClose();
  retired_.clear();
  ApplyPendingScene();
}

void Engine::StepOverlay(Scene& ov, float unscaledDt, bool modal) {
  // Everything of the overlay sees the unscaled frame time as its frame time.
  const float sceneDt = time.deltaTime;
  time.deltaTime = unscaledDt;
  // A notice takes no input: the scene beside it has the pointer.
  Input held;
  if (!modal) {
    held = input;
    input = Input{};
  }
  ov.RunUpdate();
  ov.RunSequences(false, unscaledDt, time.frameCount);
  AnimateStep(ov, unscaledDt);
  ov.RunLateUpdate();
  if (!modal) input = held;
  time.deltaTime = sceneDt;
}

bool Engine::OpenOverlay(const std::string& name, bool modal, std::function<void()> closed) {
  if (!builder_) {
    LogError("overlay \"" + name + "\" could not be opened: no scene builder installed");
    return false;
  }
  return OpenOverlayWith(
      name, modal, [this, &name](Scene& s, std::string& err) { return builder_(s, name, err); }, std::move(closed));
}

bool Engine::OpenOverlayWith(const std::string& name, bool modal, const SceneBuilder& build, std::function<void()> closed) {
  auto next = std::make_unique<Scene>(*this, name);
  std::string err;
  if (!build(*next, err)) {
    LogError("overlay \"" + name + "\" could not be opened: " + err);
    return false;
  }
  // The one open before gives way at once; it may be the one running now,
  // so its objects live to the end of the frame.
  std::function<void()> gaveWay;
  if (overlay_) gaveWay = EndOverlay(!modal, true);
  overlay_ = std::make_unique<OpenOverlayState>();
  overlay_->scene = std::move(next);
  overlay_->modal = modal;
  overlay_->closed = std::move(closed);
  Trace("overlay", name);
  if (modal && !scenePaused_) TellScenePaused(true);
  overlay_->scene->Awaken();
  // Told last: what it does next meets the new overlay in place.
  if (gaveWay) gaveWay();
  return true;
}

void Engine::CloseOverlay() {
  if (overlay_) overlay_->closing = true;
}

void Engine::ApplyOverlayClose() {
  if (!overlay_ || !overlay_->closing) return;
  if (auto closed = EndOverlay(true, false)) closed();
}

std::function<void()> Engine::EndOverlay(bool resumeScene, bool keepScene) {
  std::unique_ptr<OpenOverlayState> ending = std::move(overlay_);
  Trace("overlay-closed", ending->scene->name());
  if (keepScene) retired_.push_back(std::move(ending->scene));
  else ending->scene.reset();
  if (ending->modal && resumeScene && scenePaused_ && !appPaused_) TellScenePaused(false);
  return std::move(ending->closed);
}

void Engine::SetAppPaused(bool paused) {
  appPaused_ = paused;
  if (overlayModal()) {
    if (paused) awayUnderOverlay_ = true;
    // The scene is in the background already; it hears of the app once the
    // overlay has closed.
    LogDebug(paused ? "app paused under a modal overlay" : "app resumed under a modal overlay");
    return;
  }
  TellScenePaused(paused);
}

void Engine::TellScenePaused(bool paused) {
  scenePaused_ = paused;
  // Back from a modal overlay the app left meanwhile: say so while the
  // scene hears of it.
  backFromAway_ = !paused && awayUnderOverlay_;
  if (!paused) awayUnderOverlay_ = false;
  Trace("app", paused ? "pause" : "resume");
  if (scene_) scene_->DeliverAppPause(paused);
  backFromAway_ = false;
  // A paused app may be stopped without another word.
  if (paused && prefs) prefs->Checkpoint();
}

void Engine::SetResolution(int w, int h, bool fullscreen) {
  if (backend) backend->SetResolution(w, h, fullscreen);
  else pendingResolution = ResolutionRequest{w, h, fullscreen};
}

void Engine::AttachBackend(Backend* b) {
  backend = b;
  if (backend && pendingResolution) backend->SetResolution(pendingResolution->w, pendingResolution->h, pendingResolution->fullscreen);
  pendingResolution.reset();
}

void Engine::SetNeverSleep(bool on) { LogDebug(on ? "never sleep: on" : "never sleep: off"); }

void Engine::OpenURL(const std::string& url) {
  Trace("service", "open-url " + url);
  services.openUrl->Open(url);
}

void Engine::Quit() {
  Trace("service", "quit");
  quit_ = true;
  services.quit->Quit();
}

void Engine::CollectGarbage() {
  Trace("service", "collect-garbage");
  LogDebug("garbage collection requested (nothing to collect: memory is freed as it is released)");
}

void Engine::ReleaseUnusedAssets() {
  Trace("service", "release-unused-assets");
  LogDebug("release of unused assets requested");
}

}  // namespace vz
