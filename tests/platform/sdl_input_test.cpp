// The SDL backend's side of the player: mouse and touch events reaching the
// engine's pointer in raw window pixels, the back and menu keys, the app
// pause, the window on SDL's dummy video driver, and sound on SDL2_mixer
// (on SDL's dummy audio driver, and silent when there is no device at all).
#include "platform/sdl/sdl_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/sdl/mixer_audio.h"

namespace vz {

// Drives a real SDL backend with synthetic events and checks what arrives in the engine. Input
// tests push SDL events into SDL's queue, let the backend poll them, and read the result from the
// engine's input state, while a probe component in the scene records app pause calls. Window and
// sound tests choose SDL drivers through environment variables, which have to be set before the
// backend or mixer is created, and count log lines through a replaceable sink. The engine holds
// only a raw pointer to its backend, so the tests clear it before the backend is destroyed.
class SdlPauseProbe : public Component {
  VZ_COMPONENT(SdlPauseProbe)
 public:
  // Keeps the calls in order and without merging repeats, so a pause reported twice shows up as an
  // extra entry.
  std::vector<bool> calls;
  static void Describe(TypeBuilder<SdlPauseProbe>&) {}
  void OnAppPause(bool paused) override { calls.push_back(paused); }
};
VZ_REGISTER(SdlPauseProbe)

namespace {

// Both sizes divide evenly by four, so finger positions such as 0.25 or 0.75 land on whole pixels:
// 0.25 x 960 = 240 and 0.25 x 540 = 135.
constexpr int kW = 960, kH = 540;

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string because the pointer from getenv may no longer be valid
    // after setenv. A variable that was set but empty still counts as set, which is why had_ is
    // kept apart from old_.
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (had_) setenv(name_, old_.c_str(), 1);
    else unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the callers pass string
  // literals.
  const char* name_;
  std::string old_;
  bool had_ = false;
};

// A failure is recorded here with the backend's reason, but null is still returned, so callers
// assert on the result before using it.
std::unique_ptr<Backend> Make(SdlOptions o, Engine& e) {
  std::string error;
  auto b = CreateSdlBackend(o, e, error);
  EXPECT_NE(b, nullptr) << error;
  return b;
}

// Motion and button events use different members of the SDL_Event union, so the type decides which
// one is filled. Passing SDL_TOUCH_MOUSEID as which marks the event as SDL's mouse copy of a
// touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    e.button.button = button;
  }
  return e;
}

// x and y are fractions of the window, not pixels. Passing SDL_MOUSE_TOUCHID as touch marks the
// event as SDL's touch copy of the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Key(SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

SDL_Event Window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

