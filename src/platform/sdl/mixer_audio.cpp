/*
 * Plays named clips for numbered sources on SDL_mixer channels. Two tables tie them together,
 * sourceChannel_ from source to channel and channelSource_ back, and Play, Stop and FreeChannel
 * keep them in step; a sound that ends by itself leaves its entries in place until its channel is
 * taken over. Open starts SDL audio and the mixer before a device is made, and the chunks Clip
 * decodes stay cached until the destructor. In a browser page Clip may start a fetch instead, and
 * Arrived then replays the plays that waited for it.
 */
#include "platform/sdl/mixer_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <mutex>
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

#include "platform/log.h"
#include "platform/sdl/web_page.h"

namespace vz {

namespace {
constexpr int kFirstChannels = 16;
// FreeChannel doubles the channels up to this ceiling: 16, 32, 64, 128, 256.
constexpr int kMaxChannels = 256;
#ifdef __EMSCRIPTEN__
// A sound effect that arrives later than this after it was asked for is
// not played: it would belong to a moment already gone.
constexpr Uint64 kTimelyMs = 400;
// The device the page's fetches report to (one at a time).
MixerAudioDevice* g_device = nullptr;
#endif

// The sound library's lines, kept from the thread that opens the device
// until the main thread asks for them.
[[maybe_unused]] constexpr size_t kMostDriverLines = 40;
std::mutex g_driverMutex;
std::vector<std::string> g_driverLines;

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
void KeepDriverLine(std::string line) {
  std::lock_guard lock(g_driverMutex);
  // Once the list is full, later lines are dropped and the earliest stay until DriverLines takes
  // them.
  if (g_driverLines.size() < kMostDriverLines) g_driverLines.push_back(std::move(line));
}

// ALSA prints each step of a failed open on stderr by itself (eight lines
// for a machine without a card, before SDL tells the reason in one); its
// handler is process-wide, so it is set once, in the library SDL uses. The
// library is found by name, so a system without ALSA simply has no lines.
void KeepAlsaLine(const char* file, int line, const char* function, int err, const char* fmt, ...) {
  // A longer message is cut to 511 characters. Null pointers are replaced below, since neither
  // vsnprintf nor std::string accepts one.
  char text[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt ? fmt : "", args);
  va_end(args);
  std::string s = std::string("ALSA: ") + (file ? file : "?") + ":" + std::to_string(line) + " (" +
                  (function ? function : "?") + ") " + text;
  if (err) s += ": error " + std::to_string(err);
  KeepDriverLine(std::move(s));
}

void QuietAlsa() {
  static std::once_flag once;
  std::call_once(once, [] {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW);  // never closed: it keeps the handler
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set) set(&KeepAlsaLine);
  });
}
#else
void QuietAlsa() {}
#endif

}  // namespace

std::vector<std::string> MixerAudioDevice::DriverLines() {
  std::lock_guard lock(g_driverMutex);
  std::vector<std::string> out;
  // Swapping under the lock empties the shared list, so no line is handed out twice and there is
  // room for new ones.
  out.swap(g_driverLines);
  return out;
}

MixerAudioDevice::MixerAudioDevice(std::string dir, std::string ext) : dir_(std::move(dir)), ext_(std::move(ext)) {
#ifdef __EMSCRIPTEN__
  g_device = this;
#endif
}

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(std::string soundDir, std::string extension,
                                                         std::string& why) {
  // Has to come before the device is opened, or the complaints of that very open would still go to
  // stderr.
  QuietAlsa();
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = std::string("no audio output (") + SDL_GetError() + ")";
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  // 44100 Hz stereo in buffers of 1024 sample frames, about 23 ms of sound each. On failure the
  // error text is read before the libraries are shut down.
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    why = std::string("no audio output (") + Mix_GetError() + ")";
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<MixerAudioDevice> d(new MixerAudioDevice(std::move(soundDir), std::move(extension)));
  const int n = Mix_AllocateChannels(kFirstChannels);
  // Both vectors are indexed by channel number, so their length must follow the count the mixer
  // really gave.
  d->channelSource_.assign(static_cast<size_t>(n), -1);
  d->channelVolume_.assign(static_cast<size_t>(n), 1.0f);
  return d;
}

