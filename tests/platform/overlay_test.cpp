// Overlays: a modal one freezes the game's scene (no steps, no game time,
// no input) and tells it the app went to the background and came back; a
// notice steps beside the scene and takes no input; both run on unscaled
// time; closing takes effect at the end of the frame, and the caller hears
// of it once, after the scene is back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/trace.h"
#include "platform/ui.h"
#include "../support/full_hd_screen.h"

namespace vz {
namespace {

using Lines = std::vector<std::string>;

// Counts what its scene does to it, and logs the moments that matter.
class Stepper : public Component {
  VZ_COMPONENT(Stepper)
 public:
  Lines* log = nullptr;
  std::string who;
  int updates = 0, lateUpdates = 0, physics = 0, seqTicks = 0;
  float lastDt = -1;
  bool waited = false;
  bool closeOnUpdate = false;
  static void Describe(TypeBuilder<Stepper>& t) { t.Op("Hit", &Stepper::Hit); }
  void Hit() { log->push_back(who + " clicked"); }
  void OnUpdate() override {
    ++updates;
    lastDt = engine().time.deltaTime;
    if (closeOnUpdate) {
      closeOnUpdate = false;
      engine().CloseOverlay();
      log->push_back(who + " asked to close");
    }
  }
  void OnLateUpdate() override { ++lateUpdates; }
  void OnPhysicsStep() override { ++physics; }
  void OnAppPause(bool paused) override { log->push_back(who + (paused ? " pause" : " resume")); }
  Seq Ticks() {
    for (;;) {
      ++seqTicks;
      co_await NextFrame();
    }
  }
  Seq WaitOneSecond() {
    co_await Wait(1.0);
    waited = true;
  }
  Seq AtEndOfFrames() {
    for (;;) {
      co_await EndOfFrame();
      log->push_back(who + " end of frame");
    }
  }
};
VZ_REGISTER(Stepper)

struct World {
  FullHdScreen screen;
  Engine e;
  Lines log;
  int closedCalls = 0;