SDL_Event Plain(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

class SdlInput : public ::testing::Test {
 protected:
  void SetUp() override {
    SdlOptions o;
    o.offscreen = true;
    o.offscreenW = kW;
    o.offscreenH = kH;
    backend_ = Make(o, engine_);
    ASSERT_NE(backend_, nullptr);
    engine_.backend = backend_.get();
    std::string error;
    ASSERT_TRUE(engine_.LoadSceneWith(
        "t", [](Scene& s, std::string&) { s.CreateObject("Probe")->AddComponent<SdlPauseProbe>(); return true; },
        &error));
    // The scene owns the probe; this pointer is good only while that scene stays loaded.
    probe_ = engine_.scene()->Find("Probe")->GetComponent<SdlPauseProbe>();
  }
  // Members are destroyed in reverse order, backend_ before engine_, so without this the engine
  // would be left with a dangling pointer during its own destruction.
  void TearDown() override { engine_.backend = nullptr; }

  // One frame's events, polled as the run loop does.
  bool Frame(std::vector<SDL_Event> events) {
    // Starts a new frame first, so that down, up and the event list describe this batch alone,
    // while held and position carry over from the frame before.
    engine_.input.BeginFrame();
    // SDL copies the event into its queue, so the local vector need not outlive the call.
    for (SDL_Event& e : events) SDL_PushEvent(&e);
    return backend_->Poll(engine_);
  }

  Engine engine_;
  std::unique_ptr<Backend> backend_;
  SdlPauseProbe* probe_ = nullptr;
};

TEST_F(SdlInput, MouseAndFingersDriveThePointerInWindowPixels) {
  const Input& in = engine_.input;
  struct Step {
    const char* what;
    std::vector<SDL_Event> events;
    bool down, up, held;
    Vec2 position;
  };
  // The rows are one continuous session: each starts from the state the previous one left. Finger
  // 7, for example, stays down from its press through four more rows, which is what makes the
  // mouse and finger 8 be ignored there. Reordering or removing a row changes what later rows
  // should expect.
  const Step steps[] = {
      {"mouse press", {Mouse(SDL_MOUSEBUTTONDOWN, 100, 200)}, true, false, true, {100, 200}},
      {"drag", {Mouse(SDL_MOUSEMOTION, 150, 220), Mouse(SDL_MOUSEMOTION, 700, 230)}, false, false, true, {700, 230}},
      {"right button is not the pointer", {Mouse(SDL_MOUSEBUTTONUP, 710, 230, 0, SDL_BUTTON_RIGHT)}, false, false, true, {700, 230}},
      {"release", {Mouse(SDL_MOUSEBUTTONUP, 710, 240)}, false, true, false, {710, 240}},
      {"hover moves", {Mouse(SDL_MOUSEMOTION, 5, 6)}, false, false, false, {5, 6}},
      {"tap within one frame", {Mouse(SDL_MOUSEBUTTONDOWN, 40, 50), Mouse(SDL_MOUSEBUTTONUP, 41, 50)}, true, true, false, {41, 50}},
      // Fingers come normalized to the window; the pointer is in pixels.
      {"finger down", {Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f)}, true, false, true, {240, 270}},
      {"SDL's mouse copy of the touch is dropped", {Mouse(SDL_MOUSEBUTTONUP, 1, 1, SDL_TOUCH_MOUSEID), Mouse(SDL_MOUSEMOTION, 2, 2, SDL_TOUCH_MOUSEID)}, false, false, true, {240, 270}},
      {"a real mouse waits while a finger is down", {Mouse(SDL_MOUSEMOTION, 3, 3)}, false, false, true, {240, 270}},
      {"a second finger is ignored", {Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f), Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f), Finger(SDL_FINGERUP, 8, 0.8f, 0.8f)}, false, false, true, {240, 270}},
      {"finger swipe", {Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f)}, false, false, true, {480, 270}},
      {"finger up", {Finger(SDL_FINGERUP, 7, 0.75f, 0.25f)}, false, true, false, {720, 135}},
      {"touch copies of the mouse are dropped", {Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f, SDL_MOUSE_TOUCHID)}, false, false, false, {720, 135}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    ASSERT_TRUE(Frame(s.events));
    EXPECT_EQ(in.down, s.down);
    EXPECT_EQ(in.up, s.up);
    EXPECT_EQ(in.held, s.held);
    // Exact comparison works because the accepted finger positions are quarters and halves, which
    // floats hold exactly; 0.1, 0.8 and 0.9 appear only in events that must be ignored.
    EXPECT_EQ(in.position.x, s.position.x);
    EXPECT_EQ(in.position.y, s.position.y);
  }
}

// Checks the per-finger event list rather than the single pointer. Both fingers are reported here,
// and an event from a source that has to wait is dropped, not queued for later.
TEST_F(SdlInput, FingersKeepTheirIdsAndTheMouseIsFingerZero) {
  using K = PointerEvent::Kind;
  struct Want {
    K kind;
    FingerId finger;
    Vec2 at;
  };
  struct Step {
    const char* what;
    std::vector<SDL_Event> events;
    std::vector<Want> want;
  };
  // State carries over between rows: finger 3 is still down after the first, so the mouse press in
  // the second is dropped. Once finger 3 lifts, the mouse may press in the third, and there a
  // touch whose own id is 0 must not be mixed up with the mouse.
  const Step steps[] = {
      {"two fingers, in the order they happened, with SDL's mouse copies dropped",
       {Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f), Mouse(SDL_MOUSEBUTTONDOWN, 240, 270, SDL_TOUCH_MOUSEID),
        Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), Finger(SDL_FINGERMOTION, 3, 0.75f, 0.5f), Finger(SDL_FINGERUP, 7, 0.25f, 0.25f),
        Mouse(SDL_MOUSEBUTTONUP, 240, 135, SDL_TOUCH_MOUSEID)},
       {{K::Down, 7, {240, 270}}, {K::Down, 3, {480, 270}}, {K::Move, 3, {720, 270}}, {K::Up, 7, {240, 135}}}},
      {"the mouse waits while a finger is down", {Mouse(SDL_MOUSEBUTTONDOWN, 5, 5), Finger(SDL_FINGERUP, 3, 0.5f, 0.25f)},
       {{K::Up, 3, {480, 135}}}},
      {"the mouse is finger 0, and fingers wait while it is held",
       {Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f), Mouse(SDL_MOUSEMOTION, 30, 40),
        Mouse(SDL_MOUSEBUTTONUP, 50, 60)},
       {{K::Down, 0, {10, 20}}, {K::Move, 0, {30, 40}}, {K::Up, 0, {50, 60}}}},
      {"hovering is no event", {Mouse(SDL_MOUSEMOTION, 70, 80)}, {}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    ASSERT_TRUE(Frame(s.events));
    const auto& got = engine_.input.events;
    // Has to stop the test on a mismatch, since the loop below indexes the wanted list by the size
    // of the received one.
    ASSERT_EQ(got.size(), s.want.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].kind, s.want[i].kind) << i;
      EXPECT_EQ(got[i].finger, s.want[i].finger) << i;
      EXPECT_EQ(got[i].position.x, s.want[i].at.x) << i;
      EXPECT_EQ(got[i].position.y, s.want[i].at.y) << i;
    }
  }
}