MixerAudioDevice::~MixerAudioDevice() {
#ifdef __EMSCRIPTEN__
  if (g_device == this) g_device = nullptr;
#endif
  // Playback stops before the chunks it reads from are freed, and the chunks are freed while the
  // mixer is still open.
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : clips_)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A failed load is cached as a null chunk, so it is not tried or logged again. A clip still being
// fetched is not cached, which lets a later call find its file.
Mix_Chunk* MixerAudioDevice::Clip(const std::string& name) {
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second;
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path file = fs::path(dir_) / (name + ext_);
  // The configured extension wins if its file exists, then .ogg, then .wav. When none exists,
  // `file` keeps the configured name for the warning or the fetch.
  for (const char* other : {".ogg", ".wav"})
    if (!fs::exists(file, ec) && fs::exists(fs::path(dir_) / (name + other), ec)) file = fs::path(dir_) / (name + other);
  Mix_Chunk* chunk = nullptr;
#ifdef __EMSCRIPTEN__
  if (!fs::exists(file, ec)) {
    Fetch(name, file.string());
    return nullptr;
  }
#endif
  if (!fs::exists(file, ec))
    LogWarn("sound \"" + name + "\": " + file.string() + " is missing (the build renders content/audio/recipes/" +
            name + ".sh into it)");
  else if (!(chunk = Mix_LoadWAV(file.string().c_str())))
    LogWarn("sound \"" + name + "\": " + file.string() + " cannot be played (" + Mix_GetError() + ")");
  clips_.emplace(name, chunk);
  return chunk;
}

int MixerAudioDevice::ChannelOf(int source) const {
  auto it = sourceChannel_.find(source);
  if (it == sourceChannel_.end()) return -1;
  const int ch = it->second;
  // An entry counts only if the channel still names this source. The sound on it may have ended
  // already, so a valid channel does not mean that something is audible.
  return channelSource_[static_cast<size_t>(ch)] == source ? ch : -1;
}

// Gives a channel no source owns, or -1 when all are busy at the ceiling. The caller must enter
// the new owner in both tables.
int MixerAudioDevice::FreeChannel() {
  const int n = static_cast<int>(channelSource_.size());
  for (int ch = 0; ch < n; ++ch) {
    const int owner = channelSource_[static_cast<size_t>(ch)];
    // Mix_Playing also counts a paused channel as playing, so a sound on hold keeps its channel.
    if (owner != -1 && Mix_Playing(ch)) continue;
    if (owner != -1) sourceChannel_.erase(owner);
    channelSource_[static_cast<size_t>(ch)] = -1;
    return ch;
  }
  if (n >= kMaxChannels) return -1;
  // Running sounds keep their channels as the mixer grows. With 16 busy it asks for 32, and the
  // first new channel is number 16, the old count.
  const int grown = Mix_AllocateChannels(std::min(kMaxChannels, n * 2));
  channelSource_.resize(static_cast<size_t>(grown), -1);
  channelVolume_.resize(static_cast<size_t>(grown), 1.0f);
  return grown > n ? n : -1;
}

