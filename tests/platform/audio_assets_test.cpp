// The rendered sounds: every sound the game plays is listed and built, each
// file is a well-formed stream of the right shape (mono effects, stereo
// music, 44.1 kHz), and the music loops are exactly the length they were
// composed to. Whether a sound is audible and unclipped is checked when it is
// rendered (scripts/make-audio stops the build); here we check what reached
// the build directory, without any audio library.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vz {
namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;

struct SoundShape {
  int channels = 0;
  int rate = 0;
  std::uint64_t frames = 0;
};

std::uint32_t Le32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
         std::uint32_t{p[3]} << 24;
}
std::uint16_t Le16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
std::uint64_t Le64(const std::uint8_t* p) {
  return std::uint64_t{Le32(p)} | std::uint64_t{Le32(p + 4)} << 32;
}

std::nullopt_t Fail(std::string& why, std::string message) {
  why = std::move(message);
  return std::nullopt;
}

// The Ogg page checksum: CRC-32, polynomial 0x04c11db7, unreflected, over the
// page with its checksum field zeroed.
std::uint32_t OggCrc(const std::uint8_t* p, std::size_t n) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t r = i << 24;
      for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
      t[i] = r;
    }
    return t;
  }();
  std::uint32_t crc = 0;
  for (std::size_t i = 0; i < n; ++i) {
    std::uint8_t b = (i >= 22 && i < 26) ? 0 : p[i];
    crc = (crc << 8) ^ table[((crc >> 24) ^ b) & 0xff];
  }
  return crc;
}

// Walks every page of an Ogg Vorbis file: each must be whole, in sequence and
// pass its checksum; the first carries the Vorbis identification header, the
// last ends the stream and gives the sample count.
std::optional<SoundShape> ReadOggVorbis(const Bytes& f, std::string& why) {
  SoundShape shape;
  std::size_t at = 0;
  std::uint32_t seq = 0;
  bool eos = false;
  while (at < f.size()) {
    if (eos) return Fail(why, "data after the end-of-stream page");
    if (f.size() - at < 27 || std::memcmp(&f[at], "OggS", 4) != 0)
      return Fail(why, "no Ogg page at byte " + std::to_string(at));
    const std::uint8_t* p = &f[at];
    if (p[4] != 0) return Fail(why, "unknown Ogg version");
    std::size_t segs = p[26];
    if (f.size() - at < 27 + segs) return Fail(why, "cut-off page header");
    std::size_t body = 0;
    for (std::size_t i = 0; i < segs; ++i) body += p[27 + i];
    std::size_t len = 27 + segs + body;
    if (f.size() - at < len) return Fail(why, "cut-off page at byte " + std::to_string(at));
    if (Le32(p + 22) != OggCrc(p, len))
      return Fail(why, "checksum mismatch in page " + std::to_string(seq));
    if (Le32(p + 18) != seq) return Fail(why, "page out of sequence");
    bool bos = p[5] & 0x02;
    if (bos != (seq == 0)) return Fail(why, "begin-of-stream flag misplaced");
    if (seq == 0) {
      const std::uint8_t* id = p + 27 + segs;
      if (body < 30 || id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0)
        return Fail(why, "first packet is not a Vorbis identification header");
      shape.channels = id[11];
      shape.rate = static_cast<int>(Le32(id + 12));
    }
    eos = p[5] & 0x04;
    shape.frames = Le64(p + 6);
    at += len;
    ++seq;
  }
  if (seq < 3) return Fail(why, "too few pages for headers and audio");
  if (!eos) return Fail(why, "stream ends without its end-of-stream page");
  return shape;
}

// A RIFF WAVE file with PCM data whose chunk sizes add up.
std::optional<SoundShape> ReadWav(const Bytes& f, std::string& why) {
  if (f.size() < 12 || std::memcmp(f.data(), "RIFF", 4) != 0 || std::memcmp(&f[8], "WAVE", 4) != 0)
    return Fail(why, "not a RIFF WAVE file");
  if (Le32(&f[4]) + 8 != f.size()) return Fail(why, "RIFF size does not match the file");
  SoundShape shape;
  int bits = 0;
  std::size_t at = 12;
  while (at + 8 <= f.size()) {
    std::uint32_t size = Le32(&f[at + 4]);
    if (f.size() - at - 8 < size) return Fail(why, "cut-off chunk");
    if (std::memcmp(&f[at], "fmt ", 4) == 0 && size >= 16) {
      shape.channels = Le16(&f[at + 10]);
      shape.rate = static_cast<int>(Le32(&f[at + 12]));
      bits = Le16(&f[at + 22]);
    } else if (std::memcmp(&f[at], "data", 4) == 0) {
      if (shape.channels == 0 || bits == 0) return Fail(why, "data before format");
      shape.frames = size / (shape.channels * (bits / 8));
      return shape;
    }
    at += 8 + size + (size & 1);
  }
  return Fail(why, "no data chunk");
}

