/*
 * Runs the Animator on a real engine against small JSON controllers and clips that each test
 * writes into a scratch content directory. The usual path is Write, then Load, then Frames: the
 * file must exist before Load, because the controller is read and checked while the scene is being
 * built. The animator then moves the object "M" and writes the probe's fields, while clip events
 * call the probe's operations, which append to its log. Tests read position, state, triggers and
 * that log after a counted number of frames. The first frame after a load only enters the entry
 * state at time 0, so n frames move the playhead n - 1 times.
 */
#include "platform/animator.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../kit/scratch_dir.h"
#include "platform/engine.h"
#include "platform/resources.h"

namespace vz {
namespace {

// What the clips animate and what their events call.
class AnimTestProbe : public Component {
  VZ_COMPONENT(AnimTestProbe)
 public:
  float Alpha = 0;
  int Frame = 0;
  bool Flag = false;
  Color Tint{};
  Vec2 Offset{};
  SpriteRef Art;
  // Registered like the other fields, so that a track naming it is refused because its type cannot
  // be animated and not because the name is unknown.
  std::vector<GameObject*> Things;  // not animatable
  // One line per call, in call order, so a single comparison checks which events fired, how often
  // and in what sequence.
  std::vector<std::string> log;
  // The strings given here are the ones the JSON uses: a track's "field" and an event's "op" are
  // looked up by these names, so renaming one breaks the clips below.
  static void Describe(TypeBuilder<AnimTestProbe>& t) {
    t.Field("Alpha", &AnimTestProbe::Alpha).Field("Frame", &AnimTestProbe::Frame).Field("Flag", &AnimTestProbe::Flag);
    t.Field("Tint", &AnimTestProbe::Tint).Field("Offset", &AnimTestProbe::Offset).Field("Art", &AnimTestProbe::Art);
    t.Field("Things", &AnimTestProbe::Things);
    t.Op("Mark", &AnimTestProbe::Mark).Op("Note", &AnimTestProbe::Note).Op("Weigh", &AnimTestProbe::Weigh);
    t.Op("AniOFF", &AnimTestProbe::AniOFF);
  }
  // The int parameter matters to the broken-content cases: "two" and 2147483648 are both refused
  // as arguments for this operation.
  void Mark(int n) { log.push_back("Mark " + std::to_string(n)); }
  void Note(std::string s) { log.push_back("Note " + s); }
  void Weigh(float) {}
  // As a star's timeline does: switch off its own animator.
  void AniOFF() {
    // Logged before the switch-off, so the log shows that the call arrived even though the
    // animator stops right after it.
    log.push_back("AniOFF");
    // This runs from inside the animator's own event handling. It needs an Animator on the same
    // object, since the result of GetComponent is used without a check.
    gameObject->GetComponent<Animator>()->enabled = false;
  }
};
VZ_REGISTER(AnimTestProbe)

class AnimatorFixture : public ::testing::Test {
 protected:
  // The directories come first because an ofstream does not create them. The old content root is
  // read before it is replaced, so that TearDown can put it back for the tests that follow.
  void SetUp() override {
    std::filesystem::create_directories(dir_ / "anim" / "clips");
    oldRoot_ = ContentRoot();
    UseContent(dir_.str());
  }
  // Runs before the fixture's members are destroyed, so the content root has already left the
  // scratch directory when dir_ goes away.
  void TearDown() override { UseContent(oldRoot_); }
  // The stream is a temporary that closes at the end of the statement, so the text is fully on
  // disk before a following Load reads it.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir_ / rel) << text; }

  // A scene with one object "M" carrying the probe and an animator playing
  // `controller`, and a child "M/Art" with a probe of its own.
  bool Load(const std::string& controller, std::string* error = nullptr) {
    std::string err;
    // Every call builds a new scene and points probe_, art_ and anim_ at its objects. Tests that
    // load once per case therefore start each case with an empty log, and must not keep pointers
    // from the load before.
    const bool ok = engine_.LoadSceneWith(
        "t",
        [&](Scene& s, std::string& e) {
          GameObject* m = s.CreateObject("M");
          probe_ = m->AddComponent<AnimTestProbe>();
          // The child has to exist before OnLoaded below, which checks that each track's path and
          // component can be found under "M".
          art_ = s.CreateObject("Art", m)->AddComponent<AnimTestProbe>();
          anim_ = m->AddComponent<Animator>();
          anim_->Controller = controller;
          // Controller must be set before this call. Its result becomes the builder's result, so a
          // broken controller fails the whole load and its message ends up in err.
          return anim_->OnLoaded(e);
        },
        &err);
    if (error) *error = err;
    return ok;
  }
  // Usable only after a Load has run the builder, since probe_ is null until then.
  GameObject& M() { return *probe_->gameObject; }
  // The clips give each state its own range of x, so this one number tells both the state and the
  // time within it.
  float X() { return M().localPosition.x; }
  // Steps of 1/32 or 1/4 s are exact in binary, so tests that must land right on a key or an event
  // use them. The default 1/30 is not exact, and serves where the playhead stays clear of such
  // times or a tolerance is given.
  void Frames(int n, double dt = 1.0 / 30) {
    for (int i = 0; i < n; ++i) engine_.Step(dt);
  }

  Engine engine_;
  // These three belong to the objects of the current scene, not to the fixture, and are replaced
  // by each Load.
  AnimTestProbe* probe_ = nullptr;
  AnimTestProbe* art_ = nullptr;
  Animator* anim_ = nullptr;

