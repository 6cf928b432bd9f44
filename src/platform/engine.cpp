#include "platform/engine.h"

#include "platform/backend.h"
#include "platform/log.h"
#include "platform/systems.h"
#include "platform/trace.h"

namespace vz {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine() {
  RegisterPlatformTypes();
  g_current = this;
}

Engine::~Engine() {
  // The backend may already be gone; the last scene's components must not
  // reach it while they are destroyed.
  backend = nullptr;
  scene_.reset();
  if (g_current == this) g_current = nullptr;
}

Engine* Engine::Current() { return g_current; }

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
  Trace("scene", name);
  if (onSceneLoaded) onSceneLoaded(name);
  scene_->Awaken();
  return true;
}

void Engine::ApplyPendingScene() {
  if (pendingScene_.empty()) return;
  std::string name = std::move(pendingScene_);
  pendingScene_.clear();
  std::string err;
  if (!LoadSceneNow(name, &err)) quit_ = true;  // a broken scene is a content error: stop
}

void Engine::Step(double unscaledDt) {
  firstFrame_ = false;
  time.frameCount++;
  time.unscaledDeltaTime = static_cast<float>(unscaledDt);
  time.unscaledTime += unscaledDt;
  const float dt = static_cast<float>(unscaledDt * time.timeScale);
  time.deltaTime = dt;
  time.time += dt;
  if (!scene_) return;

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
  if (backend) backend->Render(*this);
  if (onRender) onRender();
  scene_->RunSequences(true, dt, time.frameCount);
  ApplyPendingScene();
}

void Engine::SetAppPaused(bool paused) {
  Trace("app", paused ? "pause" : "resume");
  if (scene_) scene_->DeliverAppPause(paused);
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
  if (backend) backend->OpenURL(url);
}

void Engine::Quit() {
  Trace("service", "quit");
  quit_ = true;
  if (backend) backend->Quit();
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
