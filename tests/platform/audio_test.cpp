// Audio sources drive the device under ids of their own, one for the clip
// and one for each one-shot, and fall silent when hidden or when their scene
// ends; the master volume reaches the device only when it changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "../support/fake_backend.h"
#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/engine.h"

namespace vz {
namespace {

using test::FakeBackend;
using Lines = std::vector<std::string>;

// One looping source in a loaded scene, with the fake device attached only on request. The backend
// is declared before the engine that points to it, so it is destroyed after it. The load callback
// fills in the source pointer, and the scene owns the object behind it.
struct AudioWorld {
  FakeBackend backend;
  Engine e;
  AudioSource* source = nullptr;
  explicit AudioWorld(bool device) {
    if (device) e.backend = &backend;
    AssetCatalog::Get().AddSound("test_music");
    AssetCatalog::Get().AddSound("test_hit");
    e.LoadSceneWith("t", [this](Scene& s, std::string&) {
      GameObject* o = s.CreateObject("Music");
      source = o->AddComponent<AudioSource>();
      source->Clip = {"test_music"};
      source->Loop = true;
      return true;
    });
    e.Step(1.0 / 30);
  }
  // Voice 0 is the clip, and 1, 2 and so on are the one-shots in the order they were started,
  // written as the device log writes them.
  std::string Id(int voice = 0) const { return std::to_string(source->sourceId() + voice); }
};

TEST(AudioSource, PlayPauseStopKeepTheirStateWithOrWithoutADevice) {
  for (bool device : {false, true}) {
    AudioWorld w(device);
    AudioSource& s = *w.source;
    EXPECT_FALSE(s.IsPlaying());
    s.Play();
    EXPECT_TRUE(s.IsPlaying()) << device;
    s.Pause();
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_TRUE(s.IsPaused());
    s.UnPause();
    EXPECT_TRUE(s.IsPlaying()) << device;
    s.Stop();
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_FALSE(s.IsPaused());
    s.UnPause();  // nothing to resume
    EXPECT_FALSE(s.IsPlaying());
  }
  // A fresh world, so that the counts of exactly one below include nothing from the loop above.
  AudioWorld w(true);
  w.source->Play();
  w.source->Pause();
  w.source->UnPause();
  const Lines& calls = w.backend.sound.calls;
  ASSERT_GE(calls.size(), 3u);
  // Counted over the whole log instead of read by position, since it also holds other calls such
  // as the master volume.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "play " + w.Id() + " test_music 1.00 loop"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "pause " + w.Id()), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "resume " + w.Id()), 1);
  // Nothing tells the source about this, so IsPlaying has to ask the device and not just remember
  // the last Play.
  w.backend.sound.playing.erase(w.source->sourceId());  // the device says the clip ended
  EXPECT_FALSE(w.source->IsPlaying());
}

TEST(AudioSource, HidingStopsAndPlayOnShowStartsAgain) {
  AudioWorld w(true);
  // Set after the scene is up, so the first Play is made by hand; the flag matters only at
  // SetActive(true) below.
  w.source->PlayOnShow = true;
  w.source->Play();
  w.source->PlayOneShot({"test_hit"});
  GameObject* o = w.source->gameObject;
  o->SetActive(false);
  EXPECT_FALSE(w.source->IsPlaying());
  EXPECT_TRUE(w.backend.sound.playing.empty()) << "the one-shot must stop with the source";
  w.source->Play();  // a hidden source stays silent
  EXPECT_FALSE(w.source->IsPlaying());
  o->SetActive(true);
  EXPECT_TRUE(w.source->IsPlaying());
  EXPECT_EQ(w.backend.sound.calls.back(), "play " + w.Id() + " test_music 1.00 loop");
}

TEST(AudioSource, OneShotsPlayBesideTheClipUnderIdsOfTheirOwn) {
  AudioWorld w(true);
  w.source->Volume = 0.5f;
  w.source->Play();
  w.source->PlayOneShot({"test_hit"});
  w.source->PlayOneShot({"test_hit"}, 0.5f);
  const Lines& calls = w.backend.sound.calls;
  // Source volume times the shot's own scale: 0.5 with the scale left out gives 0.50, and 0.5 *
  // 0.5 gives 0.25. The text is compared whole, so a one-shot must also lack the "loop" its
  // looping source gives the clip.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "play " + w.Id(1) + " test_hit 0.50"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "play " + w.Id(2) + " test_hit 0.25"), 1);
  EXPECT_TRUE(w.source->IsPlaying());
  EXPECT_EQ(w.source->lastOneShot(), ClipRef{"test_hit"});
  // Another source never shares an id with this one.
  GameObject* other = w.e.scene()->CreateObject("Other");
  auto* s2 = other->AddComponent<AudioSource>();
  // A source uses ids counted up from its sourceId, so two starting points at least kVoices apart
  // cannot overlap.
  EXPECT_GE(std::abs(s2->sourceId() - w.source->sourceId()), AudioSource::kVoices);
}

TEST(AudioSource, SceneChangeSilencesTheOldScenesSources) {
  AudioWorld w(true);
  w.source->Play();
  w.source->PlayOneShot({"test_hit"});
  // The clip and the one-shot, each under its own id.
  ASSERT_EQ(w.backend.sound.playing.size(), 2u);
  w.e.LoadSceneWith("next", [](Scene&, std::string&) { return true; });
  EXPECT_TRUE(w.backend.sound.playing.empty());
}

TEST(AudioSource, MasterVolumeReachesTheDeviceWhenItChanges) {
  AudioWorld w(true);
  auto masters = [&w] {
    const Lines& c = w.backend.sound.calls;
    return std::count_if(c.begin(), c.end(), [](const std::string& s) { return s.rfind("master ", 0) == 0; });
  };
  w.e.masterVolume = 0.25f;
  w.e.Step(1.0 / 30);
  EXPECT_EQ(w.backend.sound.calls.back(), "master 0.25");
  // Compared with later counts instead of with 1, because the step in AudioWorld may have sent a
  // volume too.
  const auto sent = masters();
  w.e.Step(1.0 / 30);
  w.e.Step(1.0 / 30);
  EXPECT_EQ(masters(), sent) << "an unchanged volume is not sent again";
  w.e.masterVolume = 0;
  w.e.Step(1.0 / 30);
  EXPECT_EQ(w.backend.sound.calls.back(), "master 0.00");
}

}  // namespace
}  // namespace vz