 private:
  test::ScratchDir dir_;
  std::string oldRoot_;
};

// x tells which state plays and where: Idle 0..10, A 100..110, B 200..210,
// C holds 300 for half a second and then goes back to Idle.
const char* kStates = R"({
  "entry": "Idle",
  "states": [
    {"name": "Idle", "loop": true, "clip": {"length": 1, "tracks": [{"property": "position.x", "keys": [[0, 0], [1, 10]]}]}},
    {"name": "A", "clip": {"length": 1, "tracks": [{"property": "position.x", "keys": [[0, 100], [1, 110]]}],
                          "events": [{"time": 0, "op": "Mark", "arg": 100}]}},
    {"name": "B", "clip": {"length": 1, "tracks": [{"property": "position.x", "keys": [[0, 200], [1, 210]]}]}},
    {"name": "C", "clip": {"length": 0.5, "tracks": [{"property": "position.x", "keys": [[0, 300]]}]}}
  ],
  "transitions": [
    {"from": "*", "trigger": "GoA", "to": "A"},
    {"from": "A", "trigger": "GoB", "to": "B"},
    {"from": "*", "trigger": "GoC", "to": "C"},
    {"from": "C", "on_end": true, "to": "Idle"}
  ]
})";

// ---- triggers ------------------------------------------------------------------

TEST_F(AnimatorFixture, AnimatorTriggerWithoutUsableTransitionStaysSetUntilTaken) {
  // The three frames below leave Idle looping with no trigger set, so whatever changes afterwards
  // comes from the triggers alone.
  Write("anim/t.anim.json", kStates);
  ASSERT_TRUE(Load("anim/t"));
  Frames(3);
  ASSERT_EQ(anim_->CurrentState(), "Idle");

  anim_->SetTrigger("GoB");  // only A leaves by GoB
  Frames(5);
  EXPECT_EQ(anim_->CurrentState(), "Idle");
  EXPECT_TRUE(anim_->IsTriggerSet("GoB"));

  // GoB was fired first but cannot be taken from Idle; GoA can.
  anim_->SetTrigger("GoA");
  // GoA matches "from": "*" and is taken, while the older GoB is passed over and not dropped.
  // Entering A samples its first key, x = 100, and fires its event at time 0 within this same
  // frame.
  Frames(1);
  EXPECT_EQ(anim_->CurrentState(), "A");
  EXPECT_FLOAT_EQ(X(), 100) << "a newly entered state samples its start that same frame";
  EXPECT_EQ(probe_->log, std::vector<std::string>{"Mark 100"});
  EXPECT_FALSE(anim_->IsTriggerSet("GoA"));
  EXPECT_TRUE(anim_->IsTriggerSet("GoB"));

  // A was entered one frame ago, and only now is GoB used: a frame takes at most one trigger, even
  // when the state just entered could use the next one.
  Frames(1);
  EXPECT_EQ(anim_->CurrentState(), "B") << "the waiting trigger is taken once a transition can take it";
  EXPECT_FALSE(anim_->IsTriggerSet("GoB"));
  EXPECT_FLOAT_EQ(X(), 200);
}

TEST_F(AnimatorFixture, AnimatorInAnOverlayPlaysOnUnscaledTime) {
  // A service's screen animates while a pause pop-up holds game time at 0;
  // the scene under it does not.
  Write("anim/t.anim.json", kStates);
  // Game time stops for this scene later on, while anim_ and probe_ go on pointing into it. X()
  // therefore always reads the scene underneath and never the overlay.
  ASSERT_TRUE(Load("anim/t"));
  Animator* overlayAnim = nullptr;
  for (bool modal : {false, true}) {
    ASSERT_TRUE(engine_.OpenOverlayWith("Over", modal, [&](Scene& s, std::string& e) {
      GameObject* o = s.CreateObject("O");
      // State A of this controller has a Mark event, and loading fails when no component on the
      // object offers the operation. The overlay's object needs a probe even though A is never
      // played here.
      o->AddComponent<AnimTestProbe>();
      overlayAnim = o->AddComponent<Animator>();
      overlayAnim->Controller = "anim/t";
      return overlayAnim->OnLoaded(e);
    }));
    engine_.time.timeScale = 0;
    // Read after game time is stopped and before any frame runs, so any movement of the scene
    // below during the next 15 frames would show.
    const float sceneX = X();
    Frames(15);
    // Idle runs 0..10 in a second; its first frame enters it at 0.
    EXPECT_NEAR(overlayAnim->gameObject->localPosition.x, 10 * 14 / 30.0, 0.01) << (modal ? "modal" : "notice");
    EXPECT_FLOAT_EQ(X(), sceneX) << (modal ? "modal" : "notice");
  }
}

TEST_F(AnimatorFixture, AnimatorTwoTriggersInOneFrameAreTakenOnePerFrameInFiringOrder) {
  Write("anim/t.anim.json", kStates);
  struct Case { const char* first; const char* second; const char* s1; const char* s2; };
  // Both firing orders are tried. GoA stands before GoC in the file, so if the file's order
  // decided, the second case would enter A first and fail.
  for (Case c : {Case{"GoA", "GoC", "A", "C"}, Case{"GoC", "GoA", "C", "A"}}) {
    ASSERT_TRUE(Load("anim/t"));
    Frames(2);
    anim_->SetTrigger(c.first);
    anim_->SetTrigger(c.second);
    anim_->SetTrigger(c.first);  // firing again keeps its place
    // Both transitions leave from any state, so either trigger could be taken now and only the
    // firing order chooses. Had the repeated firing moved the first trigger to the back, the
    // second one's state would come up here.
    Frames(1);
    EXPECT_EQ(anim_->CurrentState(), c.s1) << c.first << " then " << c.second;
    Frames(1);
    EXPECT_EQ(anim_->CurrentState(), c.s2) << c.first << " then " << c.second;
    // The trigger that was fired twice is also clear after one use: firing it again did not queue
    // a second turn.
    EXPECT_FALSE(anim_->IsTriggerSet(c.first));
    EXPECT_FALSE(anim_->IsTriggerSet(c.second));
  }
}

