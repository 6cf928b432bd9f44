#pragma once
// The sound device on SDL2_mixer. Clips are the build's rendered sounds
// (VZ_AUDIO_DIR/<name><VZ_AUDIO_EXT>), decoded on first use and kept. Each
// audio source id plays on a mixer channel of its own while it sounds;
// channels are handed out as sources start and grow when all are busy.
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend.h"

namespace vz {

class MixerAudioDevice : public AudioDevice {
 public:
  // Opens the default output. nullptr with `why` set when there is none (no
  // sound card, no audio server): the game then runs silent.
  // The sound library's own complaints (ALSA's, with no card) never reach
  // the terminal: they are kept for DriverLines, and `why` is the one line.
  static std::unique_ptr<MixerAudioDevice> Open(std::string soundDir, std::string extension, std::string& why);
  // What the sound library said since the last call, oldest first (at most
  // a few dozen lines): for the debug log, on the caller's thread.
  static std::vector<std::string> DriverLines();
  ~MixerAudioDevice() override;

  void Play(int source, const std::string& clip, float volume, bool loop) override;
  void Pause(int source) override;
  void Resume(int source) override;
  void Stop(int source) override;
  void SetVolume(int source, float volume) override;
  bool IsPlaying(int source) override;
  void SetMasterVolume(float volume) override;

  // The app went to the background: everything that sounds holds, and
  // carries on when it comes back. Channels the game paused stay paused.
  void SuspendAll();
  void ResumeAll();

  // The decoded clip, loading it on first use; nullptr (logged once) when
  // its file is missing or broken. In a browser page a clip's file is
  // fetched on its first use: nullptr until it has arrived.
  Mix_Chunk* Clip(const std::string& name);

 private:
  MixerAudioDevice(std::string dir, std::string ext);
#ifdef __EMSCRIPTEN__
  // A play asked for while its clip is on its way: it starts when the
  // clip arrives if it is music (a loop), or a sound that is still timely.
  struct Waiting {
    std::string clip;
    float volume;
    bool loop;
    Uint64 askedAt;
  };
  std::map<int, Waiting> waiting_;          // source id -> its play
  std::unordered_map<std::string, bool> fetching_;
  void Fetch(const std::string& name, const std::string& file);
  void Arrived(const std::string& name, bool ok);
#endif
  // The channel `source` sounds on, or -1.
  int ChannelOf(int source) const;
  int FreeChannel();
  void ApplyVolume(int channel);

  std::string dir_, ext_;
  std::unordered_map<std::string, Mix_Chunk*> clips_;
  std::map<int, int> sourceChannel_;  // source id -> channel
  std::vector<int> channelSource_;    // channel -> source id, or -1
  std::vector<float> channelVolume_;
  std::vector<int> suspended_;
  float master_ = 1;
};

}  // namespace vz
