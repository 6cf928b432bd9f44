#pragma once
// A backend with no window and no sound: a screen of the size a test gives,
// its safe area, and an audio device that writes down what it was told.
#include <set>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/backend.h"

namespace vz::test {

class FakeAudio : public AudioDevice {
 public:
  std::vector<std::string> calls;  // what the device was told, in order
  std::set<int> playing;
  void Play(int s, const std::string& clip, float volume, bool loop) override {
    calls.push_back("play " + std::to_string(s) + " " + clip + " " + std::to_string(volume).substr(0, 4) + (loop ? " loop" : ""));
    playing.insert(s);
  }
  void Pause(int s) override { calls.push_back("pause " + std::to_string(s)); }
  void Resume(int s) override { calls.push_back("resume " + std::to_string(s)); }
  void Stop(int s) override {
    calls.push_back("stop " + std::to_string(s));
    playing.erase(s);
  }
  void SetVolume(int s, float v) override { calls.push_back("volume " + std::to_string(s) + " " + std::to_string(v).substr(0, 4)); }
  bool IsPlaying(int s) override { return playing.count(s) != 0; }
  void SetMasterVolume(float v) override { calls.push_back("master " + std::to_string(v).substr(0, 4)); }
};

class FakeBackend : public Backend {
 public:
  int w = 1920, h = 1080;
  FakeAudio sound;
  double Now() override { return 0; }
  void SleepUntil(double) override {}
  bool Poll(Engine&) override { return true; }
  void Render(Engine&) override {}
  AudioDevice* audio() override { return &sound; }
  int ScreenWidth() const override { return w; }
  int ScreenHeight() const override { return h; }
  SafeArea SafeInsets() const override { return safe; }
  SafeArea safe;
};

}  // namespace vz::test