TEST_F(AnimatorFixture, AnimatorAnyStateTransitionToCurrentStateRestartsIt) {
  Write("anim/t.anim.json", kStates);
  ASSERT_TRUE(Load("anim/t"));
  anim_->SetTrigger("GoA");
  // At 1/30 s a frame, nine frames are 0.3 s into A's one-second run from 100 to 110, which gives
  // x = 103.
  Frames(10);  // entered, then 9 frames in
  EXPECT_NEAR(X(), 103, 1e-3);
  anim_->SetTrigger("GoA");
  // "from": "*" matches even when the target is the state already playing. The state is entered
  // afresh: its time returns to 0, x to 100, and the event at time 0 fires a second time.
  Frames(1);
  EXPECT_EQ(anim_->CurrentState(), "A");
  EXPECT_FLOAT_EQ(anim_->StateTime(), 0);
  EXPECT_FLOAT_EQ(X(), 100);
  EXPECT_EQ(probe_->log, (std::vector<std::string>{"Mark 100", "Mark 100"})) << "the start event fires again";
}

TEST_F(AnimatorFixture, AnimatorEndOfClipTransitionSamplesTheNextStateTheSameFrame) {
  Write("anim/t.anim.json", kStates);
  ASSERT_TRUE(Load("anim/t"));
  anim_->SetTrigger("GoC");
  Frames(1);
  ASSERT_EQ(anim_->CurrentState(), "C");
  Frames(14, 1.0 / 32);  // 14/32 s: not yet at the end of the 0.5 s clip
  EXPECT_EQ(anim_->CurrentState(), "C");
  EXPECT_FLOAT_EQ(X(), 300);
  // These bring the time in C to 16/32 = 0.5 s, exactly the clip's length. The on_end transition
  // is taken and Idle is sampled in the same frame, so x reads 0 and the held 300 is not drawn
  // once more.
  Frames(2, 1.0 / 32);
  EXPECT_EQ(anim_->CurrentState(), "Idle");
  EXPECT_FLOAT_EQ(X(), 0);
  EXPECT_FLOAT_EQ(anim_->StateTime(), 0);
}

TEST_F(AnimatorFixture, AnimatorPlayJumpsToAStateAtItsStart) {
  Write("anim/t.anim.json", kStates);
  ASSERT_TRUE(Load("anim/t"));
  Frames(6);
  // The state changes within the call itself, without waiting for a frame. The next frame then
  // samples B's start, x = 200, and does not advance first.
  anim_->Play("B");
  EXPECT_EQ(anim_->CurrentState(), "B");
  Frames(1);
  EXPECT_FLOAT_EQ(X(), 200);
  // Fifteen steps after the entry frame put the playhead at 15/32 of a one-second clip.
  Frames(15, 1.0 / 32);
  EXPECT_NEAR(anim_->NormalizedTime(), 15.0 / 32, 1e-5);
  anim_->Play("Nowhere");  // reported, nothing changes
  EXPECT_EQ(anim_->CurrentState(), "B");
}

TEST_F(AnimatorFixture, AnimatorAddedWhilePlayingLoadsItsControllerOnItsFirstFrame) {
  Write("anim/t.anim.json", kStates);
  ASSERT_TRUE(Load("anim/t"));
  Frames(1);
  // Nothing here calls OnLoaded, unlike in Load: the object joins a scene that is already running,
  // and the animator has to find its controller by itself on the next frame.
  GameObject* extra = engine_.scene()->CreateObject("Extra");
  extra->AddComponent<AnimTestProbe>();
  auto* a = extra->AddComponent<Animator>();  // shown at once, before its controller is named
  a->Controller = "anim/t";
  a->SetTrigger("GoB");                       // not loaded yet: nothing to take it
  // This one frame both loads the controller and enters Idle.
  Frames(1);
  EXPECT_EQ(a->CurrentState(), "Idle");
  a->SetTrigger("GoC");
  Frames(1);
  EXPECT_EQ(a->CurrentState(), "C");
  EXPECT_FLOAT_EQ(extra->localPosition.x, 300);
}

// ---- events ----------------------------------------------------------------------

// Events near the start, twice in the middle (same time, file order) and near
// the end of a looping one-second clip; 0.3 s frames span two of them.
const char* kEvents = R"({
  "states": [
    {"name": "Loop", "loop": true, "clip": {"length": 1, "events": [
      {"time": 0.97, "op": "Mark", "arg": 4},
      {"time": 0, "op": "Mark", "arg": 0},
      {"time": 0.05, "op": "Mark", "arg": 1},
      {"time": 0.5, "op": "Mark", "arg": 2},
      {"time": 0.5, "op": "Note", "arg": "half"}]}},
    {"name": "Once", "clip": {"length": 1, "events": [
      {"time": 0.5, "op": "Mark", "arg": 2}, {"time": 1, "op": "Mark", "arg": 9}]}}
  ],
  "transitions": [{"from": "*", "trigger": "Once", "to": "Once"}]
})";

