#pragma once
// Audio sources. A source keeps its own playing state, so the game behaves
// the same headless; when the backend has a sound device the source drives
// it under its own ids. Hiding the source's object stops it.
//
// Each source owns kVoices consecutive device ids: the first plays its
// clip, the others take one-shots in turn, so a one-shot never cuts the
// clip and a quick second one-shot does not cut the first.
//
// The engine's master volume goes to the device whenever it changes.
//
// Headless there are no clip lengths, so a clip that does not loop counts
// as playing until it is stopped; with a device the device says when it ended.
#include "platform/object.h"

namespace vz {

class AudioDevice;

class AudioSource : public Component {
  VZ_COMPONENT(AudioSource)
 public:
  static constexpr int kVoices = 4;

  ClipRef Clip;
  float Volume = 1;
  bool Loop = false;
  bool PlayOnShow = false;

  static void Describe(TypeBuilder<AudioSource>& t) {
    t.Field("Clip", &AudioSource::Clip)
        .Field("Volume", &AudioSource::Volume)
        .Field("Loop", &AudioSource::Loop)
        .Field("PlayOnShow", &AudioSource::PlayOnShow);
    t.Op("Play", &AudioSource::Play).Op("Pause", &AudioSource::Pause).Op("UnPause", &AudioSource::UnPause).Op("Stop", &AudioSource::Stop);
  }

  AudioSource();
  ~AudioSource() override;

  // Plays Clip from its start (nothing without a clip, or while the source
  // is hidden or disabled).
  void Play();
  void Pause();
  void UnPause();
  // Stops the clip and any one-shots.
  void Stop();
  // Plays `clip` once beside the source's own clip, at Volume * volumeScale.
  void PlayOneShot(const ClipRef& clip, float volumeScale = 1);
  // The source's own clip is playing and not paused.
  bool IsPlaying() const;
  bool IsPaused() const { return playing_ && paused_; }
  const ClipRef& playingClip() const { return playingClip_; }
  // The clip that the last one-shot played (headless checks).
  const ClipRef& lastOneShot() const { return lastOneShot_; }
  int sourceId() const { return id_; }

  void OnShow() override;
  void OnHide() override { Stop(); }
  void OnUpdate() override;

 private:
  AudioDevice* device();
  void SyncMasterVolume(AudioDevice& d);
  bool CanSound(const char* what) const;
  Engine* engine_ = nullptr;  // kept for the destructor: the scene may be half gone by then
  int id_;
  int nextVoice_ = 0;
  bool playing_ = false;
  bool paused_ = false;
  ClipRef playingClip_;
  ClipRef lastOneShot_;
  float sentVolume_ = 1;
  float sentMaster_ = -1;  // engine.masterVolume as last sent to the device
  bool sounding_ = false;  // the device may be playing one of our voices
};

}  // namespace vz
