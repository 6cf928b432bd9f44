#pragma once
// What the engine needs from the machine it runs on. Two backends implement
// it, side by side: the headless one (virtual clock, no window, no sound) in
// platform/headless/ and the SDL one in platform/sdl/; the engine knows
// neither. The platform's other services (links, quitting, adverts, ...)
// are the table of platform/services.h.
#include <string>

namespace vz {

class Engine;
class GameObject;

// The edges of the screen that a phone's notch, rounded corners or system
// bars may cover, in window pixels from each side. The HUD keeps out of
// them; the world is drawn under them all the same.
struct SafeArea {
  int left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const SafeArea&, const SafeArea&) = default;
};

// Sound output as audio sources drive it. Source ids are stable per source.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual void Play(int source, const std::string& clip, float volume, bool loop) = 0;
  virtual void Pause(int source) = 0;
  virtual void Resume(int source) = 0;
  virtual void Stop(int source) = 0;
  virtual void SetVolume(int source, float volume) = 0;
  virtual bool IsPlaying(int source) = 0;
  virtual void SetMasterVolume(float volume) = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Monotonic seconds.
  virtual double Now() = 0;
  // Waits until `deadline` (seconds on Now()); never spins.
  virtual void SleepUntil(double deadline) = 0;
  // Collects window, pointer and key events into engine.input; app pause and
  // resume go to engine.SetAppPaused. False when the window was closed.
  virtual bool Poll(Engine& engine) = 0;
  // Draws the scene.
  virtual void Render(Engine& engine) = 0;
  virtual AudioDevice* audio() { return nullptr; }
  virtual void SetResolution(int /*w*/, int /*h*/, bool /*fullscreen*/) {}
  // Window size in pixels (the headless backend reports 1920 x 1080
  // unless told another size).
  virtual int ScreenWidth() const { return 1920; }
  virtual int ScreenHeight() const { return 1080; }
  virtual SafeArea SafeInsets() const { return {}; }
  // The scene's art is still on its way (a browser page fetches it as the
  // scene asks for it): the frame loop holds the game's clock meanwhile.
  virtual bool Waiting() const { return false; }
  // What `root` and its children can show will be shown soon (an effect the
  // game can see coming): art not loaded yet starts loading now, so that
  // its first frames are drawn. Nothing for a backend that draws nothing.
  virtual void PrepareArt(const GameObject& /*root*/) {}
};

}  // namespace vz