TEST_F(AnimatorFixture, AnimatorEventsFireOncePerPassInTimeOrder) {
  Write("anim/e.anim.json", kEvents);
  // One loop's worth of events sorted by time. The file lists Mark 4 first, and the two events at
  // 0.5 keep the order they have in the file.
  const std::vector<std::string> pass = {"Mark 0", "Mark 1", "Mark 2", "Note half", "Mark 4"};
  struct Case { const char* name; float speed; double dt; int frames; };
  // `frames` after the entry frame; playhead = frames * dt * speed, kept
  // clear of every event time.
  for (Case c : {Case{"speed 1", 1, 1.0 / 30, 100},   // 3.33 s
                 Case{"speed 2", 2, 1.0 / 30, 100},   // 6.67 s
                 Case{"frames spanning two events", 1, 0.3, 11},  // 3.3 s
                 Case{"frames longer than the clip", 1, 1.4, 3}}) {  // 4.2 s
    ASSERT_TRUE(Load("anim/e"));
    anim_->Speed = c.speed;
    // The entry frame is run apart because it moves nothing, whatever its length. Only the frames
    // after it count towards the playhead.
    Frames(1, c.dt);  // enters at 0
    Frames(c.frames, c.dt);
    // For example, 11 frames of 0.3 s at speed 1 give 3.3. The clip is one second long, so this is
    // also the number of loops played.
    const double playhead = c.frames * c.dt * c.speed;
    std::vector<std::string> want;
    const double times[] = {0, 0.05, 0.5, 0.5, 0.97};
    // Builds the expected log by shifting each event time by the loop's number. A playhead of 3.3
    // gives three full passes of five, then Mark 0 at 3.0 and Mark 1 at 3.05, 17 lines in all. Ten
    // loops are enough, as the furthest case reaches 6.67.
    for (int loop = 0; loop < 10; ++loop)
      for (size_t i = 0; i < pass.size(); ++i)
        if (loop + times[i] <= playhead) want.push_back(pass[i]);
    EXPECT_EQ(probe_->log, want) << c.name;
    // On a looping clip the normalized time keeps counting whole loops, so it is 3.3 here and not
    // 0.3.
    EXPECT_NEAR(anim_->NormalizedTime(), playhead, 1e-3) << c.name;
  }
}

// A second component with an operation of the same name as the probe's.
class AnimTestEcho : public Component {
  VZ_COMPONENT(AnimTestEcho)
 public:
  // Borrowed, and null until a test sets it. Pointing it at the probe's log puts the calls of both
  // components into one list, so their relative order can be checked.
  std::vector<std::string>* log = nullptr;
  static void Describe(TypeBuilder<AnimTestEcho>& t) { t.Op("Mark", &AnimTestEcho::Mark); }
  void Mark(int n) {
    if (log) log->push_back("Echo " + std::to_string(n));
  }
};
VZ_REGISTER(AnimTestEcho)

TEST_F(AnimatorFixture, AnimatorEventNamedWithItsTypeCallsThatComponent) {
  // Three events use the same operation name with different arguments, so the log shows which
  // component answered each one.
  Write("anim/q.anim.json", R"({"states": [{"name": "S", "clip": {"length": 1, "events": [
      {"time": 0.1, "op": "Mark", "arg": 1},
      {"time": 0.2, "op": "AnimTestEcho.Mark", "arg": 2},
      {"time": 0.3, "op": "AnimTestProbe.Mark", "arg": 3}]}}]})");
  std::string err;
  ASSERT_TRUE(engine_.LoadSceneWith(
      "t",
      [&](Scene& s, std::string& e) {
        GameObject* m = s.CreateObject("M");
        // The probe must be added before the echo: a bare "Mark" goes to the first component that
        // has it, and swapping these lines would send event 1 to the echo.
        probe_ = m->AddComponent<AnimTestProbe>();
        m->AddComponent<AnimTestEcho>()->log = &probe_->log;
        anim_ = m->AddComponent<Animator>();
        anim_->Controller = "anim/q";
        return anim_->OnLoaded(e);
      },
      &err))
      << err;
  // Nineteen moving frames reach 0.63 s, past the last event at 0.3 s.
  Frames(20);
  EXPECT_EQ(probe_->log, (std::vector<std::string>{"Mark 1", "Echo 2", "Mark 3"}))
      << "a bare name takes the first component that has the operation";

  // "M" has no AudioSource. The load must fail and must not fall back to the probe's own Mark,
  // because a name given with its type binds to that type only.
  Write("anim/r.anim.json", R"({"states": [{"name": "S", "clip": {"length": 1, "events": [
      {"time": 0.1, "op": "AudioSource.Mark"}]}}]})");
  std::string error;
  EXPECT_FALSE(Load("anim/r", &error));
  EXPECT_NE(error.find("AudioSource.Mark"), std::string::npos) << error;
}

TEST_F(AnimatorFixture, AnimatorEventsOfAClipThatDoesNotLoopFireOnceAndNotAgainAtTheEnd) {
  Write("anim/e.anim.json", kEvents);
  ASSERT_TRUE(Load("anim/e"));
  // Called before the first frame, so the entry state Loop never plays and its Mark 0 is missing
  // from the log.
  anim_->Play("Once");
  // Almost three seconds on a one-second clip. Mark 9 sits exactly on the end and still fires just
  // once, and the normalized time stays at 1 while the state goes on holding.
  Frames(90);
  EXPECT_EQ(probe_->log, (std::vector<std::string>{"Mark 2", "Mark 9"}));
  EXPECT_FLOAT_EQ(anim_->NormalizedTime(), 1);
}

// ---- enable and disable -------------------------------------------------------

const char* kSlide = R"({
  "states": [
    {"name": "Slide", "clip": {"length": 1,
      "tracks": [{"property": "position.x", "keys": [[0, 0], [1, 10]]}],
      "events": [{"time": 0.5, "op": "Mark", "arg": 1}, {"time": 0.75, "op": "AniOFF"}, {"time": 0.75, "op": "Mark", "arg": 2}]}},
    {"name": "Other", "clip": {"length": 1, "tracks": [{"property": "position.x", "keys": [[0, 50]]}]}}
  ],
  "transitions": [{"from": "*", "trigger": "Other", "to": "Other"}]
})";