  World() {
    e.backend = &screen;
    e.LoadSceneWith("Game", [this](Scene& s, std::string& err) { return Build(s, "game", err); });
  }
  // A stepper with a full-screen button at the centre of a canvas.
  bool Build(Scene& s, const std::string& who, std::string&) {
    GameObject* o = s.CreateObject("Stepper");
    auto* st = o->AddComponent<Stepper>();
    st->log = &log;
    st->who = who;
    GameObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* b = s.CreateObject("Button", canvas);
    auto* button = b->AddComponent<Button>();
    button->Size = {400, 400};
    button->OnClick.push_back({o, "Hit", {}});
    return true;
  }
  bool Open(bool modal, const std::string& name = "Over") {
    return e.OpenOverlayWith(
        name, modal, [this](Scene& s, std::string& err) { return Build(s, "overlay", err); },
        [this] {
          ++closedCalls;
          log.push_back("closed");
        });
  }
  Stepper& game() { return *e.scene()->Find("Stepper")->GetComponent<Stepper>(); }
  Stepper& over() { return *e.overlay()->Find("Stepper")->GetComponent<Stepper>(); }
  void Frame() {
    e.Step(1.0 / 30);
    e.input.BeginFrame();
  }
  void Tap() {
    e.input.Press({960, 540});
    Frame();
    e.input.Release({960, 540});
    Frame();
  }
};

TEST(Overlay, ModalFreezesTheSceneAndRestoresIt) {
  World w;
  w.game().StartSequence(w.game().Ticks());
  for (int i = 0; i < 5; ++i) w.Frame();
  const Stepper before = w.game();
  const double gameTime = w.e.time.time;
  ASSERT_GT(before.physics, 0);

  EnableTrace(true);
  testing::internal::CaptureStdout();
  ASSERT_TRUE(w.Open(true));
  for (int i = 0; i < 10; ++i) w.Frame();
  // Nothing of the scene moved, not even game time.
  EXPECT_EQ(w.game().updates, before.updates);
  EXPECT_EQ(w.game().lateUpdates, before.lateUpdates);
  EXPECT_EQ(w.game().physics, before.physics);
  EXPECT_EQ(w.game().seqTicks, before.seqTicks);
  EXPECT_DOUBLE_EQ(w.e.time.time, gameTime);
  EXPECT_EQ(w.over().updates, 10);
  EXPECT_EQ(w.log, (Lines{"game pause"}));

  w.e.CloseOverlay();
  w.Frame();
  const std::string out = testing::internal::GetCapturedStdout();
  EnableTrace(false);
  EXPECT_EQ(w.e.overlay(), nullptr);
  // The scene is back before the caller hears of the closing.
  EXPECT_EQ(w.log, (Lines{"game pause", "game resume", "closed"}));
  EXPECT_EQ(w.closedCalls, 1);
  for (const char* line : {" overlay Over\n", " app pause\n", " overlay-closed Over\n", " app resume\n"})
    EXPECT_NE(out.find(line), std::string::npos) << line << " in\n" << out;

  w.Frame();
  EXPECT_EQ(w.game().updates, before.updates + 1);
  EXPECT_EQ(w.game().seqTicks, before.seqTicks + 1);
  EXPECT_GT(w.e.time.time, gameTime);
  EXPECT_EQ(w.closedCalls, 1);
}

TEST(Overlay, PressesGoToTheModalOverlayOnlyAndNeverToANotice) {
  struct Case {
    bool modal;
    Lines clicks;
  };
  for (const Case& c : {Case{true, {"overlay clicked"}}, Case{false, {"game clicked"}}}) {
    World w;
    w.Frame();
    ASSERT_TRUE(w.Open(c.modal));
    w.Frame();
    w.log.clear();
    w.Tap();
    EXPECT_EQ(w.log, c.clicks) << (c.modal ? "modal" : "notice");
    EXPECT_EQ(w.e.inputScene(), c.modal ? w.e.overlay() : w.e.scene());
  }
}

TEST(Overlay, RunsOnUnscaledTimeUnderTimeScaleZero) {
  for (bool modal : {true, false}) {
    World w;
    w.e.time.timeScale = 0;
    w.Frame();
    ASSERT_TRUE(w.Open(modal));
    w.over().StartSequence(w.over().WaitOneSecond());
    for (int i = 0; i < 29; ++i) w.Frame();
    EXPECT_FALSE(w.over().waited) << modal;
    w.Frame();
    EXPECT_TRUE(w.over().waited) << modal;
    EXPECT_FLOAT_EQ(w.over().lastDt, 1.0f / 30);
    // The scene itself keeps its own (stopped) clock.
    if (!modal) {
      EXPECT_FLOAT_EQ(w.game().lastDt, 0.0f);
    }
    EXPECT_FLOAT_EQ(w.e.time.deltaTime, 0.0f);
  }
}

TEST(Overlay, ClosingTakesEffectAtTheEndOfTheFrame) {
  World w;
  w.Frame();
  ASSERT_TRUE(w.Open(true));
  Stepper& over = w.over();
  over.StartSequence(over.AtEndOfFrames());
  w.Frame();
  w.log.clear();
  over.closeOnUpdate = true;
  w.Frame();
  // The frame ran to its end: late update and end-of-frame work, then the
  // overlay went and the scene heard of it.
  EXPECT_EQ(w.log, (Lines{"overlay asked to close", "overlay end of frame", "game resume", "closed"}));
  EXPECT_EQ(w.e.overlay(), nullptr);
  EXPECT_EQ(w.closedCalls, 1);
}

TEST(Overlay, SceneChangesKeepItAndTheNewSceneIsBroughtBack) {
  World w;
  w.Frame();
  ASSERT_TRUE(w.Open(true));
  w.e.LoadSceneWith("Next", [&w](Scene& s, std::string& err) { return w.Build(s, "next", err); });
  w.Frame();
  ASSERT_NE(w.e.overlay(), nullptr);
  EXPECT_EQ(w.e.scene()->name(), "Next");
  EXPECT_EQ(w.game().updates, 0);
  w.e.CloseOverlay();
  w.Frame();
  EXPECT_EQ(w.log, (Lines{"game pause", "next pause", "next resume", "closed"}));
}

TEST(Overlay, TheAppsOwnPauseUnderAModalOverlayWaitsForBoth) {
  // Sent to the background while an advert plays: the scene stays in the
  // background until the app is back, whichever ends first.
  struct Case {
    bool closeFirst;
    Lines log;
  };
  for (const Case& c : {Case{true, {"game pause", "closed", "game resume"}}, Case{false, {"game pause", "game resume", "closed"}}}) {
    World w;
    w.Frame();
    ASSERT_TRUE(w.Open(true));
    w.e.SetAppPaused(true);
    if (c.closeFirst) {
      w.e.CloseOverlay();
      w.Frame();
      w.e.SetAppPaused(false);
    } else {
      w.e.SetAppPaused(false);
      w.e.CloseOverlay();
      w.Frame();
    }
    EXPECT_EQ(w.log, c.log) << c.closeFirst;
  }
}

TEST(Overlay, OpeningAnotherClosesTheFirstAtOnce) {
  World w;
  w.Frame();
  ASSERT_TRUE(w.Open(true, "First"));
  ASSERT_TRUE(w.Open(false, "Second"));
  EXPECT_EQ(w.e.overlay()->name(), "Second");
  // The first's caller is told, and the scene is back: a notice does not
  // hold it.
  EXPECT_EQ(w.log, (Lines{"game pause", "game resume", "closed"}));
  w.Frame();
  EXPECT_EQ(w.game().updates, 2);
  EXPECT_FALSE(w.e.OpenOverlayWith("Broken", true, [](Scene&, std::string& err) {
    err = "no such file";
    return false;
  }));
  EXPECT_EQ(w.e.overlay()->name(), "Second");
}

}  // namespace
}  // namespace vz
