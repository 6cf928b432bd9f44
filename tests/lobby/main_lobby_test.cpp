/*
 * Checks the lobby's decisions twice over: as plain rule functions fed from tables, and as the
 * shipped lobby scene running on a save in memory. The Lobby fixture writes the save, puts in a
 * recording analytics service and its own scene builder, and only then loads MainLobby2, so
 * whatever the lobby reads while loading is already there. A test then steps frames with Run or
 * Key, presses buttons by their path, and compares what is shown with the store, the recorded
 * events and the names in left. The greeting falls due about 1.3 s after loading, which is why
 * many tests first run 1.4 s before they touch anything.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../kit/world.h"
#include "lobby/back_btn_main_lobby.h"
#include "lobby/gold_bonus_get.h"
#include "lobby/lobby_rules.h"
#include "lobby/main_lobby2.h"
#include "lobby/shop_manager.h"
#include "lobby/stage_item.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/prefs_store.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"
#include "platform/scene_sprites.h"
#include "platform/sdl/atlas.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "profile/varko_data_check.h"
#include "services/video_ads_check.h"

namespace vz {
namespace {

// One step of the engine in these tests, a thirtieth of a second. A wait of 0.1 s is therefore 3
// frames and one of 1.4 s is 42.
constexpr double kFrame = 1.0 / 30;

TEST(LobbyRules, OneGreetingByGiftThenAdvertThenListOrMap) {
  using G = LobbyGreeting;
  // Neighbouring rows differ in one input to pin the order of the choices. With openEvent 1, an
  // advert ready and list 1, a play time of 10.0 gives Advert, and 9.99 lets the list through. The
  // flag openEvent at 0 wins over all the other inputs.
  const struct { int openEvent; float playTime; bool ready; int list; G want; } cases[] = {
      {0, 50.0f, true, 1, G::Gift},  // a new profile: the gift, even with an advert ready
      {0, 0.0f, false, 0, G::Gift},
      {1, 10.0f, true, 1, G::Advert},  // exactly the play time asked for
      {1, 9.99f, true, 0, G::Map},
      {1, 9.99f, true, 1, G::List},
      {1, 10.0f, false, 1, G::List},   // no advert ready: the time waits for a later entry
      {1, 10.0f, false, 0, G::Map},
      {7, 0.0f, false, 2, G::Map},     // only 1 reopens the list
  };
  for (const auto& c : cases)
    EXPECT_EQ(GreetingFor(c.openEvent, c.playTime, c.ready, c.list), c.want)
        << "openEvent " << c.openEvent << ", play time " << c.playTime << ", ready " << c.ready << ", list " << c.list;
}

TEST(LobbyRules, StageEntryLook) {
  using E = StageEntry;
  // Stage 21 is the boss entry and the only one here whose look depends on stars: 29 fall short,
  // 30 open it, and a beaten boss shows as done. Stage 20 stays Open with 60 stars and a beaten
  // boss. A theme outside 0 to 2, or a flag that is neither 0 nor 1, gives Keep, which leaves the
  // entry as it was last drawn.
  const struct { int stage, theme, flag, stars, bossClear; E want; } cases[] = {
      {1, 0, 1, 0, 0, E::Open},        {2, 0, 0, 0, 0, E::Closed},     {20, 2, 1, 60, 1, E::Open},
      {21, 0, 1, 29, 0, E::BossShort}, {21, 0, 1, 30, 0, E::BossOpen}, {21, 1, 1, 45, 1, E::BossDone},
      {21, 0, 0, 60, 0, E::Closed},    {21, 0, 0, 60, 1, E::Closed},   // closed whatever the stars
      {5, 3, 1, 60, 0, E::Keep},       {5, 4, 0, 0, 0, E::Keep},       {5, -1, 1, 0, 0, E::Keep},
      {5, 0, 2, 0, 0, E::Keep},        {21, 0, -1, 60, 0, E::Keep},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StageEntryFor(c.stage, c.theme, c.flag, c.stars, c.bossClear), c.want)
        << "stage " << c.stage << " theme " << c.theme << " flag " << c.flag << " stars " << c.stars;
}

TEST(LobbyRules, WhereAnEntryLeads) {
  using X = StageExit;
  // Positive multiples of 21 lead to the boss, as 21, 42 and 63 do, and 1 alone leads to the
  // tutorial. The rows for 0 and -21 are there because a bare remainder test would take them for
  // bosses too: both leave 0 when divided by 21, yet the answer wanted is Stage.
  const struct { int total; X want; } cases[] = {{1, X::Tutorial}, {2, X::Stage},  {20, X::Stage}, {21, X::Boss},
                                                 {22, X::Stage},   {42, X::Boss},   {63, X::Boss},  {0, X::Stage},
                                                 {-21, X::Stage}};
  for (const auto& c : cases) EXPECT_EQ(StageExitFor(c.total), c.want) << "total stage " << c.total;
}

// Keeps the event names in the order they were sent, repeats included, so comparing a list with a
// single name also proves that the event was sent once and that no other came with it. Session
// calls leave no trace.
struct Events : Analytics {
  std::vector<std::string> firstTime, retention;
  void Initialize() override {}
  void StartSession() override {}
  void EndSession() override {}
  void FirstTime(const std::string& e) override { firstTime.push_back(e); }
  void Retention(const std::string& e) override { retention.push_back(e); }
};

// The shipped lobby on a save in memory. Scenes it leaves for are recorded
// and built empty, so a test sees where the lobby went.
struct Lobby : test::World {
  // Must outlive every use the engine makes of it, since the engine holds only its address; the
  // destructor below sees to that.
  Events events;
  // Names of the scenes asked for after the lobby, in order. Empty means the lobby has not been
  // left; a second departure would add a second name.
  std::vector<std::string> left;

  // World's constructor has already opened the store and handed it to the engine, so these values
  // are in place before the scene loads. The keys are plain C strings, which the caller must keep
  // alive until the constructor returns.
  explicit Lobby(const std::vector<std::pair<const char*, int>>& ints = {},
                 const std::vector<std::pair<const char*, float>>& floats = {}) {
    store.SetInt("StageNo", 1);  // the opening has played stage 1 before any lobby
    // Written after the default StageNo, so a test can replace it: a save holding {"StageNo", 4}
    // ends with 4, not 1.
    for (auto& [k, v] : ints) store.SetInt(k, v);
    for (auto& [k, v] : floats) store.SetFloat(k, v);
    // Set before the load, so that events sent while the lobby starts are recorded as well.
    engine.services.analytics = &events;
    // The builder keeps the address of this fixture. That holds because World cannot be copied, so
    // the object stays where it was made for as long as its engine lives.
    engine.SetSceneBuilder([this](Scene& s, const std::string& name, std::string& error) {
      if (name != "MainLobby2") {
        // Returning true with nothing built lets the load succeed, but the new scene has no lobby
        // in it. Once a name is recorded here, a test should look only at left, the store and the
        // events; lobby(), back() and at() would find nothing to refer to.
        left.push_back(name);
        return true;
      }
      std::vector<ContentError> errors;
      const bool ok = BuildSceneFromFile(s, name, errors);
      // Puts the content errors into the one string the loader hands back, so a broken scene file
      // shows up in the message of the failed expectation below, with its file, object and field.
      for (auto& e : errors) error += e.file + ": " + e.object + ": " + e.field + ": " + e.message + "\n";
      return ok;
    });
    std::string error;
    // EXPECT rather than ASSERT, because googletest's ASSERT macros return from the function and
    // cannot be used in a constructor.
    EXPECT_TRUE(engine.LoadSceneNow("MainLobby2", &error)) << error;
  }
  // World's destructor does the same, but it runs after this class's members are gone. Doing it
  // here takes the recorder away from the engine while events still exists; the last scene is
  // destroyed later, with the engine, and must not reach it.
  ~Lobby() { engine.services.UseStandIns(); }
  Scene& scene() { return *engine.scene(); }
  MainLobby2& lobby() { return *scene().Single<MainLobby2>(); }
  BackBtnMainLobby& back() { return *scene().Find("Lobby")->GetComponent<BackBtnMainLobby>(); }
  VarkoDataCheck& profile() { return *scene().Single<VarkoDataCheck>(); }
  // For paths the scene must hold. The expectation prints the path, so a renamed object in the
  // scene file can be told from a wrong state.
  GameObject& at(const char* path) {
    GameObject* o = scene().Find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  // Asks for the whole chain of parents, not the object's own switch: a label counts as hidden
  // when the row or window around it is off.
  bool shown(const char* path) { return at(path).activeInHierarchy(); }
  // Sets the flag on the scene's own component, so it has to be called after the scene is loaded
  // and before the greeting is decided; the tests do so before their first Run.
  void AdvertReady() { scene().Find("Services")->GetComponent<VideoAdsCheck>()->_videoADSReady = true; }
  // Hides World::Run, which also takes the frame length. The time is rounded to the nearest whole
  // number of frames: 1.2 s gives 36.5, cut to 36, and Run(kFrame) gives 1.5, cut to exactly one.
  // Counting frames keeps the sum of many small steps from adding or losing one.
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) engine.Step(kFrame);
  }
  // One press of the back key, seen by a single frame. BeginFrame then closes that frame's input,
  // so the steps of a later Run do not take it for another press. The frame is already stepped on
  // return, so its effects can be checked at once.
  void Key() {
    engine.input.backKey = true;
    engine.Step(kFrame);
    engine.input.BeginFrame();
  }
  bool MusicPlaying() { return scene().Find("Lobby")->GetComponent<AudioSource>()->IsPlaying(); }
  // True only if a player could press it now: the button is there, enabled and visible. An object
  // without a Button counts as not pressable, while a path that is not in the scene fails the test
  // through at().
  bool Pressable(const char* path) {
    Button* b = at(path).GetComponent<Button>();
    return b && b->Interactable && b->Visible();
  }
};

TEST(Lobby, ANewProfileIsGreetedWithTheGiftOnceEvenWithAnAdvertReady) {
  // No _openEvent in the save makes the profile new. The 30 s of play time and the ready advert
  // would be enough for the gold box, so its absence shows that the gift goes first.
  Lobby l({}, {{"GoldAdsBoxTime", 30.0f}});
  l.AdvertReady();
  // 36 frames, just short of the greeting; the 6 frames after it carry the clock to 1.4 s, past
  // it.
  l.Run(1.2);
  EXPECT_TRUE(l.shown("PopUpCanvas/LoadingGUI"));
  EXPECT_FALSE(l.shown("PopUpCanvas/OpenEvent"));
  l.Run(0.2);
  EXPECT_FALSE(l.shown("PopUpCanvas/LoadingGUI"));
  ASSERT_TRUE(l.shown("PopUpCanvas/OpenEvent"));
  EXPECT_FALSE(l.shown("PopUpCanvas/GoldBoxGUI"));
  // The gift is paid and marked as given when it appears, not when it is closed. The check at the
  // end of the test makes sure closing it adds nothing.
  EXPECT_EQ(l.store.GetInt("MNCount"), 50000);
  EXPECT_EQ(l.store.GetInt("_openEvent"), 1);
  EXPECT_EQ(l.lobby().MNCountText->Text, "X 50000");
  EXPECT_FALSE(l.MusicPlaying());
  EXPECT_FALSE(l.Pressable("Canvas/ThemeMap/Theme0")) << "the map waits for the gift to close";

  ASSERT_TRUE(ClickButton(l.scene(), "PopUpCanvas/OpenEvent/Body/Close"));
  l.Run(0.1);
  EXPECT_FALSE(l.shown("PopUpCanvas/OpenEvent"));
  EXPECT_TRUE(l.Pressable("Canvas/ThemeMap/Theme0"));
  EXPECT_TRUE(l.shown("Canvas/ThemeMap/Infinity0"));
  EXPECT_FALSE(l.Pressable("Canvas/ThemeMap/Theme1"));
  EXPECT_TRUE(l.shown("Canvas/ThemeMap/Lock1"));
  EXPECT_TRUE(l.MusicPlaying());
  EXPECT_EQ(l.store.GetInt("MNCount"), 50000) << "paid once";
}

TEST(Lobby, TheAdvertOfferNeedsTenSecondsOfPlayAndResetsThem) {
  // The two play times lie on either side of the 10 s limit. Showing the offer uses the time up,
  // so it returns to 0; when it is not shown the 9.99 s stay saved and go on counting towards a
  // later one. The gold stays at 7 in both cases, as the offer itself pays nothing.
  const struct { float playTime; bool offer; } cases[] = {{10.0f, true}, {9.99f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.playTime);
    Lobby l({{"_openEvent", 1}, {"MNCount", 7}}, {{"GoldAdsBoxTime", c.playTime}});
    l.AdvertReady();
    l.Run(1.4);
    EXPECT_EQ(l.shown("PopUpCanvas/GoldBoxGUI"), c.offer);
    EXPECT_FALSE(l.shown("PopUpCanvas/OpenEvent"));
    EXPECT_FLOAT_EQ(l.store.GetFloat("GoldAdsBoxTime"), c.offer ? 0.0f : c.playTime);
    EXPECT_TRUE(l.Pressable("Canvas/ThemeMap/Theme0") || c.offer) << "the map is restored either way";
    EXPECT_EQ(l.MusicPlaying(), !c.offer);
    EXPECT_EQ(l.store.GetInt("MNCount"), 7);
  }
}

// The gold box pays in the lobby: the lobby's own gold label counts it at
// once, not only the box's.
TEST(Lobby, TheGoldBoxPaymentShowsInTheLobbysGoldLabel) {
  Lobby l({{"_openEvent", 1}, {"MNCount", 7}}, {{"GoldAdsBoxTime", 10.0f}});
  l.AdvertReady();
  l.Run(1.4);
  ASSERT_TRUE(l.shown("PopUpCanvas/GoldBoxGUI"));
  // Calls the payment directly instead of playing an advert. It adds 1200, so 7 becomes 1207.
  l.at("PopUpCanvas/GoldBoxGUI").GetComponent<GoldBonusGet>()->AdsGold();
  EXPECT_EQ(l.store.GetInt("MNCount"), 1207);
  l.Run(kFrame);  // the next frame drawn
  EXPECT_EQ(l.lobby().MNCountText->Text, "X 1207");
}

// The gold and the grade at the top show the profile's values whoever
// changes them: no payer tells the lobby, and the next frame drawn shows
// the new value.
TEST(Lobby, TheGoldAndGradeLabelsFollowEveryPayerUntold) {
  // Each payer starts from 20007 gold at level 2. The shop's advert adds 1200, giving 21207; the
  // ninja costs 20000, leaving 7; GoldCount takes a signed change, so -20000 also leaves 7. The
  // last row changes the level alone, so the gold must stand still while the grade moves.
  const struct {
    const char* payer;
    std::function<void(Lobby&)> pay;
    const char* gold;
    int level;
  } cases[] = {
      {"the shop's advert gold", [](Lobby& l) { l.at("PopUpCanvas/ShopGUI").GetComponent<ShopManager>()->AdsGold(); },
       "X 21207", 2},
      {"a ninja bought in the roster",
       [](Lobby& l) {
         // An ASSERT inside a lambda ends only the lambda. The loop below would still go on to its
         // own checks, which then fail as well.
         ASSERT_TRUE(ClickButton(l.scene(), "Canvas/Menu/Roster"));
         l.Run(0.3);
         ASSERT_TRUE(ClickButton(l.scene(), "PopUpCanvas/NinjaGUI/Pages/Page0/Card3/Buy"));
       },
       "X 7", 2},
      {"gold paid straight into the profile", [](Lobby& l) { l.profile().GoldCount(-20000); }, "X 7", 2},
      {"a level gained", [](Lobby& l) { l.profile().NinjaLevel = 5; }, "X 20007", 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.payer);
    Lobby l({{"_openEvent", 1}, {"MNCount", 20007}, {"NinjaLevel", 2}});
    l.Run(1.4);
    ASSERT_EQ(l.lobby().MNCountText->Text, "X 20007");
    // For the rows that stay at level 2 both pointers lead to the same grade, so those rows also
    // prove that a payment leaves the grade label alone. The assertion comes before the names are
    // read, because GetData answers with a pointer.
    const VarkoLevelRow* before = l.profile().GetData(2);
    const VarkoLevelRow* after = l.profile().GetData(c.level);
    ASSERT_TRUE(before && after);
    ASSERT_EQ(l.lobby().GradeNameText->Text, before->gradeName);
    c.pay(l);
    l.Run(kFrame);
    EXPECT_EQ(l.lobby().MNCountText->Text, c.gold);
    EXPECT_EQ(l.lobby().GradeNameText->Text, after->gradeName);
  }
}

// After a stage from the list the save says "list", but a gold-box greeting
// shows the map: the map is the view of this visit, so every pop-up closing
// over it gives the vortex back, and the lobby's music, held for the box,
// starts when the box closes.
TEST(Lobby, AfterTheGoldBoxTheMapKeepsItsVortexAndItsMusic) {
  // Both greetings are possible here: the save asks for the list, and 10 s of play with an advert
  // ready asks for the gold box. The box wins, and the saved 1 must survive the visit, as the last
  // line checks.
  Lobby l({{"_openEvent", 1}, {"OpenMissionListGUI", 1}}, {{"GoldAdsBoxTime", 10.0f}});
  l.AdvertReady();
  l.Run(1.4);
  ASSERT_TRUE(l.shown("PopUpCanvas/GoldBoxGUI"));
  EXPECT_FALSE(l.shown("PopUpCanvas/MissionListGUI"));
  EXPECT_FALSE(l.MusicPlaying());
  l.at("PopUpCanvas/GoldBoxGUI").GetComponent<GoldBonusGet>()->Close();
  l.Run(0.1);
  EXPECT_TRUE(l.MusicPlaying()) << "the music starts as the box closes";
  ASSERT_TRUE(l.shown("Canvas/ThemeMap/Infinity0"));

  // Each row pairs the button that opens a window with the window itself. Both go through the same
  // round: the vortex goes out while the window is up and is back after it closes.
  const struct {
    const char* open;
    const char* close;
  } popups[] = {{"Canvas/Menu/Roster", "PopUpCanvas/NinjaGUI"}, {"Canvas/Menu/Shop", "PopUpCanvas/ShopGUI"}};
  for (const auto& p : popups) {
    SCOPED_TRACE(p.open);
    ASSERT_TRUE(ClickButton(l.scene(), p.open));
    l.Run(0.1);
    EXPECT_FALSE(l.shown("Canvas/ThemeMap/Infinity0"));
    l.Key();  // the back key closes the roster and the shop
    l.Run(0.1);
    EXPECT_FALSE(l.shown(p.close));
    EXPECT_TRUE(l.shown("Canvas/ThemeMap/Infinity0"));
  }
  l.Key();  // the exit question, then NO
  EXPECT_TRUE(l.shown("PopUpCanvas/ExitGUI"));
  ASSERT_TRUE(ClickButton(l.scene(), "PopUpCanvas/ExitGUI/No"));
  l.Run(0.1);
  EXPECT_TRUE(l.shown("Canvas/ThemeMap/Infinity0"));
  EXPECT_FALSE(l.shown("PopUpCanvas/MissionListGUI"));
  EXPECT_EQ(l.store.GetInt("OpenMissionListGUI"), 1) << "the next visit after a stage lists again";
}

// The stage list and the roster reach over the row of buttons at the
// bottom: the row goes while they show, labels and all, and comes back.
TEST(Lobby, TheRowOfButtonsGivesWayToTheListAndTheRoster) {
  // The labels are read rather than the buttons, and with the roster open it is the shop's label
  // that is checked, so the whole row has to go and not just the button pressed.
  Lobby l({{"_openEvent", 1}, {"OpenMissionListGUI", 1}});
  l.Run(1.4);
  ASSERT_TRUE(l.shown("PopUpCanvas/MissionListGUI"));
  l.Run(0.1);
  EXPECT_FALSE(l.shown("Canvas/Menu/Roster/Text"));
  ASSERT_TRUE(ClickButton(l.scene(), "PopUpCanvas/MissionListGUI/Body/Back"));
  l.Run(0.1);
  EXPECT_TRUE(l.shown("Canvas/Menu/Roster/Text"));
  EXPECT_TRUE(l.shown("Canvas/Menu/Settings"));
  ASSERT_TRUE(ClickButton(l.scene(), "Canvas/Menu/Roster"));
  l.Run(0.1);
  EXPECT_FALSE(l.shown("Canvas/Menu/Shop/Text"));
  l.Key();
  l.Run(0.1);
  EXPECT_TRUE(l.shown("Canvas/Menu/Shop/Text"));
}

// Pop-ups that fall due together come one after another: a new ninja
// reached by level waits under no gold box, and behind the gold box's
// dimming the lobby is still; it is announced, and marked so, only once the
// box is answered.
TEST(Lobby, ANinjaUnlockedWaitsForTheGoldBoxToBeAnswered) {
  // Level 3 has ninja 2 due, while the play time and the advert make the gold box due as well.
  Lobby l({{"_openEvent", 1}, {"NinjaLevel", 3}}, {{"GoldAdsBoxTime", 10.0f}});
  l.AdvertReady();
  // Well past the greeting, so the unlock has had ample time to come up on top of the box if
  // nothing held it back.
  l.Run(3);
  ASSERT_TRUE(l.shown("PopUpCanvas/GoldBoxGUI"));
  EXPECT_TRUE(l.shown("PopUpCanvas/GoldBoxGUIDim"));
  EXPECT_FALSE(l.shown("PopUpCanvas/UnlockGUIInLobby"));
  EXPECT_EQ(l.store.GetInt("UnlockedDone_2"), 0) << "not announced while it cannot be seen";
  ASSERT_TRUE(ClickButton(l.scene(), "PopUpCanvas/GoldBoxGUI/Close"));
  l.Run(1);
  EXPECT_FALSE(l.shown("PopUpCanvas/GoldBoxGUI"));
  EXPECT_FALSE(l.shown("PopUpCanvas/GoldBoxGUIDim"));
  ASSERT_TRUE(l.shown("PopUpCanvas/UnlockGUIInLobby"));
  EXPECT_TRUE(l.shown("PopUpCanvas/UnlockGUIInLobbyDim"));
  EXPECT_EQ(l.store.GetInt("UnlockedDone_2"), 1);
  EXPECT_EQ(l.at("PopUpCanvas/UnlockGUIInLobby/Name").GetComponent<Label>()->Text, "SUZUME");
  EXPECT_EQ(l.at("PopUpCanvas/UnlockGUIInLobby/Bonus").GetComponent<Label>()->Text,
            "Heal +50% on every perfect slash");
}

TEST(Lobby, BackFromAStageReopensThatThemesListAfterOnePointThreeSeconds) {
  // Themes count from 0, so theme 1 is titled AREA 2. Its stages 1 and 2 are marked open and stage
  // 3 is not. Stage 1 has two stars, and the star pictures count from 0 too: Star0 and Star1 light
  // up, and Star2 stays dark.
  Lobby l({{"_openEvent", 1}, {"OpenMissionListGUI", 1}, {"CurrentThemeNo", 1}, {"StageNo", 4},
           {"OpenTheme_1", 1}, {"Theme1StageClear_1", 1}, {"Theme1StageClear_2", 1}, {"Theme1StarValue_1", 2}});
  // This wait and the next lie on either side of the 1.3 s in the test's name.
  l.Run(1.25);
  EXPECT_FALSE(l.shown("PopUpCanvas/MissionListGUI"));
  l.Run(0.1);
  ASSERT_TRUE(l.shown("PopUpCanvas/MissionListGUI"));
  EXPECT_TRUE(l.MusicPlaying());
  EXPECT_EQ(l.lobby().CurrentThemeNo, 1);
  EXPECT_EQ(l.at("Canvas/TopBar/Title").GetComponent<Label>()->Text, "AREA 2");
  EXPECT_EQ(l.at("PopUpCanvas/MissionListGUI/Body/Stars/Count").GetComponent<Label>()->Text, "2");
  EXPECT_TRUE(l.Pressable("PopUpCanvas/MissionListGUI/Body/Grid/Stage1"));
  EXPECT_TRUE(l.shown("PopUpCanvas/MissionListGUI/Body/Grid/Stage1/Star1"));
  EXPECT_FALSE(l.shown("PopUpCanvas/MissionListGUI/Body/Grid/Stage1/Star2"));
  EXPECT_TRUE(l.Pressable("PopUpCanvas/MissionListGUI/Body/Grid/Stage2"));
  EXPECT_FALSE(l.Pressable("PopUpCanvas/MissionListGUI/Body/Grid/Stage3"));
  EXPECT_FALSE(l.shown("Canvas/ThemeMap/Infinity0"));

  // Its back button forgets the list between visits and gives the lobby its title back.
  ASSERT_TRUE(ClickButton(l.scene(), "PopUpCanvas/MissionListGUI/Body/Back"));
  l.Run(0.1);
  EXPECT_FALSE(l.shown("PopUpCanvas/MissionListGUI"));
  // The saved value and the lobby's own must both be cleared, or the next visit would greet with
  // the list again.
  EXPECT_EQ(l.store.GetInt("OpenMissionListGUI"), 0);
  EXPECT_EQ(l.lobby().OpenMissionListGUI(), 0);
  EXPECT_EQ(l.at("Canvas/TopBar/Title").GetComponent<Label>()->Text, "CHOOSE YOUR DESTINY");
  EXPECT_TRUE(l.Pressable("Canvas/ThemeMap/Theme1"));
}

// The rating prompt: first entry with stage 5 of theme 0 open, never again.
TEST(Lobby, RatingIsAskedOnceAfterStageFiveOfTheFirstTheme) {
  // The first row is the only one that asks. The second has been asked before; the third has not
  // reached stage 5, and its count must stay 0 so that the question can still come later.
  const struct { int stage5, rateCount; bool asked; } cases[] = {{1, 0, true}, {1, 1, false}, {0, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("stage 5 open " + std::to_string(c.stage5) + ", RateCount " + std::to_string(c.rateCount));
    Lobby l({{"_openEvent", 1}, {"Theme0StageClear_5", c.stage5}, {"RateCount", c.rateCount}});
    l.Run(1.25);
    EXPECT_FALSE(l.shown("PopUpCanvas/RateGUI"));
    l.Run(0.15);
    EXPECT_EQ(l.shown("PopUpCanvas/RateGUI"), c.asked);
    // The condition groups as (already asked or asked now) ? 1 : 0, so the count ends at 1 in the
    // first two rows and at 0 in the third.
    EXPECT_EQ(l.store.GetInt("RateCount"), c.rateCount == 1 || c.asked ? 1 : 0);
  }
}

TEST(Lobby, ANewProfilesListOpensStageOneOnlyAndItLeadsToTheTutorial) {
  Lobby l({{"_openEvent", 1}});
  l.Run(1.4);
  GameObject* hero = l.lobby().Hero;
  ASSERT_NE(hero, nullptr);
  // Moved well away first, so that standing on the theme afterwards can only come from the press.
  // World positions are compared because the two objects need not share a parent.
  hero->localPosition = {900, 400, 0};  // wherever it was left
  ASSERT_TRUE(ClickButton(l.scene(), "Canvas/ThemeMap/Theme0"));
  EXPECT_TRUE(hero->activeInHierarchy()) << "the hero jumps onto the theme";
  EXPECT_FLOAT_EQ(hero->WorldPosition().x, l.at("Canvas/ThemeMap/Theme0").WorldPosition().x);
  EXPECT_FLOAT_EQ(hero->WorldPosition().y, l.at("Canvas/ThemeMap/Theme0").WorldPosition().y);
  EXPECT_EQ(l.store.GetInt("OpenMissionListGUI"), 1);
  EXPECT_EQ(l.events.firstTime, std::vector<std::string>{"ThemeSelet0"});
  EXPECT_EQ(l.events.retention, std::vector<std::string>{"ThemePlay0"});
  // The hero is gone by now, but the list takes about a second from the press. The next two waits
  // lie on either side of that moment.
  l.Run(0.55);
  EXPECT_FALSE(hero->activeInHierarchy());
  EXPECT_FALSE(l.shown("Canvas/ThemeMap/Infinity0"));
  l.Run(0.4);
  EXPECT_FALSE(l.shown("PopUpCanvas/MissionListGUI"));
  l.Run(0.1);
  ASSERT_TRUE(l.shown("PopUpCanvas/MissionListGUI"));
  EXPECT_TRUE(l.lobby().IsMissionListPopUp());
  EXPECT_TRUE(l.Pressable("PopUpCanvas/MissionListGUI/Body/Grid/Stage1"));
  EXPECT_FALSE(l.shown("PopUpCanvas/MissionListGUI/Body/Grid/Stage1/Lock"));
  for (const char* s : {"Star0", "Star1", "Star2"})
    EXPECT_FALSE(l.shown(("PopUpCanvas/MissionListGUI/Body/Grid/Stage1/" + std::string(s)).c_str())) << s;
  // The save holds no stage flags at all, so stage 1 is open without one and stages 2 to 20 show
  // their locks. The boss has an entry of its own, checked after the loop.
  for (int n = 2; n <= 20; ++n) {
    const std::string entry = "PopUpCanvas/MissionListGUI/Body/Grid/Stage" + std::to_string(n);
    EXPECT_FALSE(l.Pressable(entry.c_str())) << entry;
    EXPECT_TRUE(l.shown((entry + "/Lock").c_str())) << entry;
  }
  EXPECT_FALSE(l.Pressable("PopUpCanvas/MissionListGUI/Body/Grid/Boss"));

  // Themes 3 and 4 have no lists: shown for one, an entry keeps what it shows.
  l.profile().CurrentThemeNo = 3;
  // Hiding and showing the list makes it draw its entries again. Under theme 3 they keep what
  // theme 0 gave them: stage 1 open, stage 2 closed.
  l.at("PopUpCanvas/MissionListGUI").SetActive(false);
  l.at("PopUpCanvas/MissionListGUI").SetActive(true);
  EXPECT_TRUE(l.Pressable("PopUpCanvas/MissionListGUI/Body/Grid/Stage1"));
  EXPECT_FALSE(l.Pressable("PopUpCanvas/MissionListGUI/Body/Grid/Stage2"));
  // Theme 0 has to be back before the press below, which is meant to lead to its first stage and
  // so to the tutorial.
  l.profile().CurrentThemeNo = 0;
  l.at("PopUpCanvas/MissionListGUI").SetActive(false);
  l.at("PopUpCanvas/MissionListGUI").SetActive(true);

  ASSERT_TRUE(ClickButton(l.scene(), "PopUpCanvas/MissionListGUI/Body/Grid/Stage1"));
  l.Run(0.45);
  EXPECT_TRUE(l.left.empty());
  l.Run(0.1);
  EXPECT_EQ(l.left, std::vector<std::string>{"Tutorial"});
}

TEST(Lobby, TheBossEntryOpensAtThirtyStarsAndLeadsToTheBoss) {
  // 29 and 30 stars lie on either side of the limit. With 45 stars but no open flag the entry
  // stays closed and shows no star notice, since stars are not what is lacking. A beaten boss can
  // be fought again.
  const struct { int stars, flag, beaten; bool open; } cases[] = {
      {29, 1, 0, false}, {30, 1, 0, true}, {45, 0, 0, false}, {30, 1, 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.stars) + " stars, open flag " + std::to_string(c.flag));
    std::vector<std::pair<const char*, int>> save = {{"_openEvent", 1}, {"OpenMissionListGUI", 1},
                                                     {"Theme0StageClear_21", c.flag}, {"BossClear_0", c.beaten}};
    // Stars on stages 1 to 15: c.stars in all.
    static const char* kStarKeys[] = {"Theme0StarValue_1",  "Theme0StarValue_2",  "Theme0StarValue_3",
                                      "Theme0StarValue_4",  "Theme0StarValue_5",  "Theme0StarValue_6",
                                      "Theme0StarValue_7",  "Theme0StarValue_8",  "Theme0StarValue_9",
                                      "Theme0StarValue_10", "Theme0StarValue_11", "Theme0StarValue_12",
                                      "Theme0StarValue_13", "Theme0StarValue_14", "Theme0StarValue_15"};
    // Gives each stage three stars and the last one the rest: 29 becomes nine stages with 3 and a
    // tenth with 2. The largest row, 45, fills the 15 keys exactly, so a row with more stars needs
    // more keys.
    for (int i = 0, left = c.stars; left > 0; ++i, left -= 3) save.push_back({kStarKeys[i], left >= 3 ? 3 : left});
    Lobby l(save);
    l.Run(1.4);
    ASSERT_TRUE(l.shown("PopUpCanvas/MissionListGUI"));
    EXPECT_EQ(l.Pressable("PopUpCanvas/MissionListGUI/Body/Grid/Boss"), c.open);
    EXPECT_EQ(l.shown("PopUpCanvas/MissionListGUI/Body/Grid/Boss/Lock"), !c.open);
    EXPECT_EQ(l.shown("PopUpCanvas/MissionListGUI/Body/Grid/Boss/StarLimit"), c.flag == 1 && !c.open);
    EXPECT_EQ(l.shown("PopUpCanvas/MissionListGUI/Body/Grid/Boss/OpenInfo"), c.open);
    EXPECT_EQ(l.shown("PopUpCanvas/MissionListGUI/Body/Grid/Boss/Done"), c.beaten == 1);
    if (!c.open) continue;
    ASSERT_TRUE(ClickButton(l.scene(), "PopUpCanvas/MissionListGUI/Body/Grid/Boss"));
    l.Run(0.35);
    EXPECT_EQ(l.left, std::vector<std::string>{"Boss"});
    EXPECT_EQ(l.store.GetInt("BossNo"), 0);
    EXPECT_EQ(l.store.GetInt("CurrentThemeNo"), 0);
  }
}

// One list shows each theme in turn: the boss entry tells this theme's boss.
TEST(Lobby, TheBossEntryFollowsTheThemeListedNotTheOneBefore) {
  // Both themes have the boss flag, but only theme 0 has the stars, ten stages with 3 each making
  // 30, and a beaten boss. Theme 1 must therefore show the star notice.
  std::vector<std::pair<const char*, int>> save = {{"_openEvent", 1}, {"OpenTheme_1", 1}, {"Theme0StageClear_21", 1},
                                                   {"Theme1StageClear_21", 1}, {"BossClear_0", 1}};
  static const char* kStarKeys[] = {"Theme0StarValue_1", "Theme0StarValue_2", "Theme0StarValue_3", "Theme0StarValue_4",
                                    "Theme0StarValue_5", "Theme0StarValue_6", "Theme0StarValue_7", "Theme0StarValue_8",
                                    "Theme0StarValue_9", "Theme0StarValue_10"};
  for (const char* k : kStarKeys) save.push_back({k, 3});
  Lobby l(save);
  l.Run(1.4);
  const char* kBoss = "PopUpCanvas/MissionListGUI/Body/Grid/Boss";
  // Theme 1 is visited again after theme 0, so a Done mark or an open button left over from theme
  // 0 would be caught.
  const struct { int theme; bool open, notice, done; } visits[] = {{1, false, true, false}, {0, true, false, true},
                                                                     {1, false, true, false}};
  for (const auto& v : visits) {
    SCOPED_TRACE("theme " + std::to_string(v.theme));
    l.lobby().ThemeSelecting(v.theme);
    // 33 frames, a little more than the second or so the list takes to appear after a theme is
    // chosen.
    l.Run(1.1);
    ASSERT_TRUE(l.shown("PopUpCanvas/MissionListGUI"));
    EXPECT_EQ(l.Pressable(kBoss), v.open);
    EXPECT_EQ(l.shown((std::string(kBoss) + "/StarLimit").c_str()), v.notice);
    EXPECT_EQ(l.shown((std::string(kBoss) + "/Done").c_str()), v.done);
    ASSERT_TRUE(ClickButton(l.scene(), "PopUpCanvas/MissionListGUI/Body/Back"));
  }
}

TEST(Lobby, BackKeyAsksToQuitAndAskedAgainCloses) {
  // Runs once from the map and once from the stage list, because closing the question must give
  // back whichever of the two was in view.
  for (int list : {0, 1}) {
    SCOPED_TRACE("OpenMissionListGUI " + std::to_string(list));
    Lobby l({{"_openEvent", 1}, {"OpenMissionListGUI", list}});
    l.Run(1.4);
    l.Key();
    EXPECT_TRUE(l.shown("PopUpCanvas/ExitGUI"));
    // Game time all but stops while the question is up, so both ways out of it, the key and Yes,
    // have to put the scale back to 1.
    EXPECT_FLOAT_EQ(l.engine.time.timeScale, 0.000001f);
    EXPECT_FALSE(l.shown("Canvas/ThemeMap/Infinity0"));
    l.Key();
    EXPECT_FALSE(l.shown("PopUpCanvas/ExitGUI"));
    EXPECT_FLOAT_EQ(l.engine.time.timeScale, 1.0f);
    // The theme map is restored, unless the stage list is the lobby's view.
    EXPECT_EQ(l.shown("Canvas/ThemeMap/Infinity0"), list == 0);
    EXPECT_EQ(l.shown("PopUpCanvas/MissionListGUI"), list == 1);
    EXPECT_FALSE(l.engine.quitRequested());

    // Asked again and answered yes: the app quits, at time scale 1.
    l.Key();
    ASSERT_TRUE(ClickButton(l.scene(), "PopUpCanvas/ExitGUI/Yes"));
    EXPECT_TRUE(l.engine.quitRequested());
    EXPECT_FLOAT_EQ(l.engine.time.timeScale, 1.0f);
  }
}

TEST(Lobby, BackKeyWithAWindowOpenClosesTheWindowsWithoutAskingToQuit) {
  Lobby l({{"_openEvent", 1}});
  l.Run(1.4);
  // Used only if the back button has no roster window of its own; the check further down that this
  // window is closed then has something to look at.
  GameObject* roster = l.scene().CreateObject("RosterProbe");  // the roster window, where the scene has none
  if (!l.back().NinjaGUI) l.back().NinjaGUI = roster;
  ASSERT_TRUE(ClickButton(l.scene(), "Canvas/Menu/Shop"));
  l.Run(0.1);
  ASSERT_TRUE(l.shown("PopUpCanvas/ShopGUI"));
  // The back key chooses by this state: with a window open it closes the windows, otherwise it
  // asks to quit. Without this check, a shop that failed to report itself would show up only as a
  // puzzling exit question.
  ASSERT_TRUE(l.lobby().IsPopUp()) << "the shop tells the lobby it is open";
  l.Key();
  EXPECT_FALSE(l.shown("PopUpCanvas/ExitGUI"));
  EXPECT_FALSE(l.shown("PopUpCanvas/ShopGUI"));
  EXPECT_FALSE(l.back().NinjaGUI->activeSelf());
  EXPECT_FALSE(l.lobby().IsPopUp());
  EXPECT_FLOAT_EQ(l.engine.time.timeScale, 1.0f);
  EXPECT_TRUE(l.shown("Canvas/ThemeMap/Infinity0"));
}

// An advert's gold under way locks the settings; once it is paid they open again.
TEST(Lobby, NoSettingsWhileAnAdvertsGoldIsUnderWay) {
  Lobby l({{"_openEvent", 1}});
  l.Run(1.4);
  ASSERT_TRUE(l.Pressable("Canvas/Menu/Settings"));
  // Stands for an advert whose gold has not been paid yet. The button follows the flag within the
  // few frames run after each change.
  l.lobby().SetIsBonusTime(true);
  l.Run(0.1);
  EXPECT_FALSE(l.Pressable("Canvas/Menu/Settings"));
  l.lobby().SetIsBonusTime(false);
  l.Run(0.1);
  EXPECT_TRUE(l.Pressable("Canvas/Menu/Settings"));
}

// The infinite run of theme 2 from the lobby left on theme 0, asked for
// while the exit question has all but stopped game time: it still leaves.
TEST(Lobby, InfiniteModeStoresItsThemeAndStage21AndLeavesEvenWhenFrozen) {
  Lobby l({{"_openEvent", 1}, {"InfinityOpen_2", 1}, {"OpenTheme_2", 1}});
  l.Run(1.4);
  ASSERT_TRUE(l.shown("Canvas/ThemeMap/Infinity2"));
  l.Key();
  ASSERT_FLOAT_EQ(l.engine.time.timeScale, 0.000001f);
  // The run's theme goes into the save for the next scene, while the lobby's own CurrentThemeNo
  // stays at 0.
  l.lobby().GotoInfiniy(2);
  EXPECT_EQ(l.store.GetInt("CurrentThemeNo"), 2);
  EXPECT_EQ(l.store.GetInt("StageNo"), 21);
  EXPECT_EQ(l.lobby().CurrentThemeNo, 0);
  EXPECT_EQ(l.events.firstTime, std::vector<std::string>{"InfinityChoose2"});
  EXPECT_EQ(l.events.retention, std::vector<std::string>{"InfinityChoose2"});
  EXPECT_TRUE(l.shown("PopUpCanvas/LoadingGUI"));
  l.lobby().GotoTheme(4);  // a second way out, pressed in the same moment, is not taken
  // At this scale 0.35 s of frames move game time by only 0.00000035 s, so the departure has to be
  // timed by real time. A single name in left, and StageNo still 21, show that the second request
  // was dropped.
  l.Run(0.35);
  EXPECT_EQ(l.left, std::vector<std::string>{"Play2"});
  EXPECT_EQ(l.store.GetInt("StageNo"), 21);

  // Time scale 0 (a pause left by a scene): the stage still loads.
  Lobby frozen({{"_openEvent", 1}, {"OpenMissionListGUI", 1}, {"Theme0StageClear_2", 1}});
  // The list must open before time is stopped, as its button is the one pressed. At scale 0 game
  // time does not move at all, a harder case than the tiny scale above.
  frozen.Run(1.4);
  frozen.engine.time.timeScale = 0;
  ASSERT_TRUE(ClickButton(frozen.scene(), "PopUpCanvas/MissionListGUI/Body/Grid/Stage2"));
  frozen.Run(0.35);
  EXPECT_EQ(frozen.left, std::vector<std::string>{"Play2"});
  EXPECT_EQ(frozen.store.GetInt("StageNo"), 2);
  EXPECT_EQ(frozen.store.GetInt("CurrentThemeNo"), 0);
}

// The roster window and the lobby's hero figure name every ninja's pictures,
// but a ninja's pages are some twenty megabytes: the lobby loads with the
// saved ninja's alone, and another's load when he is first put on.
TEST(Lobby, ReachesTheSavedNinjasPagesAndNoOtherNinjas) {
  AtlasIndex atlas;
  std::string error;
  // Read straight from the art folder: the index leads from a sprite's name to its page, and from
  // the page to its group, such as ninja_4.
  ASSERT_TRUE(LoadAtlasIndex(DefaultArtDir() + "/atlas.json", atlas, error)) << error;
  for (int hero : {0, 4, 10}) {
    SCOPED_TRACE("HeroNo " + std::to_string(hero));
    const std::string owned = "HasNinjaNo" + std::to_string(hero);
    Lobby l({{"HeroNo", hero}, {owned.c_str(), 1}});
    const std::string mine = "ninja_" + std::to_string(hero);
    std::set<std::string> groups;
    // Taken right after loading, with no frame run, so it covers what the scene reaches on entry.
    // Names the atlas does not hold are passed over.
    for (const std::string& n : SceneSprites(l.scene())) {
      auto it = atlas.sprites.find(n);
      if (it == atlas.sprites.end()) continue;
      const std::string& group = atlas.pages[static_cast<size_t>(it->second.page)].group;
      groups.insert(group);
      if (group.rfind("ninja_", 0) == 0) {
        // The whole group name is compared, so for ninja 10 a page of ninja_1 would still be
        // caught, though one name begins with the other.
        EXPECT_EQ(group, mine) << n << " is another ninja's art";
      }
    }
    // Keeps the loop above from passing on nothing: had no sprite been collected, it would have
    // found no other ninja's art either.
    EXPECT_TRUE(groups.count(mine)) << "the saved ninja's own pages are not reached";
    EXPECT_TRUE(groups.count("portraits")) << "every card's portrait stays in the reach";
  }
}

}  // namespace
}  // namespace vz