TEST_F(AnimatorFixture, AnimatorDisabledFreezesPoseAndEventsAndResumesFromThere) {
  Write("anim/s.anim.json", kSlide);
  ASSERT_TRUE(Load("anim/s"));
  // One frame to enter and twelve to move: 12/32 = 0.375 s, so x = 3.75 on the slide from 0 to 10.
  Frames(1 + 12, 1.0 / 32);  // 0.375 s
  ASSERT_FLOAT_EQ(X(), 3.75);

  anim_->enabled = false;
  M().localPosition.x = 99;      // nothing writes over the object while disabled
  anim_->SetTrigger("Other");    // kept while disabled, as a map that is told its next pattern before it starts
  // These frames last 1.25 s, which would carry a running animator past every event and the end of
  // the clip.
  Frames(40, 1.0 / 32);
  EXPECT_TRUE(anim_->IsTriggerSet("Other"));
  EXPECT_FLOAT_EQ(X(), 99);
  EXPECT_TRUE(probe_->log.empty());
  EXPECT_EQ(anim_->CurrentState(), "Slide");
  EXPECT_FLOAT_EQ(anim_->StateTime(), 0.375f);

  // The trigger must be cleared before the animator is enabled again. Otherwise the next frame
  // would take it and enter Other at x = 50, and nothing could be said about resuming.
  anim_->ResetTrigger("Other");
  anim_->enabled = true;
  // One step on from the frozen time is 0.40625 s, so x = 4.0625. The 99 written by hand is
  // overwritten, because the pose comes from the clip's time and not from where the object stands.
  Frames(1, 1.0 / 32);
  EXPECT_FLOAT_EQ(X(), 4.0625) << "resumes where it stopped";
  Frames(4, 1.0 / 32);  // 0.53 s
  EXPECT_EQ(probe_->log, std::vector<std::string>{"Mark 1"});
}

TEST_F(AnimatorFixture, AnimatorEventThatDisablesItsAnimatorKeepsThePoseAndLosesNoEvent) {
  Write("anim/s.anim.json", kSlide);
  ASSERT_TRUE(Load("anim/s"));
  // 24/32 is exactly 0.75, the time that AniOFF and Mark 2 share. AniOFF comes first in the file
  // and stops the animator between the two.
  Frames(1 + 24, 1.0 / 32);  // 0.75 s: AniOFF fires, Mark 2 at the same time waits
  EXPECT_EQ(probe_->log, (std::vector<std::string>{"Mark 1", "AniOFF"}));
  EXPECT_FALSE(anim_->enabled);
  const float x = X();
  Frames(20, 1.0 / 32);
  EXPECT_FLOAT_EQ(X(), x);
  anim_->enabled = true;
  // The held-back Mark 2 is delivered on the first frame after enabling, and AniOFF is not called
  // a second time.
  Frames(1, 1.0 / 32);
  EXPECT_EQ(probe_->log, (std::vector<std::string>{"Mark 1", "AniOFF", "Mark 2"}));
  // Runs past the end of the clip to show that none of the three events comes again.
  Frames(40, 1.0 / 32);
  EXPECT_EQ(probe_->log.size(), 3u);
}

// ---- hide and show ---------------------------------------------------------------

TEST_F(AnimatorFixture, AnimatorShowingAfterHideReturnsToEntryStateAtTimeZero) {
  Write("anim/t.anim.json", kStates);
  ASSERT_TRUE(Load("anim/t"));
  anim_->SetTrigger("GoA");
  // One frame enters A and twelve move it to 0.4 s, so A is still playing when the object is
  // hidden.
  Frames(13);
  ASSERT_EQ(anim_->CurrentState(), "A");
  anim_->SetTrigger("GoB");  // pending when the object is hidden: forgotten

  M().SetActive(false);
  Frames(5);
  anim_->SetTrigger("GoC");  // fired at a hidden object: dropped
  EXPECT_EQ(anim_->CurrentState(), "A") << "a hidden animator does not move";
  EXPECT_FALSE(anim_->IsTriggerSet("GoB"));
  EXPECT_FALSE(anim_->IsTriggerSet("GoC"));

  // Showing the object resets the animator inside this call, before any frame has run.
  M().SetActive(true);
  EXPECT_EQ(anim_->CurrentState(), "Idle");
  Frames(1);
  EXPECT_EQ(anim_->CurrentState(), "Idle");
  EXPECT_FLOAT_EQ(anim_->StateTime(), 0);
  EXPECT_FLOAT_EQ(X(), 0);
  // GoC could be taken from Idle, so staying in Idle for these frames proves that the trigger
  // fired at the hidden object was really dropped.
  Frames(3);
  EXPECT_EQ(anim_->CurrentState(), "Idle");
}

// ---- sampling --------------------------------------------------------------------