TEST_F(SdlInput, BackAndMenuKeysAndTheAppPause) {
  const Input& in = engine_.input;
  struct Step {
    const char* what;
    std::vector<SDL_Event> events;
    bool back, menu;
    std::vector<bool> pauses;  // OnAppPause calls so far
  };
  // The key flags are expected afresh for each frame, but the pause list grows over the whole
  // table. Only a change of state adds to it: two focus losses in a row give a single true, and so
  // do the two background events together.
  const Step steps[] = {
      {"Escape", {Key(SDLK_ESCAPE)}, true, false, {}},
      {"nothing", {}, false, false, {}},
      {"Android back", {Key(SDLK_AC_BACK)}, true, false, {}},
      {"held key repeats are not presses", {Key(SDLK_ESCAPE, true)}, false, false, {}},
      {"menu", {Key(SDLK_MENU)}, false, true, {}},
      {"menu key of a desktop keyboard", {Key(SDLK_APPLICATION)}, false, true, {}},
      {"focus lost", {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_LOST)}, false, false, {true}},
      {"focus back", {Window(SDL_WINDOWEVENT_FOCUS_GAINED)}, false, false, {true, false}},
      {"to the background", {Plain(SDL_APP_WILLENTERBACKGROUND), Plain(SDL_APP_DIDENTERBACKGROUND)}, false, false, {true, false, true}},
      {"to the foreground", {Plain(SDL_APP_DIDENTERFOREGROUND)}, false, false, {true, false, true, false}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    ASSERT_TRUE(Frame(s.events));
    EXPECT_EQ(in.backKey, s.back);
    EXPECT_EQ(in.menuKey, s.menu);
    EXPECT_EQ(probe_->calls, s.pauses);
  }
  EXPECT_FALSE(Frame({Plain(SDL_QUIT)})) << "closing the window ends the run";
}

