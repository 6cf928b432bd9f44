#include "versus/vsgui.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../kit/world.h"
#include "platform/engine.h"
#include "platform/prefs_store.h"
#include "platform/process_caches.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"
#include "platform/ui.h"
#include "versus/versus_match.h"

namespace vz {
namespace {

constexpr double kFrame = 1.0 / 30;

// The shipped versus scene in an engine of its own.
struct Versus : test::World {
  VSGUI* gui = nullptr;

  Versus() {
    UseSceneFiles();
    std::string error;
    EXPECT_TRUE(engine.LoadSceneNow("Versus", &error)) << error;
    gui = engine.scene() ? engine.scene()->Single<VSGUI>() : nullptr;
  }
  double now() const { return engine.time.unscaledTime; }
  // One frame with these pointer events.
  void Frame(const std::function<void(Input&)>& touch = {}) {
    engine.input.BeginFrame();
    if (touch) touch(engine.input);
    engine.Step(kFrame);
  }
  void Until(double seconds) {
    while (now() + 1e-9 < seconds) Frame();
  }
  // Steps until `done` holds; false after `limit` seconds.
  bool StepUntil(const std::function<bool()>& done, double limit = 30) {
    const double end = now() + limit;
    while (!done()) {
      if (now() > end) return false;
      Frame();
    }
    return true;
  }
  static bool Shown(const GameObject* o) { return o && o->activeInHierarchy(); }
  bool SealsOpen() const { return Shown(gui->Button1P) && Shown(gui->Button2P); }
  // Where a seal shows on the screen.
  Vec2 At(int player) const {
    GameObject* b = player == 1 ? gui->Button1P : gui->Button2P;
    const ScreenShape screen = ScreenShapeOf(engine);
    return CanvasOf(*b)->CanvasToScreen(CanvasMatrix(*b, screen).Apply({0, 0}), screen.size);
  }
  void Tap(int player) {
    const Vec2 at = At(player);
    Frame([&](Input& in) {
      in.FingerDown(player, at);
      in.FingerUp(player, at);
    });
  }
  Color Marker(int round) const { return gui->WinCheck[static_cast<size_t>(round - 1)]->Color; }
};

// The race is decided by the first tap: the other seal goes in the same
// frame, so the slower player's tap in the next frame lands on nothing.
TEST(Versus, TheFirstTapWinsAndTheOtherSealGoesInTheSameFrame) {
  for (int first : {1, 2}) {
    SCOPED_TRACE("first tap by player " + std::to_string(first));
    Versus v;
    ASSERT_TRUE(v.gui);
    ASSERT_TRUE(v.StepUntil([&] { return v.SealsOpen(); }));
    const Vec2 late = v.At(3 - first);
    v.Tap(first);
    EXPECT_FALSE(Versus::Shown(first == 1 ? v.gui->Button2P : v.gui->Button1P));
    EXPECT_TRUE(Versus::Shown(first == 1 ? v.gui->Button1P : v.gui->Button2P)) << "the winner's seal stays a moment";
    EXPECT_EQ(v.Marker(1), v.gui->WinColor[static_cast<size_t>(first)]);
    EXPECT_EQ(v.Marker(2), v.gui->WinColor[0]);
    v.Frame([&](Input& in) {
      in.FingerDown(3 - first, late);
      in.FingerUp(3 - first, late);
    });
    v.Tap(first);  // and a second tap of the winner counts nothing either
    EXPECT_EQ(first == 1 ? v.gui->_player1Score : v.gui->_player2Score, 1);
    EXPECT_EQ(first == 1 ? v.gui->_player2Score : v.gui->_player1Score, 0);
    EXPECT_EQ(v.Marker(1), v.gui->WinColor[static_cast<size_t>(first)]);
  }
}

// The round sequence shows both seals as it starts the duel, and the
// duel's first frame hides them again: no frame is drawn with them open
// before the cue, which comes in the slowed leap.
TEST(Versus, TheSealsOpenOnlyAtTheDuelsCue) {
  Versus v;
  ASSERT_TRUE(v.StepUntil([&] { return Versus::Shown(v.gui->RoundChangeEvent); }));
  bool duelSeen = false;
  while (!v.SealsOpen()) {
    ASSERT_LT(v.now(), 20.0);
    v.Frame();
    if (v.gui->VSControl->CurrentState() == "VSPattern_0") duelSeen = true;
    if (!v.SealsOpen()) {
      EXPECT_FALSE(Versus::Shown(v.gui->Button1P) || Versus::Shown(v.gui->Button2P)) << "at " << v.now();
    }
  }
  EXPECT_TRUE(duelSeen);
  EXPECT_EQ(v.gui->VSControl->CurrentState(), "VSPattern_0");
  EXPECT_GT(v.gui->VSControl->StateTime(), 1.2f);
  EXPECT_FLOAT_EQ(v.engine.time.timeScale, VSGUI::kSlowScale);
}

// Two players touching inside one frame: each seal answers its own finger,
// and the touch that goes down first wins, whenever the fingers lift.
TEST(Versus, TwoFingersInOneFrame) {
  struct Ev {
    bool down;
    int finger;
  };
  const struct {
    const char* name;
    std::vector<std::vector<Ev>> frames;
    int winner;
  } cases[] = {
      {"1 taps, then 2", {{{true, 1}, {true, 2}, {false, 1}, {false, 2}}}, 1},
      {"2 taps, then 1", {{{true, 2}, {true, 1}, {false, 2}, {false, 1}}}, 2},
      {"1 down first, 2 up first", {{{true, 1}, {true, 2}, {false, 2}, {false, 1}}}, 1},
      {"both held, then 2 lets go first", {{{true, 1}, {true, 2}}, {{false, 2}, {false, 1}}}, 1},
      {"1 held, 2 taps a frame later", {{{true, 1}}, {{true, 2}, {false, 2}}, {{false, 1}}}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Versus v;
    ASSERT_TRUE(v.StepUntil([&] { return v.SealsOpen(); }));
    const Vec2 at[3] = {{}, v.At(1), v.At(2)};
    for (const auto& frame : c.frames) {
      v.Frame([&](Input& in) {
        for (const Ev& e : frame) {
          if (e.down) in.FingerDown(e.finger, at[e.finger]);
          else in.FingerUp(e.finger, at[e.finger]);
        }
      });
    }
    EXPECT_EQ(v.gui->_player1Score, c.winner == 1 ? 1 : 0);
    EXPECT_EQ(v.gui->_player2Score, c.winner == 2 ? 1 : 0);
    EXPECT_EQ(v.Marker(1), v.gui->WinColor[static_cast<size_t>(c.winner)]);
    EXPECT_FALSE(Versus::Shown(c.winner == 1 ? v.gui->Button2P : v.gui->Button1P));
  }
}

// The camera rushes in from 100 to the duel's view, 33 sizes down to 1.9,
// and holds through the rest of the opening; the slowed leap closes it in
// below that view by the time the seals open, and the next round opens at
// the duel's view again.
TEST(Versus, TheCameraRushesInClosesInOnTheLeapAndIsBackForTheNextRound) {
  Versus v;
  ASSERT_TRUE(v.gui);
  Camera* cam = v.gui->MainCamera;
  std::vector<float> sizes;
  ASSERT_TRUE(v.StepUntil([&] {
    if (sizes.empty() || sizes.back() != cam->OrthographicSize) sizes.push_back(cam->OrthographicSize);
    return Versus::Shown(v.gui->RoundChangeEvent);
  }));
  ASSERT_GE(sizes.size(), 2u);
  EXPECT_FLOAT_EQ(sizes.front(), 100);
  EXPECT_FLOAT_EQ(sizes[1], 97);
  EXPECT_EQ(sizes.size(), 34u) << "the start and 33 steps";
  EXPECT_FLOAT_EQ(sizes.back(), 1.9f);

  ASSERT_TRUE(v.StepUntil([&] { return v.SealsOpen(); }));
  EXPECT_LT(cam->OrthographicSize, 1.9f) << "closed in on the slowed leap";
  EXPECT_GE(cam->OrthographicSize, 1.0f);
  v.Tap(1);
  ASSERT_TRUE(v.StepUntil([&] { return v.gui->RoundCount == 2; }, 10));
  EXPECT_FLOAT_EQ(cam->OrthographicSize, 1.9f);
  v.Frame();
  EXPECT_FLOAT_EQ(cam->OrthographicSize, 1.9f) << "no zoom left running into the next round";
}

// The duel's slow motion runs the scene's waits on slowed game time: the
// opening's first wait and the two seconds of "ROUND #1" last ten times
// as long (the opening's hundred frames do not stretch).
TEST(Versus, SlowMotionSlowsTheWaits) {
  const struct {
    bool slow;
    double stillShown, gone;  // real seconds
  } cases[] = {{false, 5.25, 5.6}, {true, 24.1, 24.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slow ? "slowed" : "normal");
    Versus v;
    if (c.slow) v.gui->TimeSlow();
    ASSERT_TRUE(v.StepUntil([&] { return Versus::Shown(v.gui->RoundChangeEvent); }));
    EXPECT_EQ(v.gui->InGameRoundCheckText->Text, "ROUND #1");
    v.Until(c.stillShown);
    EXPECT_TRUE(Versus::Shown(v.gui->RoundChangeEvent));
    v.Until(c.gone);
    EXPECT_FALSE(Versus::Shown(v.gui->RoundChangeEvent));
  }
}

TEST(Versus, TheMatchGoesToTheFirstToThreeWins) {
  const struct {
    int p1, p2, winner;
  } cases[] = {{0, 0, 0}, {2, 2, 0}, {3, 0, 1}, {0, 3, 2}, {3, 2, 1}, {2, 3, 2}};
  for (const auto& c : cases) EXPECT_EQ(MatchWinner(c.p1, c.p2), c.winner) << c.p1 << ":" << c.p2;
}

// Rounds follow one another until a player has three; then the winner is
// announced, no further round starts and the markers keep the match.
// REPLAY starts a new match from round 1.
TEST(Versus, TheMatchEndsAtThree) {
  const std::vector<std::vector<int>> matches = {{1, 1, 1}, {2, 1, 2, 1, 2}, {1, 2, 2, 2}};
  for (const auto& rounds : matches) {
    const int winner = rounds.back();
    SCOPED_TRACE("match won by " + std::to_string(winner) + " in " + std::to_string(rounds.size()));
    Versus v;
    for (size_t r = 0; r < rounds.size(); ++r) {
      ASSERT_TRUE(v.StepUntil([&] { return v.SealsOpen(); })) << "round " << r + 1;
      EXPECT_EQ(v.gui->RoundCount, static_cast<int>(r + 1));
      v.Tap(rounds[r]);
    }
    ASSERT_TRUE(v.StepUntil([&] { return Versus::Shown(v.gui->MatchEndGUI); }, 3));
    EXPECT_EQ(v.gui->MatchWinnerText->Text, std::to_string(winner) + "P WINS!");
    v.Until(v.now() + 15);
    EXPECT_EQ(v.gui->RoundCount, static_cast<int>(rounds.size()));
    EXPECT_FALSE(Versus::Shown(v.gui->RoundChangeEvent));
    EXPECT_FALSE(Versus::Shown(v.gui->Button1P) || Versus::Shown(v.gui->Button2P));
    EXPECT_EQ(v.gui->_player1Score + v.gui->_player2Score, static_cast<int>(rounds.size()));
    EXPECT_EQ(winner == 1 ? v.gui->_player1Score : v.gui->_player2Score, VersusMatch::kRoundsToWin);
    for (int r = 1; r <= VersusMatch::kMaxRounds; ++r) {
      const size_t colour = r <= static_cast<int>(rounds.size()) ? static_cast<size_t>(rounds[static_cast<size_t>(r - 1)]) : 0;
      EXPECT_EQ(v.Marker(r), v.gui->WinColor[colour]) << "marker " << r;
    }

    GameObject* replay = v.gui->MatchEndGUI->Find("Replay");
    ASSERT_TRUE(replay);
    ASSERT_TRUE(ClickButton(*v.engine.scene(), replay->Path()));
    v.Frame();
    EXPECT_EQ(v.gui->RoundCount, 1);
    EXPECT_EQ(v.gui->_player1Score + v.gui->_player2Score, 0);
    EXPECT_EQ(v.Marker(1), v.gui->WinColor[0]);
    EXPECT_TRUE(Versus::Shown(v.gui->RoundChangeEvent));
    EXPECT_FALSE(Versus::Shown(v.gui->MatchEndGUI));
  }
}

}  // namespace
}  // namespace vz