TEST_F(AnimatorFixture, AnimatorSamplesStepLinearAndEaseAtAndBetweenKeys) {
  // The art track below names these two sprites, so they go into the catalog before the clip is
  // loaded.
  AssetCatalog::Get().AddSprite("animtest/one", {8, 8});
  AssetCatalog::Get().AddSprite("animtest/two", {8, 8});
  // Each track covers another kind of value or interpolation. The Offset track starts at 0.25 and
  // ends at 0.75, which also shows that the first key's value holds before it and the last one's
  // after it.
  Write("anim/clips/sample.clip.json", R"({
    "length": 1,
    "tracks": [
      {"property": "position.x", "interp": "step", "keys": [[0, 0], [0.5, 10], [1, 20]]},
      {"property": "position.y", "keys": [[0, 0], [0.5, 10], [1, 20]]},
      {"property": "rotation", "interp": "ease", "keys": [[0, 0], [1, 16]]},
      {"property": "scale", "keys": [[0, [1, 1]], [1, [3, 5]]]},
      {"component": "AnimTestProbe", "field": "Tint", "keys": [[0, "#000000"], [1, [1, 0.5, 0, 0]]]},
      {"component": "AnimTestProbe", "field": "Frame", "keys": [[0, 0], [1, 4]]},
      {"path": "Art", "component": "AnimTestProbe", "field": "Art", "keys": [[0, "animtest/one"], [0.5, "animtest/two"]]},
      {"path": "Art", "component": "AnimTestProbe", "field": "Flag", "keys": [[0, false], [0.75, true]]},
      {"path": "Art", "component": "AnimTestProbe", "field": "Offset", "interp": "linear", "keys": [[0.25, [0, 0]], [0.75, [2, -2]]]}
    ]})");
  // Clips and controllers are named without their endings: "anim/clips/sample" stands for the
  // sample.clip.json written above.
  Write("anim/p.anim.json", R"({"states": [{"name": "S", "clip": "anim/clips/sample"}]})");
  ASSERT_TRUE(Load("anim/p"));
  struct Row { float t, stepX, linY, easeRot, scaleY, tintG, frame; const char* art; bool flag; float offX; };
  // The ease column follows 3t² - 2t³ times 16: at t = 0.25 that is 0.15625 × 16 = 2.5, and at
  // 0.75 it is 13.5. Step tracks switch exactly on a key's time, so at 0.5 x is already 10 and the
  // art is already "two". Green goes from 0 to 0.5, hence 0.125 after a quarter of the clip.
  const Row rows[] = {
      {0.00f, 0, 0, 0, 1, 0, 0, "animtest/one", false, 0},
      {0.25f, 0, 5, 2.5f, 2, 0.125f, 1, "animtest/one", false, 0},
      {0.50f, 10, 10, 8, 3, 0.25f, 2, "animtest/two", false, 1},
      {0.75f, 10, 15, 13.5f, 4, 0.375f, 3, "animtest/two", true, 2},
      {1.00f, 20, 20, 16, 5, 0.5f, 4, "animtest/two", true, 2},
  };
  for (const Row& r : rows) {
    Frames(1, 0.25);  // the first frame enters at 0, each later one moves a quarter second
    SCOPED_TRACE("t = " + std::to_string(r.t));
    ASSERT_FLOAT_EQ(anim_->StateTime(), r.t);
    EXPECT_FLOAT_EQ(X(), r.stepX);
    EXPECT_FLOAT_EQ(M().localPosition.y, r.linY);
    EXPECT_FLOAT_EQ(M().localRotation, r.easeRot);
    EXPECT_FLOAT_EQ(M().localScale.y, r.scaleY);
    EXPECT_FLOAT_EQ(M().localScale.z, 1) << "a two-value scale leaves z alone";
    EXPECT_FLOAT_EQ(probe_->Tint.g, r.tintG);
    // "#000000" carries no alpha and counts as opaque, so alpha runs from 1 down to the 0 of the
    // second key.
    EXPECT_FLOAT_EQ(probe_->Tint.a, 1 - r.t);
    // The track runs from 0 to 4 and is read at quarter seconds, so every expected value is whole
    // and no rounding comes into play.
    EXPECT_EQ(probe_->Frame, static_cast<int>(r.frame));
    EXPECT_EQ(art_->Art.name, r.art);
    EXPECT_EQ(art_->Flag, r.flag);
    EXPECT_FLOAT_EQ(art_->Offset.x, r.offX);
  }
}

TEST_F(AnimatorFixture, AnimatorActiveTrackShowsAndHidesAChild) {
  // The track hides the child while the animator sits on the parent. The animator therefore keeps
  // running and can show the child again.
  Write("anim/a.anim.json", R"({"states": [{"name": "Blink", "loop": true, "clip": {"length": 1,
    "tracks": [{"path": "Art", "property": "active", "keys": [[0, true], [0.5, false]]}]}}]})");
  ASSERT_TRUE(Load("anim/a"));
  GameObject& art = *art_->gameObject;
  Frames(1, 0.25);
  EXPECT_TRUE(art.activeSelf());
  // Two steps reach 0.5 s, right on the key that hides the child.
  Frames(2, 0.25);
  EXPECT_FALSE(art.activeSelf());
  // Two more reach 1.0 s, where the looping clip is back at its start and the first key applies
  // again.
  Frames(2, 0.25);
  EXPECT_TRUE(art.activeSelf());
}

// ---- content ---------------------------------------------------------------------

TEST_F(AnimatorFixture, AnimatorControllersAndClipsAreLoadedOncePerPath) {
  Write("anim/clips/shared.clip.json", R"({"length": 1, "tracks": [{"property": "position.x", "keys": [[0, 1]]}]})");
  Write("anim/one.anim.json", R"({"states": [{"name": "S", "clip": "anim/clips/shared"}]})");
  Write("anim/two.anim.json", R"({"states": [{"name": "T", "clip": "anim/clips/shared"}]})");
  std::string err;
  auto one = LoadAnimController("anim/one", err);
  auto two = LoadAnimController("anim/two", err);
  ASSERT_TRUE(one && two) << err;
  // The two controllers name the same clip path, so the second must receive the clip that was
  // loaded for the first.
  EXPECT_EQ(one->states[0].clip, two->states[0].clip);
  EXPECT_EQ(LoadAnimController("anim/one", err), one);
}

