#include "platform/audio.h"

#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace vz {

VZ_REGISTER(AudioSource)

namespace {
int g_nextSourceId = 1;

AudioDevice* DeviceOf(const Engine* e) { return e && e->backend ? e->backend->audio() : nullptr; }
}  // namespace

AudioSource::AudioSource() : id_(g_nextSourceId) { g_nextSourceId += kVoices; }

AudioSource::~AudioSource() {
  // A scene change destroys its sources without hiding them; their sound
  // must end with them. (The engine drops its backend before its last scene,
  // so nothing reaches a device that is already gone.)
  if (!sounding_) return;
  if (AudioDevice* d = DeviceOf(engine_))
    for (int k = 0; k < kVoices; ++k) d->Stop(id_ + k);
}

AudioDevice* AudioSource::device() {
  engine_ = &engine();
  return DeviceOf(engine_);
}

bool AudioSource::CanSound(const char* what) const {
  if (enabled && gameObject && gameObject->activeInHierarchy()) return true;
  LogDebug(std::string("audio source ") + (gameObject ? gameObject->Path() : std::string("?")) + ": " + what +
           " ignored: the source is hidden or disabled");
  return false;
}

void AudioSource::Play() {
  if (!Clip || !CanSound("Play")) return;
  playing_ = true;
  paused_ = false;
  playingClip_ = Clip;
  if (AudioDevice* d = device()) {
    SyncMasterVolume(*d);
    d->Play(id_, Clip.name, Volume, Loop);
    sentVolume_ = Volume;
    sounding_ = true;
  }
}

void AudioSource::PlayOneShot(const ClipRef& clip, float volumeScale) {
  if (!clip || !CanSound("PlayOneShot")) return;
  lastOneShot_ = clip;
  if (AudioDevice* d = device()) {
    SyncMasterVolume(*d);
    d->Play(id_ + 1 + nextVoice_, clip.name, Volume * volumeScale, false);
    nextVoice_ = (nextVoice_ + 1) % (kVoices - 1);
    sounding_ = true;
  }
}

void AudioSource::Pause() {
  if (paused_) return;
  paused_ = true;
  if (!sounding_) return;
  if (AudioDevice* d = device())
    for (int k = 0; k < kVoices; ++k) d->Pause(id_ + k);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  if (!sounding_) return;
  if (AudioDevice* d = device())
    for (int k = 0; k < kVoices; ++k) d->Resume(id_ + k);
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  playingClip_ = {};
  if (!sounding_) return;
  sounding_ = false;
  if (AudioDevice* d = device())
    for (int k = 0; k < kVoices; ++k) d->Stop(id_ + k);
}

bool AudioSource::IsPlaying() const {
  if (!playing_ || paused_) return false;
  AudioDevice* d = gameObject ? DeviceOf(&engine()) : nullptr;
  return d ? d->IsPlaying(id_) : true;
}

void AudioSource::OnShow() {
  if (PlayOnShow && Clip) Play();
}

void AudioSource::SyncMasterVolume(AudioDevice& d) {
  // Every source forwards a change once; the device takes the same value
  // again without harm, and no state is shared between scenes or engines.
  if (sentMaster_ == engine_->masterVolume) return;
  sentMaster_ = engine_->masterVolume;
  d.SetMasterVolume(sentMaster_);
}

void AudioSource::OnUpdate() {
  AudioDevice* d = device();
  if (!d) return;
  SyncMasterVolume(*d);
  if (sounding_ && playing_ && Volume != sentVolume_) {
    d->SetVolume(id_, Volume);
    sentVolume_ = Volume;
  }
}

}  // namespace vz