void MixerAudioDevice::ApplyVolume(int ch) {
  // A source at 0.5 under a master of 0.5 gives 0.25, which is 32 of the mixer's 128 steps.
  const float v = std::clamp(channelVolume_[static_cast<size_t>(ch)] * master_, 0.0f, 1.0f);
  Mix_Volume(ch, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

void MixerAudioDevice::Play(int source, const std::string& clip, float volume, bool loop) {
  Mix_Chunk* chunk = Clip(clip);
  int ch = ChannelOf(source);
  // A source sounds once at a time: a new play cuts off its old one and reuses the channel. This
  // happens even when the new clip has no chunk, so the source then falls silent.
  if (ch >= 0) Mix_HaltChannel(ch);
#ifdef __EMSCRIPTEN__
  waiting_.erase(source);
  // Clip has just run, so fetching_ tells a clip on its way from one that failed. The newest play
  // of a source replaces the one that waited before.
  if (!chunk && fetching_.count(clip)) waiting_[source] = {clip, volume, loop, SDL_GetTicks64()};
#endif
  if (!chunk) return;
  if (ch < 0) ch = FreeChannel();
  if (ch < 0) {
    LogWarn("sound \"" + clip + "\": every mixer channel is busy");
    return;
  }
  channelSource_[static_cast<size_t>(ch)] = source;
  sourceChannel_[source] = ch;
  channelVolume_[static_cast<size_t>(ch)] = volume;
  // The channel may still carry the volume of its last owner, so this one's is set before the
  // sound starts.
  ApplyVolume(ch);
  if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0)
    LogWarn("sound \"" + clip + "\" cannot start (" + std::string(Mix_GetError()) + ")");
}

void MixerAudioDevice::Pause(int source) {
  if (int ch = ChannelOf(source); ch >= 0) {
    Mix_Pause(ch);
    // Without this, ResumeAll would restart a sound that the game paused after SuspendAll had held
    // it.
    suspended_.erase(std::remove(suspended_.begin(), suspended_.end(), ch), suspended_.end());
  }
}

void MixerAudioDevice::Resume(int source) {
  if (int ch = ChannelOf(source); ch >= 0) Mix_Resume(ch);
}

void MixerAudioDevice::Stop(int source) {
#ifdef __EMSCRIPTEN__
  waiting_.erase(source);
#endif
  if (int ch = ChannelOf(source); ch >= 0) {
    Mix_HaltChannel(ch);
    // Both tables are cleared, so the channel is free at once and ResumeAll passes over it.
    channelSource_[static_cast<size_t>(ch)] = -1;
    sourceChannel_.erase(source);
  }
}

void MixerAudioDevice::SetVolume(int source, float volume) {
  if (int ch = ChannelOf(source); ch >= 0) {
    channelVolume_[static_cast<size_t>(ch)] = volume;
    ApplyVolume(ch);
  }
}

bool MixerAudioDevice::IsPlaying(int source) {
  const int ch = ChannelOf(source);
  return ch >= 0 && Mix_Playing(ch) != 0;
}

void MixerAudioDevice::SetMasterVolume(float volume) {
  master_ = std::clamp(volume, 0.0f, 1.0f);
  // The per-channel volumes are stored without the master, so they can be scaled afresh here and
  // repeated changes do not add up.
  for (int ch = 0; ch < static_cast<int>(channelSource_.size()); ++ch) ApplyVolume(ch);
}

void MixerAudioDevice::SuspendAll() {
  for (int ch = 0; ch < static_cast<int>(channelSource_.size()); ++ch) {
    // Paused channels are left out, so sounds the game paused are not listed, and a second call in
    // a row adds nothing.
    if (channelSource_[static_cast<size_t>(ch)] != -1 && Mix_Playing(ch) && !Mix_Paused(ch)) {
      Mix_Pause(ch);
      suspended_.push_back(ch);
    }
  }
}

void MixerAudioDevice::ResumeAll() {
  for (int ch : suspended_)
    if (channelSource_[static_cast<size_t>(ch)] != -1) Mix_Resume(ch);
  suspended_.clear();
}

#ifdef __EMSCRIPTEN__

void MixerAudioDevice::Fetch(const std::string& name, const std::string& file) {
  if (fetching_.count(name)) return;
  fetching_[name] = true;
  // The callback holds the name and goes through g_device, not `this`, because the device may be
  // gone when the file arrives.
  web_page::FetchFile(file, [name](bool arrived) {
    if (g_device) g_device->Arrived(name, arrived);
  });
}

void MixerAudioDevice::Arrived(const std::string& name, bool ok) {
  // Cleared before any replay, so that Play does not take the clip for one still on its way.
  fetching_.erase(name);
  if (!ok) {
    clips_.emplace(name, nullptr);  // not asked for again this run
  } else if (!Clip(name)) {
    return;
  }
  const Uint64 now = SDL_GetTicks64();
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    if (it->second.clip != name) {
      ++it;
      continue;
    }
    // Copied out before the erase destroys the entry. Erasing before Play also keeps `it` valid,
    // since Play changes waiting_ itself.
    const Waiting w = it->second;
    const int source = it->first;
    it = waiting_.erase(it);
    // An effect asked for at 1000 ms still plays at 1400 but not at 1401; a loop plays however
    // late it is.
    if (ok && (w.loop || now - w.askedAt <= kTimelyMs)) Play(source, w.clip, w.volume, w.loop);
  }
}

#endif

}  // namespace vz