TEST(SdlWindow, DummyDisplayWindowKeepsRawPixelsAndTheCommandLineSize) {
  // Set before the backend is created, because SDL picks its video driver when the video subsystem
  // starts.
  ScopedEnv video("SDL_VIDEODRIVER", "dummy");
  Engine e;
  SdlOptions o;
  o.windowW = 640;
  o.windowH = 480;  // 4:3: the 16:9 reference view and more sky and ground
  o.sound = false;
  auto b = Make(o, e);
  ASSERT_NE(b, nullptr);
  e.backend = b.get();
  EXPECT_EQ(b->ScreenWidth(), 640);
  EXPECT_EQ(b->ScreenHeight(), 480);
  // The game asks for 1920 x 1080 full screen; the command line's window stays.
  e.SetResolution(1920, 1080, true);
  EXPECT_EQ(b->ScreenWidth(), 640);

  std::string error;
  Camera* cam = nullptr;
  ASSERT_TRUE(e.LoadSceneWith(
      "t",
      [&](Scene& s, std::string&) {
        cam = s.CreateObject("Cam")->AddComponent<Camera>();
        cam->Background = {0, 0, 1, 1};
        return true;
      },
      &error));
  e.input.BeginFrame();
  SDL_Event ev = Mouse(SDL_MOUSEBUTTONDOWN, 320, 100);
  SDL_PushEvent(&ev);
  ASSERT_TRUE(b->Poll(e));
  EXPECT_EQ(e.input.position.x, 320);
  EXPECT_EQ(e.input.position.y, 100) << "raw window pixels, not reference pixels";
  // 640 x 480 fits the 640 x 360 reference view from y = 60: the press is
  // above it, where the screen shows more of the world.
  const Vec2 world = cam->ScreenToWorld(e.input.position, ScreenSize(e));
  // The window's centre row is 240 and half the reference view is 180 rows, or 2.16 world units.
  // Row 100 lies 140 rows above the centre: 2.16 x 140 / 180 = 1.68.
  EXPECT_NEAR(world.y, 2.16f * (240 - 100) / 180.0f, 1e-3);

  e.Step(1.0 / 30);
  auto* sdl = static_cast<SdlBackend*>(b.get());
  Picture p;
  ASSERT_TRUE(ReadPixels(sdl->renderer(), p, error)) << error;
  ASSERT_EQ(p.w, 640);
  // Index 2 is the blue channel, the only colour in this camera's background. The reference view
  // covers rows 60 to 420, so row 30 lies above it and row 470 below.
  EXPECT_EQ(p.At(320, 30)[2], 255) << "above the reference view: still the camera's, no bar";
  EXPECT_EQ(p.At(320, 240)[2], 255) << "the camera's view";
  EXPECT_EQ(p.At(320, 470)[2], 255) << "below the reference view: still the camera's, no bar";
  e.backend = nullptr;
}

// The user pointer must be the address of an int that lives until the sink is removed. The match
// is case-sensitive and ignores the level.
void CountSoundLines(LogLevel, std::string_view m, void* user) {
  if (m.find("sound") != std::string_view::npos) ++*static_cast<int*>(user);
}

TEST(SdlSound, MixerPlaysStopsPausesAndScalesByTheMasterVolume) {
  ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
  SDL_Init(0);
  std::string why;
  auto d = MixerAudioDevice::Open(VZ_AUDIO_DIR, VZ_AUDIO_EXT, why);
  ASSERT_NE(d, nullptr) << why;
  d->Play(1, "bgm_lobby", 1, true);
  d->Play(5, "coin", 0.5f, false);
  EXPECT_TRUE(d->IsPlaying(1));
  EXPECT_TRUE(d->IsPlaying(5));
  EXPECT_FALSE(d->IsPlaying(9));

  // Channels are handed out in order: source 1 on 0, source 5 on 1.
  d->SetMasterVolume(0.5f);
  // A volume of -1 asks SDL_mixer for the current value without changing it. Its full volume is
  // 128, so source 1 gives 128 x 1 x 0.5 = 64 and source 5 gives 128 x 0.5 x 0.5 = 32.
  EXPECT_EQ(Mix_Volume(0, -1), 64);
  EXPECT_EQ(Mix_Volume(1, -1), 32);
  d->SetVolume(5, 1);
  EXPECT_EQ(Mix_Volume(1, -1), 64);
  d->SetMasterVolume(0);
  EXPECT_EQ(Mix_Volume(0, -1), 0) << "sound off";
  d->SetMasterVolume(1);

  // The app's pause holds everything and brings back only what was sounding.
  d->Pause(5);
  d->SuspendAll();
  EXPECT_TRUE(Mix_Paused(0));
  d->ResumeAll();
  EXPECT_FALSE(Mix_Paused(0));
  EXPECT_TRUE(Mix_Paused(1)) << "paused by the game, stays paused";

  d->Stop(1);
  EXPECT_FALSE(d->IsPlaying(1));
  int lines = 0;
  SetLogSink(&CountSoundLines, &lines);
  d->Play(2, "no_such_sound", 1, false);
  d->Play(2, "no_such_sound", 1, false);
  // Removes the sink before its counter goes out of scope.
  SetLogSink(nullptr, nullptr);
  EXPECT_FALSE(d->IsPlaying(2));
  EXPECT_EQ(lines, 1) << "a missing file is reported once";
  // The device goes before SDL_Quit, so that it is not torn down after SDL itself has shut down.
  d.reset();
  SDL_Quit();
}