std::optional<SoundShape> ReadSound(const Bytes& f, std::string& why) {
  return std::string(VZ_AUDIO_EXT) == ".ogg" ? ReadOggVorbis(f, why) : ReadWav(f, why);
}

fs::path AudioDir() { return fs::path(VZ_AUDIO_DIR); }
fs::path SoundFile(const std::string& name) { return AudioDir() / (name + VZ_AUDIO_EXT); }

Bytes Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> ListedSounds() {
  std::ifstream in(AudioDir() / "sounds.txt");
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) names.push_back(line);
  return names;
}

bool IsMusic(const std::string& name) { return name.rfind("bgm_", 0) == 0; }

TEST(AudioAssets, ListsEverySoundTheGamePlaysOnceEach) {
  const std::vector<std::string> listed = ListedSounds();
  ASSERT_FALSE(listed.empty()) << AudioDir() / "sounds.txt" << " is missing or empty";
  const std::set<std::string> unique(listed.begin(), listed.end());
  EXPECT_EQ(unique.size(), listed.size()) << "a sound is listed twice";
  for (const char* want :
       {"slash", "super_slash", "hit", "enemy_die", "enemy_fall", "coin", "gold_count", "warning",
        "button", "change", "fanfare", "fail", "clock_tick", "bgm_stage", "bgm_muhan", "bgm_lobby"}) {
    EXPECT_TRUE(unique.count(want)) << want << " is not listed";
  }
  for (const std::string& name : listed)
    EXPECT_TRUE(fs::is_regular_file(SoundFile(name))) << SoundFile(name) << " was not built";
}

TEST(AudioAssets, EverySoundIsAWellFormedFileOfItsKind) {
  for (const std::string& name : ListedSounds()) {
    SCOPED_TRACE(SoundFile(name).string());
    std::string why;
    std::optional<SoundShape> s = ReadSound(Slurp(SoundFile(name)), why);
    ASSERT_TRUE(s) << why;
    EXPECT_EQ(s->rate, 44100);
    EXPECT_EQ(s->channels, IsMusic(name) ? 2 : 1);
    double seconds = static_cast<double>(s->frames) / s->rate;
    if (IsMusic(name)) {
      EXPECT_GE(seconds, 16.0);
      EXPECT_LE(seconds, 24.0);
    } else {
      // An effect answers a tap or a hit; anything longer would pile up.
      EXPECT_GT(seconds, 0.02);
      EXPECT_LE(seconds, 3.0);
    }
  }
}

TEST(AudioAssets, MusicLoopsAreExactlyTheirComposedLength) {
  // Whole bars at the tune's tempo: a loop a sample off drifts off the beat
  // every time it comes round.
  struct Loop {
    const char* name;
    std::uint64_t frames;
  };
  for (const Loop& loop : {Loop{"bgm_stage", 44100 * 192 / 10},    // 12 bars of 4/4 at 150 bpm
                           Loop{"bgm_muhan", 44100 * 2048 / 100},  // 16 bars of 4/4 at 187.5 bpm
                           Loop{"bgm_lobby", 44100 * 192 / 10}}) { // 8 bars of 3/4 at 75 bpm
    SCOPED_TRACE(loop.name);
    std::string why;
    std::optional<SoundShape> s = ReadSound(Slurp(SoundFile(loop.name)), why);
    ASSERT_TRUE(s) << why;
    EXPECT_EQ(s->frames, loop.frames);
  }
}

TEST(AudioAssets, TheFileCheckCatchesDamage) {
  const Bytes good = Slurp(SoundFile("coin"));
  ASSERT_GT(good.size(), 200u);
  std::string why;
  ASSERT_TRUE(ReadSound(good, why)) << why;

  const bool checksummed = std::string(VZ_AUDIO_EXT) == ".ogg";
  struct Damage {
    const char* what;
    bool needs_checksum;  // plain WAV has none, so a changed sample goes unseen
    std::function<void(Bytes&)> apply;
  };
  const Damage cases[] = {
      {"a flipped byte in the audio", true, [](Bytes& b) { b[b.size() * 2 / 3] ^= 0x40; }},
      {"the tail cut off", false, [](Bytes& b) { b.resize(b.size() - 7); }},
      {"the second half missing", false, [](Bytes& b) { b.resize(b.size() / 2); }},
      {"a foreign header", false, [](Bytes& b) { std::memcpy(b.data(), "ID3\x04", 4); }},
      {"junk appended", false, [](Bytes& b) { b.insert(b.end(), {'O', 'g', 'g', 'S', 0, 0}); }},
  };
  for (const Damage& d : cases) {
    if (d.needs_checksum && !checksummed) continue;
    SCOPED_TRACE(d.what);
    Bytes bad = good;
    d.apply(bad);
    why.clear();
    EXPECT_FALSE(ReadSound(bad, why));
    EXPECT_FALSE(why.empty());
  }
}

}  // namespace
}  // namespace vz