// One broken controller and what its error must say. The name also becomes part of the test's
// name, so it has to be unique and made of letters, digits or underscores.
struct BrokenCase {
  const char* name;
  const char* controller;  // anim/broken.anim.json
  const char* clip;        // anim/clips/bad.clip.json, when given
  // Each entry must occur somewhere in the message. Their order in the message is not checked.
  std::vector<std::string> mentions;
};

// GoogleTest finds this function by its name and argument type, and uses it to print a failing
// case by name in place of its raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

// A key whose value is lists nested 1,500 deep (the file is 1,501 deep).
const char* DeepKeyValue() {
  // Static, because BrokenCase keeps only the pointer and the text has to outlive this call. Six
  // levels surround the brackets: the file's object, the states list, the state, the clip, the
  // tracks list and the track. With 1,495 lists that makes the 1501 levels named in the expected
  // message.
  static const std::string text = "{\"states\": [{\"name\": \"Run\", \"clip\": {\"tracks\": [{\"property\": \"rotation\", "
                                  "\"keys\": " + std::string(1495, '[') + std::string(1495, ']') + "}]}}]}";
  return text.c_str();
}

// Each case runs on a fixture of its own, with its own scratch directory, so all of them can write
// the same two file names.
class AnimatorBrokenContent : public AnimatorFixture, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(AnimatorBrokenContent, ErrorNamesFileStateAndField) {
  const BrokenCase& c = GetParam();
  Write("anim/broken.anim.json", c.controller);
  if (c.clip) Write("anim/clips/bad.clip.json", c.clip);
  std::string err;
  EXPECT_FALSE(Load("anim/broken", &err));
  // EXPECT and not ASSERT, so one run reports every missing part of the message.
  for (const auto& m : c.mentions) EXPECT_NE(err.find(m), std::string::npos) << "missing \"" << m << "\" in: " << err;
}