TEST(SdlSound, AudioSourcesSoundThroughTheWindowBackend) {
  ScopedEnv video("SDL_VIDEODRIVER", "dummy");
  ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
  Engine e;
  SdlOptions o;
  o.windowW = 320;
  o.windowH = 180;
  auto b = Make(o, e);
  ASSERT_NE(b, nullptr);
  e.backend = b.get();
  ASSERT_NE(b->audio(), nullptr);
  std::string error;
  ASSERT_TRUE(e.LoadSceneWith(
      "t", [](Scene& s, std::string&) { s.CreateObject("Speaker")->AddComponent<AudioSource>()->Clip.name = "coin"; return true; },
      &error));
  auto* src = e.scene()->Find("Speaker")->GetComponent<AudioSource>();
  src->Play();
  // Playback is looked up by the id the component uses with the device, which shows that the
  // component and the backend's device agree on it.
  EXPECT_TRUE(b->audio()->IsPlaying(src->sourceId()));
  src->Stop();
  EXPECT_FALSE(b->audio()->IsPlaying(src->sourceId()));
  e.backend = nullptr;
}

TEST(SdlSound, NoSoundDeviceMeansSilenceAndOneLogLine) {
  ScopedEnv video("SDL_VIDEODRIVER", "dummy");
  ScopedEnv audio("SDL_AUDIODRIVER", "vorazavivo_no_such_driver");
  int lines = 0;
  // Installed before the backend exists, so the line is counted whether it is logged during
  // creation or at the first audio() call.
  SetLogSink(&CountSoundLines, &lines);
  Engine e;
  SdlOptions o;
  o.windowW = 320;
  o.windowH = 180;
  auto b = Make(o, e);
  ASSERT_NE(b, nullptr) << "no sound is no reason to stop";
  EXPECT_EQ(b->audio(), nullptr);
  // Asked a second time on purpose: the answer stays null and no second line may be logged.
  EXPECT_EQ(b->audio(), nullptr);
  SetLogSink(nullptr, nullptr);
  EXPECT_EQ(lines, 1);
}

// Unlike CountSoundLines, leaves out messages below Info, so debug detail about sound does not add
// to the count.
void CountSoundNotices(LogLevel level, std::string_view m, void* user) {
  if (level >= LogLevel::Info && m.find("sound") != std::string_view::npos) ++*static_cast<int*>(user);
}

// ALSA without a device to open prints each step of its failure on stderr
// by itself; none of that reaches the terminal, and the reason is still the
// one line.
TEST(SdlSound, AlsaWithoutItsDeviceSaysNothingButTheOneLine) {
  ScopedEnv video("SDL_VIDEODRIVER", "dummy");
  ScopedEnv audio("SDL_AUDIODRIVER", "alsa");
  ScopedEnv device("AUDIODEV", "vorazavivo_no_such_device");
  std::FILE* capture = std::tmpfile();
  ASSERT_NE(capture, nullptr);
  std::fflush(stderr);
  // Keeps a duplicate of the real stderr. The swap is made on descriptor 2 itself, so text written
  // by a library inside the process is caught as well.
  const int saved = ::dup(2);
  ::dup2(::fileno(capture), 2);
  int notices = 0;
  SetLogSink(&CountSoundNotices, &notices);
  SetLogLevel(LogLevel::Warn);  // the one line itself must not land in the capture
  std::unique_ptr<Backend> b;
  {
    Engine e;
    SdlOptions o;
    o.windowW = 320;
    o.windowH = 180;
    b = Make(o, e);
    // A plain check instead of an assertion: returning early here would leave stderr pointing at
    // the capture file for the tests that follow.
    if (b) b->audio();
    // Destroyed inside the block, while its engine is alive and stderr is still captured, so
    // anything printed on shutdown is examined too.
    b.reset();
  }
  SetLogLevel(LogLevel::Info);
  SetLogSink(nullptr, nullptr);
  // Pushes out buffered text while descriptor 2 still leads to the capture; after the switch back
  // it would reach the terminal and escape the check.
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  std::string printed;
  // The duplicated descriptor shares its file position with the capture, which therefore stands
  // after the last byte written.
  std::rewind(capture);
  char buf[4096];
  // fread does not terminate the buffer, so exactly n bytes are appended; a count of 0 ends the
  // loop.
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, capture)) > 0;) printed.append(buf, n);
  std::fclose(capture);
  EXPECT_EQ(printed.find("ALSA"), std::string::npos) << printed;
  EXPECT_EQ(notices, 1) << printed;
}

}  // namespace
}  // namespace vz
