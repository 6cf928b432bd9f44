// What a player runs into, played on the game binary headless: a way out of
// every scene (the back key in the boss scene and in versus, the stage's
// pause), and the first touch winning a versus round.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../support/game_run.h"

namespace vz::test {
namespace {

constexpr const char* kBoss = "--headless --scene Boss --set CurrentThemeNo=0 --trace ";
constexpr const char* kStage = "--headless --scene Play2 --set StageNo=5 --trace ";

// Left alone, the duel's first window passes and the boss strikes within
// five seconds. The back key opens the exit pop-up, which holds the duel
// still for as long as it is open; closing it lets the duel go on.
TEST(WaysOut, TheBackKeyFreezesTheBossDuelUnderTheExitPopUp) {
  RunDir alone("boss_alone");
  const GameRun a = RunGame(std::string(kBoss) + "--seconds 12 " + alone.Data());
  ASSERT_EQ(a.status, 0) << a.out;
  const double defeat = a.TimeOf(" boss-end defeat");
  ASSERT_GT(defeat, 3) << a.out;
  ASSERT_LT(defeat, 8) << a.out;

  RunDir held("boss_held");
  const GameRun h = RunGame(std::string(kBoss) + "--seconds 20 " + held.Script("at 3 key back\n"));
  ASSERT_EQ(h.status, 0) << h.out;
  EXPECT_NEAR(h.TimeOf(" popup ExitGUI"), 3.033, 0.02) << h.out;
  EXPECT_FALSE(h.Has("boss-end")) << "frozen while the question is open\n" << h.out;

  RunDir closed("boss_closed");
  const GameRun c = RunGame(std::string(kBoss) + "--seconds 25 " + closed.Script("at 3 key back\nat 13 press @BackBtn.CloseExit\n"));
  ASSERT_EQ(c.status, 0) << c.out;
  EXPECT_TRUE(c.Has(" button PopUpCanvas/ExitGUI/No\n")) << c.out;
  EXPECT_NEAR(c.TimeOf(" boss-end defeat"), defeat + 10, 0.2) << "the duel went on where it stood\n" << c.out;
}

// The defeat screen and its question: back opens it there too, and YES quits.
TEST(WaysOut, TheBossDefeatScreenAnswersTheBackKeyAndYesQuits) {
  RunDir d("boss_defeat");
  const GameRun r = RunGame(std::string(kBoss) + "--seconds 30 " + d.Script("at 10 key back\nat 11 press @BackBtn.Exit_Yes\n"));
  ASSERT_EQ(r.status, 0) << r.out;
  ASSERT_LT(r.At(" boss-end defeat"), r.At(" popup ExitGUI")) << r.out;
  EXPECT_TRUE(r.Has(" service quit\n")) << r.out;
  EXPECT_LT(r.TimeOf(" service quit"), 11.2) << r.out;
}

// The stage's pause: a real pop-up that holds the game and the hero's clock
// (the continue offer of a player who never slashes comes that much later),
// closed by RESUME or the back key; not offered during the opening or once
// the stage is over.
TEST(WaysOut, ThePauseFreezesTheStageAndItsClockUntilResumed) {
  RunDir alone("stage_alone");
  const GameRun a = RunGame(std::string(kStage) + "--seconds 32 " + alone.Data());
  ASSERT_EQ(a.status, 0) << a.out;
  const double offer = a.TimeOf(" continue offer");
  ASSERT_GT(offer, 10) << a.out;

  RunDir d("stage_pause");
  const GameRun r = RunGame(std::string(kStage) + "--seconds 46 " +
                            d.Script("at 2 press Canvas/BottomButtons/Pause\n"   // the opening: not offered
                                     "at 8 press Canvas/BottomButtons/Pause\n"
                                     "at 10 press @BackBtn.ClosePause\n"          // RESUME
                                     "at 12 press Canvas/BottomButtons/Pause\n"
                                     "at 18 key back\n"));
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(r.Has("t=2.000 press-refused Canvas/BottomButtons/Pause: hidden\n")) << r.out;
  EXPECT_TRUE(r.Has("t=8.000 popup PauseGUI\n")) << r.out;
  EXPECT_TRUE(r.Has(" button PopUpCanvas/PauseGUI/Buttons/Resume\n")) << r.out;
  EXPECT_TRUE(r.Has("t=12.000 popup PauseGUI\n")) << r.out;
  EXPECT_FALSE(r.Has("popup ExitGUI")) << "the back key closes the pause\n" << r.out;
  // Paused from 8 to about 10.07 and from 12 to 18.03.
  EXPECT_NEAR(r.TimeOf(" continue offer"), offer + 8.1, 0.2) << r.out;

  // Over: the end screens have their own ways out.
  RunDir over("stage_over");
  const GameRun o = RunGame(std::string(kStage) + "--seconds 40 --ads none " +
                            over.Script("at 36 press Canvas/BottomButtons/Pause\n"));
  EXPECT_TRUE(o.Has(" end-screen GameOverGUI\n")) << o.out;
  EXPECT_FALSE(o.Has("popup PauseGUI")) << o.out;
}

// RETRY plays the stage again, LOBBY leaves for the lobby; the sound switch
// stores the choice and silences the game as the settings do.
TEST(WaysOut, ThePausePopUpRetriesLeavesAndSwitchesTheSound) {
  struct Case {
    const char* press;
    const char* says;
  };
  for (const Case& c : {Case{"@PauseGUI.Retry", " scene-move Play2\n"}, Case{"@PauseGUI.Lobby", " scene-move MainLobby2\n"},
                        Case{"@PauseGUI.SoundSwitch", " setting SoundCheckOn 1\n"}}) {
    SCOPED_TRACE(c.press);
    RunDir d("pause_buttons");
    const GameRun r = RunGame(std::string(kStage) + "--seconds 11 --dump-prefs " +
                              d.Script(std::string("at 8 press Canvas/BottomButtons/Pause\nat 9 press ") + c.press + "\n"));
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(r.Has(c.says)) << r.out;
  }
  RunDir d("pause_sound");
  const GameRun r = RunGame(std::string(kStage) + "--seconds 11 --dump-prefs " +
                            d.Script("at 8 press Canvas/BottomButtons/Pause\nat 9 press @PauseGUI.SoundSwitch\n"
                                     "at 10 press @PauseGUI.SoundSwitch\n"));
  EXPECT_TRUE(r.Has(" setting SoundCheckOn 1\n")) << r.out;
  EXPECT_TRUE(r.Has(" setting SoundCheckOn 0\n")) << r.out;
  EXPECT_TRUE(r.Has("SoundCheckOn int 0\n")) << r.out;
}

// The continue advert with the app sent away during it (a window that
// lost focus, a phone's home key): the advert's countdown waits, the stage
// behind it stays frozen, and the player who comes back watches the rest
// of it, is revived and finds the stage under its exit pop-up.
TEST(WaysOut, AnAdvertHoldsStillWhileTheAppIsAway) {
  RunDir d("advert_away");
  const GameRun r = RunGame(std::string(kStage) + "--seconds 60 " +
                            d.Script("at 29 press @Continue2GUI.YesContinue\nat 30 pause\nat 40 resume\n"));
  ASSERT_EQ(r.status, 0) << r.out;
  const double shown = r.TimeOf(" ads show 0");
  ASSERT_GT(shown, 28) << r.out;
  // Five seconds of advert, less the one it played before the app left,
  // after the ten away.
  EXPECT_NEAR(r.TimeOf(" ads result finished"), shown + 15, 0.1) << r.out;
  const size_t revive = r.At(" continue revive\n");
  ASSERT_NE(revive, std::string::npos) << r.out;
  EXPECT_LT(revive, r.out.find(" popup ExitGUI\n", revive)) << r.out;
  EXPECT_FALSE(r.Has("stage-end")) << "nobody played the stage on\n" << r.out;
}

// Versus: the back key opens the exit pop-up mid-match and the duel waits
// under it (its seals come up at about 8 s when left alone).
TEST(WaysOut, TheBackKeyOpensTheExitPopUpInVersus) {
  RunDir d("versus_back");
  const GameRun r = RunGame("--headless --scene Versus --trace --seconds 14 " + d.Script("at 6 key back\n"));
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NEAR(r.TimeOf(" popup ExitGUI"), 6.03, 0.05) << r.out;
  EXPECT_FALSE(r.Has("VSGUI.ButtonOn")) << "the duel stands still\n" << r.out;
}

// Player 1 touches first and lifts last; player 2 touches a frame later and
// lifts at once. The first touch wins the round.
TEST(WaysOut, TheFirstTouchWinsAVersusRound) {
  RunDir d("versus_race");
  const GameRun r = RunGame("--headless --scene Versus --trace --seconds 11 " +
                            d.Script("at 9 press @VSGUI.Click1PButton hold 0.5\n"
                                     "at 9.05 press @VSGUI.Click2PButton finger 1\n"));
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(r.Has(" versus round 1 winner 1\n")) << r.out;
  EXPECT_FALSE(r.Has("winner 2")) << r.out;
  EXPECT_TRUE(r.Has(" press-refused @VSGUI.Click2PButton: hidden\n")) << r.out;
}

// SHARE on a headless run: the frame the screen would show is captured
// off screen, and the picture (800 x 480) lands in the pictures folder.
TEST(WaysOut, AHeadlessShareWritesThePicture) {
  RunDir d("share_headless");
  const auto pictures = d.path / "Pictures";
  std::filesystem::create_directories(pictures);
  const GameRun r = RunGame("--headless --scene Play2 --set StageNo=21 --ads none --trace --seconds 40 " +
                                d.Script("at 35 press @Result_GAME.ScreenShare\n"),
                            "XDG_PICTURES_DIR=" + pictures.string());
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(r.Has(" button Canvas/ResultGUI/Buttons/Share\n")) << r.out;
  EXPECT_FALSE(r.Has("share failed")) << r.out;
  EXPECT_FALSE(r.Has("Capture.CaptureScreen 800x480 (stand-in)")) << r.out;
  std::vector<std::filesystem::path> shared;
  for (const auto& e : std::filesystem::directory_iterator(pictures)) shared.push_back(e.path());
  ASSERT_EQ(shared.size(), 1u) << r.out;
  EXPECT_EQ(shared[0].filename().string().rfind("vorazavivo-", 0), 0u) << shared[0];
  std::ifstream png(shared[0], std::ios::binary);
  unsigned char head[24] = {};
  png.read(reinterpret_cast<char*>(head), sizeof head);
  const auto be32 = [&](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
  EXPECT_EQ(be32(16), 800);
  EXPECT_EQ(be32(20), 480);
}

}  // namespace
}  // namespace vz::test