// The cases go from unreadable JSON through wrong fields and references to wiring that only fails
// against the object "M". The number cases sit at different limits: 1e400 and -2e308 do not fit a
// double, 1e300 fits a double but not a float, and 2147483648 is one more than the largest 32-bit
// int. When the broken part is in a clip file, the message must name the controller, the state and
// the clip file, so that the fault can be traced from either end.
INSTANTIATE_TEST_SUITE_P(
    AnimatorContent, AnimatorBrokenContent,
    ::testing::Values(
        BrokenCase{"NotJson", "{\"states\": [", nullptr, {"broken.anim.json", "not valid JSON"}},
        BrokenCase{"UnknownProperty",
                   "{\"states\": [{\"name\": \"Run\", \"clip\": {\"tracks\": [{\"property\": \"pos\", \"keys\": [[0, 1]]}]}}]}",
                   nullptr, {"broken.anim.json", "state \"Run\"", "track 0", "property", "\"pos\""}},
        BrokenCase{"BadKeyValue",
                   "{\"states\": [{\"name\": \"Run\", \"clip\": {\"tracks\": [{\"path\": \"Art\", \"property\": \"position\","
                   " \"keys\": [[0, [0, 0, 0]], [1, \"far\"]]}]}}]}",
                   nullptr, {"broken.anim.json", "state \"Run\"", "track 0 (\"Art\" position)", "key 1", "value"}},
        BrokenCase{"KeysOutOfOrder",
                   "{\"states\": [{\"name\": \"Run\", \"clip\": {\"tracks\": [{\"property\": \"rotation\", \"keys\": [[1, 0], [0.5, 1]]}]}}]}",
                   nullptr, {"broken.anim.json", "state \"Run\"", "key 1", "time"}},
        BrokenCase{"MisspeltKey",
                   "{\"states\": [{\"name\": \"Run\", \"clip\": {\"tracks\": [{\"property\": \"rotation\", \"intrp\": \"step\", \"keys\": [[0, 1]]}]}}]}",
                   nullptr, {"broken.anim.json", "state \"Run\"", "track 0", "\"intrp\""}},
        BrokenCase{"UnknownComponentType",
                   "{\"states\": [{\"name\": \"Run\", \"clip\": {\"tracks\": [{\"component\": \"Sprit\", \"field\": \"Color\", \"keys\": [[0, 1]]}]}}]}",
                   nullptr, {"broken.anim.json", "state \"Run\"", "track 0", "component", "\"Sprit\""}},
        BrokenCase{"UnknownField",
                   "{\"states\": [{\"name\": \"Run\", \"clip\": {\"tracks\": [{\"component\": \"AnimTestProbe\", \"field\": \"Alfa\", \"keys\": [[0, 1]]}]}}]}",
                   nullptr, {"broken.anim.json", "state \"Run\"", "AnimTestProbe.Alfa", "field"}},
        BrokenCase{"FieldThatCannotBeAnimated",
                   "{\"states\": [{\"name\": \"Run\", \"clip\": {\"tracks\": [{\"component\": \"AnimTestProbe\", \"field\": \"Things\", \"keys\": [[0, 1]]}]}}]}",
                   nullptr, {"broken.anim.json", "state \"Run\"", "AnimTestProbe.Things", "cannot be animated"}},
        BrokenCase{"InterpolatedFlag",
                   "{\"states\": [{\"name\": \"Run\", \"clip\": {\"tracks\": [{\"property\": \"active\", \"interp\": \"linear\", \"keys\": [[0, true]]}]}}]}",
                   nullptr, {"broken.anim.json", "state \"Run\"", "track 0", "interp", "\"step\""}},
        BrokenCase{"EventPastTheEnd",
                   "{\"states\": [{\"name\": \"Run\", \"clip\": {\"length\": 1, \"events\": [{\"time\": 2, \"op\": \"Mark\", \"arg\": 1}]}}]}",
                   nullptr, {"broken.anim.json", "state \"Run\"", "event 0 (Mark)", "time"}},
        BrokenCase{"TransitionToUnknownState",
                   "{\"states\": [{\"name\": \"Run\"}], \"transitions\": [{\"from\": \"*\", \"trigger\": \"Go\", \"to\": \"Walk\"}]}",
                   nullptr, {"broken.anim.json", "transition 0", "to", "\"Walk\""}},
        BrokenCase{"TriggerAndEndTogether",
                   "{\"states\": [{\"name\": \"Run\"}], \"transitions\": [{\"from\": \"Run\", \"trigger\": \"Go\", \"on_end\": true, \"to\": \"Run\"}]}",
                   nullptr, {"broken.anim.json", "transition 0", "trigger", "on_end"}},
        BrokenCase{"MissingClipFile", R"({"states": [{"name": "Run", "clip": "anim/clips/none"}]})", nullptr,
                   {"broken.anim.json", "state \"Run\"", "anim/clips/none", "no clip file"}},
        BrokenCase{"BrokenClipFile", R"({"states": [{"name": "Run", "clip": "anim/clips/bad"}]})",
                   R"({"length": 1, "tracks": [{"property": "scale", "keys": [[0, [1, 1]], [1, [1, 1, 1]]]}]})",
                   {"broken.anim.json", "state \"Run\"", "bad.clip.json", "track 0 (self scale)", "key 1", "value"}},
        // Wiring to the animated object, checked when it loads.
        BrokenCase{"PathNotBelowObject",
                   "{\"states\": [{\"name\": \"Run\", \"clip\": {\"tracks\": [{\"path\": \"Panel0/Art\", \"property\": \"rotation\", \"keys\": [[0, 1]]}]}}]}",
                   nullptr, {"broken.anim.json", "state \"Run\"", "track 0 (\"Panel0/Art\" rotation)", "path", "below \"M\""}},
        BrokenCase{"ObjectWithoutComponent",
                   "{\"states\": [{\"name\": \"Run\", \"clip\": {\"tracks\": [{\"path\": \"Art\", \"component\": \"Animator\", \"field\": \"Speed\", \"keys\": [[0, 1]]}]}}]}",
                   nullptr, {"broken.anim.json", "state \"Run\"", "Animator.Speed", "component", "\"M/Art\" has no Animator"}},
        BrokenCase{"UnknownOperation",
                   "{\"states\": [{\"name\": \"Run\", \"clip\": {\"events\": [{\"time\": 0, \"op\": \"Marc\"}]}}]}",
                   nullptr, {"broken.anim.json", "state \"Run\"", "event 0 (Marc)", "op", "no component"}},
        BrokenCase{"NumberBeyondADouble",
                   "{\"states\": [{\"name\": \"Run\",\n \"clip\": {\"length\": 1e400}}]}", nullptr,
                   {"broken.anim.json", "line 2", "1e400", "beyond the range of a double"}},
        BrokenCase{"NumberBeyondADoubleInAClipFile", R"({"states": [{"name": "Run", "clip": "anim/clips/bad"}]})",
                   R"({"tracks": [{"property": "rotation", "keys": [[0, -2e308]]}]})",
                   {"broken.anim.json", "state \"Run\"", "bad.clip.json", "-2e308", "beyond the range of a double"}},
        BrokenCase{"ListsNestedPastTheLimit", DeepKeyValue(), nullptr,
                   {"broken.anim.json", "nest 1501 levels deep", "at most 1024"}},
        BrokenCase{"KeyValueThatOverflowsAFloat",
                   R"({"states": [{"name": "Run", "clip": {"tracks": [{"property": "position", "keys": [[0, [0, 1e38]]]}]}}]})",
                   nullptr, {"broken.anim.json", "state \"Run\"", "key 0", "value", "1e+38 is too large"}},
        BrokenCase{"KeyTimeThatOverflowsAFloat",
                   R"({"states": [{"name": "Run", "clip": {"tracks": [{"property": "rotation", "keys": [[1e300, 0]]}]}}]})",
                   nullptr, {"broken.anim.json", "state \"Run\"", "key 0", "time", "1e+300 is too large"}},
        BrokenCase{"ArgumentBeyondAnInt",
                   "{\"states\": [{\"name\": \"Run\", \"clip\": {\"events\": [{\"time\": 0, \"op\": \"Mark\", \"arg\": 2147483648}]}}]}",
                   nullptr, {"broken.anim.json", "state \"Run\"", "event 0 (Mark)", "arg", "beyond an integer's range"}},
        BrokenCase{"WrongArgument",
                   "{\"states\": [{\"name\": \"Run\", \"clip\": {\"events\": [{\"time\": 0, \"op\": \"Mark\", \"arg\": \"two\"}]}}]}",
                   nullptr, {"broken.anim.json", "state \"Run\"", "event 0 (Mark)", "arg", "integer"}}),
    [](const ::testing::TestParamInfo<BrokenCase>& i) { return std::string(i.param.name); });

// No file is written here. The message must show the path with the ending that was added to the
// controller's name, since that is the file a content author has to supply.
TEST_F(AnimatorFixture, AnimatorWithoutControllerFileNamesThePathItLookedFor) {
  std::string err;
  EXPECT_FALSE(Load("anim/Missing", &err));
  EXPECT_NE(err.find("anim/Missing.anim.json"), std::string::npos) << err;
}

}  // namespace
}  // namespace vz
