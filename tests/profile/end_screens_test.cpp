// The end screens of a stage: the stage-clear screen, the infinite mode's
// result screen, the experience panel, the unlock announcer and the gold
// box, each on a small scene built here with made-up tables and stand-in
// providers for the adverts, the games service, the hero and the scene
// change.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../kit/world.h"
#include "../support/stage_flow_probe.h"
#include "links/scene_links.h"
#include "links/service_links.h"
#include "links/stage_links.h"
#include "lobby/gold_bonus_get.h"
#include "lobby/unlock_check.h"
#include "platform/engine.h"
#include "platform/prefs_store.h"
#include "platform/ui.h"
#include "profile/mission_clear_gui.h"
#include "profile/mission_data_check.h"
#include "profile/next_battle_gui.h"
#include "profile/ninja_data_check.h"
#include "profile/result_game.h"
#include "profile/total_exp_gui.h"
#include "profile/varko_data_check.h"

namespace vz {
namespace {

// Gives a fake component its type record, stating that Self provides Link. The template makes a
// separate static record for each pair of Self and Link, so the fakes below do not share one.
template <class Self, class Link>
const TypeInfo& FakeType(const char* name) {
  // The lambda runs once, on the first call, and later calls return a reference to the same
  // object. A name passed on a later call has no effect.
  static const TypeInfo info = [name] {
    TypeInfo i;
    i.name = name;
    TypeBuilder<Self> b(i);
    b.template Provides<Link>();
    return i;
  }();
  return info;
}

// Notes the reward code of each advert asked for and does nothing more. It does not report a
// finished advert, so a test that needs the reward has to call the receiver itself. The one flag
// answers both readiness questions.
struct FakeAds : Component, AdvertLink {
  bool ready = true;
  std::vector<int> shown;
  void ShowRewardedAd(int no) override { shown.push_back(no); }
  bool VideoADSReady() const override { return ready; }
  bool AdvertReadyNow() const override { return ready; }
  const TypeInfo& Type() const override { return FakeType<FakeAds, AdvertLink>("FakeAds"); }
};

// Records achievements, leaderboard scores and board openings in call order and says that it is
// connected, so calls that depend on a connection can be counted.
struct FakeGames : Component, GamesServiceLink {
  std::vector<std::pair<int, long>> scores;
  std::vector<int> achieved;
  int boards = 0;
  void Achieve(int no) override { achieved.push_back(no); }
  void SetLeaderBoardScore(int no, long v) override { scores.emplace_back(no, v); }
  void OpenLeaderBoard() override { ++boards; }
  bool IsConnected() const override { return true; }
  const TypeInfo& Type() const override { return FakeType<FakeGames, GamesServiceLink>("FakeGames"); }
};

// Supplies the two slash counts that the experience panel reads. The remaining methods return
// neutral values or do nothing, as no fight takes place in these scenes.
struct FakeHero : Component, HeroLink {
  int perfect = 0, super = 0;
  int CurrentArea() const override { return 0; }
  int Judgement() const override { return 0; }
  bool Attacking() const override { return false; }
  int VarkoEffect() const override { return 0; }
  bool TakeVorazAvivo() override { return false; }
  bool TakeVarkoFail() override { return false; }
  void AreaAdd() override {}
  void MorunTouch(const GameObject&) override {}
  int PerfectSlashes() const override { return perfect; }
  int SuperSlashes() const override { return super; }
  const TypeInfo& Type() const override { return FakeType<FakeHero, HeroLink>("FakeHero"); }
};

// Records the requested scene names instead of changing the scene, so the world stays usable for
// checks after a screen asks to leave. A restart is noted as the word "restart".
struct FakeSceneChange : Component, SceneChangeLink {
  std::vector<std::string> gotos;
  void Goto(std::string name) override { gotos.push_back(name); }
  void Restart() override { gotos.push_back("restart"); }
  const TypeInfo& Type() const override { return FakeType<FakeSceneChange, SceneChangeLink>("FakeSceneChange"); }
};

// With 60 s on the clock and star limits of 30, 20 and 10 s, 55 s left means 5 s taken and three
// stars, while 45 s left means 15 s and two stars.
MissionRow Mission(int id, std::string type) {
  MissionRow m;
  m.id = id;
  m.MissionType = std::move(type);
  m.MissionValue = 5;
  m.RoundTime = 60;
  m.Star1 = 30;
  m.Star2 = 20;
  m.Star3 = 10;
  return m;
}

// Fills in the fields the unlock and gold code depends on and leaves the rest at their defaults.
// The level matters for the ninjas of type Level.
NinjaRow Ninja(int id, std::string unlockType, int level) {
  NinjaRow n;
  n.id = id;
  n.coinBonus = 1;
  n.UnlockType = std::move(unlockType);
  n.UnlockLevel = level;
  return n;
}

// One simulated frame of 30 a second. Waiting times in the tests are turned into whole frames of
// this length.
constexpr double kFrame = 1.0 / 30;

// A play scene cut down to what the end screens touch.
struct EndWorld : test::World {
  // The scene's components receive pointers to these three members, not copies, so a table changed
  // after Load is seen by the scene as well.
  MissionTable missions;
  NinjaTable ninjas;
  VarkoLevelTable levels;
  // These pointers are null until Load has run, and they point to components that belong to the
  // loaded scene.
  VarkoDataCheck* profile = nullptr;
  FakeAds* ads = nullptr;
  FakeGames* games = nullptr;
  FakeHero* hero = nullptr;
  FakeSceneChange* sceneChange = nullptr;

  EndWorld() : test::World(test::Content::AsIs) {
    // Stage 5 is the default. A test that needs another stage overwrites it before Load, so the
    // components find it when the scene comes up.
    store.SetInt("StageNo", 5);
    // Stages 5, 19 and 20 of theme 0 and theme 0's infinite mode.
    missions.rows = {Mission(5, "Round"), Mission(19, "Round"), Mission(20, "Round"), Mission(21, "Muhan")};
    ninjas.rows = {Ninja(0, "None", 0), Ninja(1, "Boss", 0), Ninja(2, "Level", 3), Ninja(6, "Level", 5)};
    // Level n's bar is row n + 1; row 4 is the worked example's 60.
    const int need[] = {0, 15, 25, 40, 60, 80, 100};
    // Row ids equal their index, from 0 to 6, and the rank title carries the number, which lets a
    // test read the level off the grade text.
    for (int id = 0; id < 7; ++id) levels.rows.push_back({id, need[id], "Rank " + std::to_string(id), ""});
  }

  // Builds the scene; `build` adds the screen under test.
  template <class F>
  void Load(F build) {
    // A fatal assertion in a helper leaves only the helper, and it requires a void return type. A
    // test whose scene failed to load would go on with null pointers.
    ASSERT_TRUE(engine.LoadSceneWith("t", [&](Scene& s, std::string&) {
      s.CreateObject("Profile")->AddComponent<VarkoDataCheck>();
      s.CreateObject("Missions")->AddComponent<MissionDataCheck>();
      s.CreateObject("Ninjas")->AddComponent<NinjaDataCheck>();
      s.CreateObject("GM")->AddComponent<StageFlowProbe>();
      ads = s.CreateObject("Ads")->AddComponent<FakeAds>();
      games = s.CreateObject("Games")->AddComponent<FakeGames>();
      hero = s.CreateObject("Hero")->AddComponent<FakeHero>();
      sceneChange = s.CreateObject("SceneMove")->AddComponent<FakeSceneChange>();
      // The screen is added last, so the profile, the table holders and the fakes already exist in
      // the scene when it is built.
      build(s);
      return true;
    }));
    // The tables are attached after loading. The screens under test are built hidden and are shown
    // later, so these tables are in place by the time they start work.
    Scene& s = *engine.scene();
    profile = s.Single<VarkoDataCheck>();
    s.Single<MissionDataCheck>()->MissionData = &missions;
    s.Single<NinjaDataCheck>()->NinjaData = &ninjas;
    profile->VarkoLevelData = &levels;
  }
  // Steps whole frames until the given time is reached or passed, so the real time is rounded up:
  // Run(0.12) makes four frames, about 0.133 s.
  void Run(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) engine.Step(kFrame);
  }
};

// The object is switched off before the caller adds a component, so the component starts out on an
// inactive object and wakes when the test activates it.
GameObject* Hidden(Scene& s, const char* name, GameObject* parent) {
  GameObject* o = s.CreateObject(name, parent);
  o->SetActive(false);
  return o;
}

// The stage-clear screen with every reference it has, hidden at first.
struct ClearScreen {
  MissionClearGUI* gui = nullptr;
  GameObject* box = nullptr;
  GameObject* unlock = nullptr;

  // Builds the whole tree that the screen refers to. The gold box has no parent, so it does not
  // depend on the screen's own root being visible.
  void Build(Scene& s) {
    GameObject* root = Hidden(s, "MissionClearGUI", nullptr);
    gui = root->AddComponent<MissionClearGUI>();
    for (int i = 0; i < 3; ++i) gui->Star.push_back(Hidden(s, ("Star" + std::to_string(i)).c_str(), root));
    box = gui->GoldBoxEventGUI = Hidden(s, "GoldBox", nullptr);
    GameObject* buttons = gui->BottomButton = Hidden(s, "BottomButton", root);
    // The button is created active under a hidden parent. Its own flag therefore stays true unless
    // the screen switches it off, which is what the tests read with activeSelf.
    gui->NextButton = s.CreateObject("Next", buttons);
    unlock = gui->UnlockCheck = Hidden(s, "Unlock", root);
    gui->LoadingGUI = Hidden(s, "Loading", root);
    gui->Treasure = Hidden(s, "Treasure", root);
    gui->GoldGet = Hidden(s, "GoldGet", root);
    gui->ClearTimeText = s.CreateObject("ClearTime", root)->AddComponent<Label>();
    gui->GoldText = s.CreateObject("GoldText", root)->AddComponent<Label>();
    gui->Face = s.CreateObject("Face", root)->AddComponent<Image>();
    // A name that the face does not have at first, so the test can tell when the screen has
    // swapped the sprite.
    gui->FaceOff = SpriteRef{"face/off"};
  }
  // Counts the stars' own flags, so the result does not depend on whether the screen around them
  // is visible.
  int StarsShown() const {
    int n = 0;
    for (GameObject* st : gui->Star) n += st->activeSelf() ? 1 : 0;
    return n;
  }
};

// ---------------------------------------------------------------- clear

TEST(ClearTimeText, RoundsAndGroupsThousands) {
  // The fraction is rounded to the nearest second: 42.6 gives 43 and 42.4 gives 42. 999.5 goes up
  // to 1000, which is also the first value to need a comma.
  const struct { float seconds; const char* text; } cases[] = {
      {42.6f, "CLEAR TIME:  43 SECONDS"},   {42.4f, "CLEAR TIME:  42 SECONDS"},
      {0.0f, "CLEAR TIME:  0 SECONDS"},     {999.5f, "CLEAR TIME:  1,000 SECONDS"},
      {1234567.f, "CLEAR TIME:  1,234,567 SECONDS"},
  };
  for (const auto& c : cases) EXPECT_EQ(ClearTimeText(c.seconds), c.text) << c.seconds;
}

// The stage's stars are saved before they are shown and never lowered, the
// next stage opens, the stars come in one by one, then the face, the chest
// and the gold; stage 20 (the theme's last) has no "next" button.
TEST(MissionClearGUI, SavesStarsOpensTheNextStageAndPaysOnce) {
  // The clock value is the time left, not the time taken. The cases cover a first result, a worse
  // one that must not lower the saved stars, a better one that raises them, and the last stage of
  // the theme.
  const struct { int stage; int savedStars; float clockLeft; int stars; int saved; bool next; } cases[] = {
      {5, 0, 55, 3, 3, true},    // 5 s taken: three stars
      {5, 3, 45, 2, 3, true},    // two stars now, three saved before: stays 3
      {19, 1, 45, 2, 2, true},   // better than before: raised
      {20, 0, 55, 3, 3, false},  // the theme's last stage: no next button
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    EndWorld w;
    w.store.SetInt("StageNo", c.stage);
    w.store.SetInt("Theme0StarValue_" + std::to_string(c.stage), c.savedStars);
    ClearScreen screen;
    w.Load([&](Scene& s) { screen.Build(s); });
    w.profile->ClearTime = c.clockLeft;
    // With no advert ready the gold box stays out of this test, which leaves the mission's own
    // gold as the one payment.
    w.ads->ready = false;
    screen.gui->gameObject->SetActive(true);
    // Four frames are enough for the saving but not for the show, so the checks up to the next Run
    // see the state right after the screen appears.
    w.Run(0.12);
    EXPECT_EQ(w.store.GetInt("Theme0StarValue_" + std::to_string(c.stage)), c.saved);
    // The next stage is opened by number alone: after stage 20 this is 21, the infinite mode of
    // the theme.
    EXPECT_EQ(w.store.GetInt("Theme0StageClear_" + std::to_string(c.stage + 1)), 1);
    // The division is between whole numbers. Stage 5 with three stars gives 5 / 3 + 1 = 2 and so 3
    // x 2 x 10 = 60; stage 19 with two stars gives 7 and so 140.
    const int gold = c.stars * 1 * ((c.stage + 0) / 3 + 1) * 10;
    EXPECT_EQ(w.store.GetInt("MNCount"), gold) << "the gold is saved with the stars, in one change";
    EXPECT_EQ(w.profile->MNCount, 0) << "but not counted in before the chest";
    w.Run(0.5);
    // A little over 0.6 s has passed, so the first two stars are up and a third is still to come.
    // A result of two stars is already complete here.
    EXPECT_EQ(screen.StarsShown(), std::min(c.stars, 2)) << "one star each 0.5 s";
    w.Run(2.5);
    EXPECT_EQ(screen.StarsShown(), c.stars);
    EXPECT_EQ(screen.gui->Face->Sprite.name, "face/off");
    EXPECT_EQ(w.profile->MNCount, gold);
    EXPECT_EQ(w.store.GetInt("MNCount"), gold);
    EXPECT_TRUE(screen.gui->Treasure->activeSelf());
    // Leaves time for the gold text to reach its final amount and for the buttons to follow it.
    w.Run(2);
    EXPECT_EQ(screen.gui->GoldText->Text, std::to_string(gold));
    EXPECT_TRUE(screen.gui->BottomButton->activeSelf());
    EXPECT_EQ(screen.gui->NextButton->activeSelf(), c.next);
    EXPECT_TRUE(screen.unlock->activeSelf());
    // The amount was stored at the start and counted in at the chest. A second payment at either
    // point would show here as a larger sum.
    EXPECT_EQ(w.store.GetInt("MNCount"), gold) << "paid once";
  }
}

TEST(MissionClearGUI, GoldBoxNeedsTenSecondsOfPlayAndAReadyAdvert) {
  // The limit of ten seconds is inclusive: 9.9 is refused and 10.0 accepted. 30 s of play without
  // a ready advert is refused too, so both conditions must hold.
  const struct { float playTime; bool ready; bool offered; } cases[] = {
      {9.9f, true, false}, {10.0f, true, true}, {30.0f, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.playTime) + (c.ready ? " ready" : " not ready"));
    EndWorld w;
    w.store.SetInt("StageNo", 5);
    w.store.SetFloat("GoldAdsBoxTime", c.playTime);
    ClearScreen screen;
    w.Load([&](Scene& s) { screen.Build(s); });
    w.profile->ClearTime = 50;
    w.ads->ready = c.ready;
    screen.gui->gameObject->SetActive(true);
    w.Run(4.5);
    EXPECT_EQ(screen.box->activeSelf(), c.offered);
    // Offering the box sets the collected play time back to 0. When it is not offered the time is
    // kept and goes on counting towards the next offer.
    EXPECT_FLOAT_EQ(w.store.GetFloat("GoldAdsBoxTime"), c.offered ? 0.0f : c.playTime);
  }
}

TEST(MissionClearGUI, NextStageStoresTheNextAndLoadsThePlayScene) {
  EndWorld w;
  w.store.SetInt("StageNo", 5);
  ClearScreen screen;
  w.Load([&](Scene& s) { screen.Build(s); });
  screen.gui->gameObject->SetActive(true);
  // Lets the star and gold sequence finish before the button is used, as it would be for a player
  // who sees the buttons.
  w.Run(5);
  screen.gui->NextStage();
  EXPECT_EQ(w.store.GetInt("StageNo"), 6);
  EXPECT_TRUE(screen.gui->LoadingGUI->activeSelf());
  // The stage number and the loading picture change at once, but the scene change waits 0.5 s. The
  // checks at about 0.4 s and 0.6 s lie on either side of it.
  w.Run(0.4);
  EXPECT_TRUE(w.sceneChange->gotos.empty()) << "after 0.5 s";
  w.Run(0.2);
  EXPECT_EQ(w.sceneChange->gotos, std::vector<std::string>{"Play2"});
}

// ---------------------------------------------------------------- result

struct ResultScreen {
  // Build leaves the best-combo line and the stage's record label unset; the test that looks at
  // them adds them itself.
  Result_GAME* gui = nullptr;
  void Build(Scene& s) {
    GameObject* root = Hidden(s, "ResultGUI", nullptr);
    gui = root->AddComponent<Result_GAME>();
    gui->BestStageClearText = s.CreateObject("Count", root)->AddComponent<Label>();
    gui->BeforeBestText = s.CreateObject("Best", root)->AddComponent<Label>();
    gui->BestMarkGUI = Hidden(s, "BestMark", root);
    gui->Treasure = Hidden(s, "Treasure", root);
    gui->GoldGet = Hidden(s, "GoldGet", root);
    gui->GoldText = s.CreateObject("GoldText", root)->AddComponent<Label>();
    gui->Buttons = Hidden(s, "Buttons", root);
    gui->UnlockCheck = Hidden(s, "Unlock", root);
    gui->FallingLeafs = Hidden(s, "Leaves", root);
    gui->GoldBoxEventGUI = Hidden(s, "GoldBox", nullptr);
    gui->ShareGUI = Hidden(s, "Share", root);
  }
};

// r = 2 counts "0", "0" and is a best of 0 with no gold; r = 14 counts up to
// 12 and saves 12 over a record of 12 or less, not over a higher one. The
// theme's record is submitted in every case.
TEST(Result_GAME, CountsUpSavesTheRecordAndSubmitsIt) {
  // The areas cleared are the round number less 2, so 14 gives 12 and 300 gold at 25 each.
  // Equalling the record of 12 still shows the mark, while a record of 20 stays and shows none.
  const struct { int rounds; int savedBest; int best; bool mark; int gold; } cases[] = {
      {2, 0, 0, true, 0}, {14, 12, 12, true, 300}, {14, 5, 12, true, 300}, {14, 20, 20, false, 300}};
  for (const auto& c : cases) {
    SCOPED_TRACE("r = " + std::to_string(c.rounds) + ", saved " + std::to_string(c.savedBest));
    EndWorld w;
    w.store.SetInt("StageNo", 21);
    w.store.SetInt("BestStageClear_0", c.savedBest);
    ResultScreen screen;
    w.Load([&](Scene& s) { screen.Build(s); });
    w.profile->CurrentGameRoundNo = c.rounds;
    w.ads->ready = false;
    screen.gui->gameObject->SetActive(true);
    // Collects the distinct texts of the count label, one entry per change. The empty text before
    // the first count is skipped.
    std::vector<std::string> shown;
    // Sixty frames are 2 s, well over the 13 frames that the longest count here, 0 to 12, takes.
    for (int f = 0; f < 60; ++f) {
      w.engine.Step(kFrame);
      const std::string& t = screen.gui->BestStageClearText->Text;
      if (!t.empty() && (shown.empty() || shown.back() != t)) shown.push_back(t);
    }
    EXPECT_EQ(shown.back(), std::to_string(std::max(c.rounds - 2, 0)));
    // A skipped number would make the list shorter than expected: 12 areas must give 13 entries,
    // and no areas a single "0".
    EXPECT_EQ(static_cast<int>(shown.size()), std::max(c.rounds - 2, 0) + 1) << "0, 1, ... one a frame";
    EXPECT_EQ(w.store.GetInt("BestStageClear_0"), c.best);
    ASSERT_FALSE(w.games->scores.empty());
    // The record is submitted and not the result of this game: in the last case 12 areas were
    // cleared but 20 is sent. The first number is the theme.
    EXPECT_EQ(w.games->scores.back(), (std::pair<int, long>{0, c.best}));
    EXPECT_EQ(screen.gui->BestMarkGUI->activeSelf(), c.mark);
    EXPECT_EQ(screen.gui->BeforeBestText->Text, "(Best: " + std::to_string(c.best) + ")");
    w.Run(4);
    EXPECT_EQ(w.store.GetInt("MNCount"), c.gold) << "(r - 2) x 1 x 1 x 25";
    EXPECT_EQ(screen.gui->Treasure->activeSelf(), c.gold > 0);
    EXPECT_TRUE(screen.gui->Buttons->activeSelf());
    EXPECT_TRUE(screen.gui->UnlockCheck->activeSelf());
  }
}

// NEW RECORD is for the areas cleared: 11 against a record of 12 shows no
// mark even when the game's combo is the theme's new best, which gets its
// own line; a record made shows the mark without the combo line. Every
// label shows the same record, the stage's "BEST RECORD" too.
TEST(Result_GAME, NewRecordIsForTheAreasAndABestComboHasItsOwnLine) {
  // Both counters are stored one or two above what is shown: 13 rounds are 11 areas, and a combo
  // counter of 9 is a combo of 8. Each case beats one record and misses the other, so the two
  // lines cannot stand in for each other.
  const struct {
    int rounds, savedBest, combo, savedCombo;
    bool mark, comboLine;
    int best;
  } cases[] = {
      {13, 12, 9, 3, false, true, 12},  // 11 areas, combo 8 over 3
      {16, 12, 2, 3, true, false, 14},  // 14 areas, combo 1 under 3
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("r = " + std::to_string(c.rounds));
    EndWorld w;
    w.store.SetInt("StageNo", 21);
    w.store.SetInt("BestStageClear_0", c.savedBest);
    w.store.SetInt("BestMorunCombo_0", c.savedCombo);
    ResultScreen screen;
    Label* record = nullptr;
    w.Load([&](Scene& s) {
      screen.Build(s);
      // The combo line starts hidden with its label inside it, so one flag tells whether the
      // screen decided to show it.
      GameObject* line = Hidden(s, "BestCombo", screen.gui->gameObject);
      screen.gui->BestComboGUI = line;
      screen.gui->BestComboText = s.CreateObject("Text", line)->AddComponent<Label>();
      record = s.CreateObject("MissionText")->AddComponent<Label>();
      // Starts with the old record, as a label written before the game would. In the second case
      // the screen has to rewrite it from 12 to 14.
      record->Text = "BEST RECORD: " + std::to_string(c.savedBest);
      screen.gui->BestRecordText = record;
    });
    w.profile->CurrentGameRoundNo = c.rounds;
    w.profile->CurrentMorunCombo = c.combo;
    w.ads->ready = false;
    screen.gui->gameObject->SetActive(true);
    w.Run(5);
    EXPECT_EQ(screen.gui->BestMarkGUI->activeSelf(), c.mark);
    EXPECT_EQ(screen.gui->BestComboGUI->activeSelf(), c.comboLine);
    if (c.comboLine) {
      EXPECT_EQ(screen.gui->BestComboText->Text, "NEW BEST COMBO: " + std::to_string(c.combo - 1));
    }
    EXPECT_EQ(screen.gui->BeforeBestText->Text, "(Best: " + std::to_string(c.best) + ")");
    EXPECT_EQ(record->Text, "BEST RECORD: " + std::to_string(c.best));
  }
}

// Unlike on the stage-clear screen, the test stores no play time, so the advert alone decides
// whether the box appears.
TEST(Result_GAME, OffersTheGoldBoxWheneverAnAdvertIsReadyAndOpensTheBoard) {
  for (bool ready : {false, true}) {
    EndWorld w;
    w.store.SetInt("StageNo", 21);
    ResultScreen screen;
    w.Load([&](Scene& s) { screen.Build(s); });
    w.ads->ready = ready;
    screen.gui->gameObject->SetActive(true);
    w.Run(4);
    EXPECT_EQ(screen.gui->GoldBoxEventGUI->activeSelf(), ready);
    screen.gui->OpenRanking();
    EXPECT_EQ(w.games->boards, 1);
    screen.gui->ScreenShare();
    EXPECT_TRUE(screen.gui->ShareGUI->activeSelf());
  }
}

// ---------------------------------------------------------------- gold box

TEST(GoldBonusGet, OneAskOneAdvertAndTheGoldPaidOnce) {
  EndWorld w;
  // The starting gold is not 0, so the test can tell adding the reward from setting it: 100 + 1200
  // = 1300.
  w.store.SetInt("MNCount", 100);
  // A time above 0 is needed for the reset to 0 below to prove anything.
  w.store.SetFloat("GoldAdsBoxTime", 7);
  GoldBonusGet* box = nullptr;
  w.Load([&](Scene& s) {
    GameObject* root = Hidden(s, "GoldBox", nullptr);
    box = root->AddComponent<GoldBonusGet>();
    box->AdsGoldGetButton = s.CreateObject("Watch", root);
    box->DoneMessageGUI = Hidden(s, "Done", root);
    box->MnCountText = s.CreateObject("Gold", box->DoneMessageGUI)->AddComponent<Label>();
  });
  // Activating the box wakes it without a frame being stepped, so both taps below fall before the
  // first frame.
  box->gameObject->SetActive(true);
  box->ADSGoldASK();
  box->ADSGoldASK();  // two taps inside one frame
  EXPECT_FALSE(box->AdsGoldGetButton->activeSelf());
  EXPECT_EQ(w.ads->shown, std::vector<int>{2}) << "one advert, with the gold box's reward code";
  // Called by hand because FakeAds only notes the request. The gold is paid here, on the finished
  // advert, and not when it is asked for.
  box->AdsGold();  // the bridge: one finished advert
  EXPECT_EQ(w.store.GetInt("MNCount"), 1300);
  EXPECT_EQ(w.store.GetInt("BuyedAdsGoldGetCount"), 1);
  EXPECT_FLOAT_EQ(w.store.GetFloat("GoldAdsBoxTime"), 0.0f);
  EXPECT_TRUE(box->DoneMessageGUI->activeSelf());
  // The label shows the new total and not the 1200 just won.
  EXPECT_EQ(box->MnCountText->Text, "X 1300");
  // The message goes away by itself after about a second; 1.1 s lies just past that.
  w.Run(1.1);
  EXPECT_FALSE(box->DoneMessageGUI->activeSelf());
}

TEST(NextBattleGUI, ShowsTheRoundEachTimeItIsShown) {
  EndWorld w;
  NextBattleGUI* round = nullptr;
  w.Load([&](Scene& s) {
    GameObject* root = Hidden(s, "NextBattleGUI", nullptr);
    round = root->AddComponent<NextBattleGUI>();
    round->RoundNameText = s.CreateObject("Text", root)->AddComponent<Label>();
  });
  // The second pass shows the object again with a new round number, so a text set on the first
  // showing alone would still read "ROUND 1". No frame is stepped, so the text must be written
  // during activation.
  for (int r : {1, 7}) {
    w.profile->CurrentGameRoundNo = r;
    round->gameObject->SetActive(true);
    EXPECT_EQ(round->RoundNameText->Text, "ROUND " + std::to_string(r));
    round->gameObject->SetActive(false);
  }
}

// ---------------------------------------------------------------- experience

// The worked example and the edges of the level table: below, at and above
// what the level misses, a leftover that fills the next level too, and the
// last row, past which nothing is read.
TEST(CreditExperience, LevelsLeftoversAndTheLastRow) {
  // Level n is filled by the amount in row n + 1: level 3 needs 60, level 4 needs 80 and level 5
  // needs 100.
  const std::vector<int> need = {0, 15, 25, 40, 60, 80, 100};  // rows 0..6
  // An empty answer marks the end of the table. The bounds check also covers negative levels, so
  // the code under test cannot read outside the vector.
  const NeedExpOf needOf = [&](int level) -> std::optional<int> {
    if (level < 0 || level >= static_cast<int>(need.size())) return std::nullopt;
    return need[level];
  };
  // In the fifth case level 3 takes the 20 it misses, level 4 takes 80 and 5 are left at level 5.
  // In the sixth, level 5 takes 10 of the 50 and the other 40 land on level 6. In the last, 10 +
  // 500 is cut to the bar's 100.
  const struct { int level, last, exp; int toLevel, toLast; std::vector<int> ups; bool top; } cases[] = {
      {3, 40, 19, 3, 59, {}, false},         // 19 < 20 missing
      {3, 40, 20, 4, 0, {4}, false},         // exactly the missing 20
      {3, 40, 21, 4, 1, {4}, false},         // above: leftover 1
      {3, 40, 0, 3, 40, {}, false},          // nothing earned
      {3, 40, 20 + 80 + 5, 5, 5, {4, 5}, false},  // the leftover fills level 4 as well
      {5, 90, 50, 6, 40, {6}, true},         // level 6 is the last row: its own bar, none beyond
      {6, 10, 500, 6, 100, {}, true},        // at the top: the bar stops full
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " with " + std::to_string(c.last) + ", +" + std::to_string(c.exp));
    const ExpCredit r = CreditExperience(c.level, c.last, c.exp, needOf);
    EXPECT_EQ(r.level, c.toLevel);
    EXPECT_EQ(r.lastExp, c.toLast);
    EXPECT_EQ(r.levelUps, c.ups);
    EXPECT_EQ(r.atTop, c.top);
  }
}

struct ExpPanel {
  TotalEXPGUI* gui = nullptr;
  void Build(Scene& s) {
    GameObject* root = Hidden(s, "TotalEXPGUI", nullptr);
    gui = root->AddComponent<TotalEXPGUI>();
    // Creates a named child with a label under the panel's root, so the seven text fields below
    // differ only in the name.
    auto label = [&](const char* n) { return s.CreateObject(n, root)->AddComponent<Label>(); };
    gui->ExpText = label("Exp");
    gui->EXPCountText = label("Count");
    gui->GradeText = label("Grade");
    gui->VorazAvivoText = label("Super");
    gui->VarkoText = label("Perfect");
    gui->CurrentKillText = label("Kills");
    gui->EXPSlider = s.CreateObject("Bar", root)->AddComponent<Bar>();
    gui->LevelUp = Hidden(s, "LevelUp", root);
  }
};

// The panel on its scene: the worked example (5 perfect slashes, 2 super
// slashes, 8 or 9 kills at level 3 with 40 of 60), a double level-up, and
// the count label and the bar in step at every frame of the count-up.
TEST(TotalEXPGUI, CreditsTheGameOnceAndSavesLevelAndExperience) {
  // The earned experience is 5 for the perfect slashes, 6 for the super slashes and one per kill.
  // 8 kills give 19, one short of the missing 20; 9 fill the level exactly; 94 give 105 and so two
  // levels with 5 left.
  const struct { int level, last, kills; int toLevel, toLast; const char* grade; } cases[] = {
      {3, 40, 8, 3, 59, "Rank 3"}, {3, 40, 9, 4, 0, "Rank 4"}, {3, 40, 9 + 85, 5, 5, "Rank 5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.kills) + " kills");
    EndWorld w;
    w.store.SetInt("NinjaLevel", c.level);
    w.store.SetInt("LastEXP", c.last);
    ExpPanel panel;
    w.Load([&](Scene& s) { panel.Build(s); });
    // The hero and profile exist only after Load, and their counts must be set before the panel is
    // shown, because its texts are checked right after activation.
    w.hero->perfect = 5;
    w.hero->super = 2;
    w.profile->CurrentKill = c.kills;
    panel.gui->gameObject->SetActive(true);
    EXPECT_EQ(panel.gui->VarkoText->Text, "PERFECT X 5");
    EXPECT_EQ(panel.gui->VorazAvivoText->Text, "X 2");
    EXPECT_EQ(panel.gui->CurrentKillText->Text, "KILLS X " + std::to_string(c.kills));
    EXPECT_EQ(panel.gui->ExpText->Text, "E.X.P = " + std::to_string(5 + 6 + c.kills));
    // Before the first frame the panel still shows the old state, 40 of 60, although the credit
    // for the game is already known.
    EXPECT_EQ(panel.gui->EXPCountText->Text, "40 / 60");
    for (int f = 0; f < 120; ++f) {
      w.engine.Step(kFrame);
      const int bar = static_cast<int>(panel.gui->EXPSlider->Value);
      // Takes the text before the first space, "40" out of "40 / 60", and compares it with the bar
      // cut to a whole number. The ASSERT stops at the first frame where they differ instead of
      // repeating the failure for the rest.
      ASSERT_EQ(panel.gui->EXPCountText->Text.substr(0, panel.gui->EXPCountText->Text.find(' ')), std::to_string(bar))
          << "frame " << f;
    }
    EXPECT_EQ(w.store.GetInt("NinjaLevel"), c.toLevel);
    EXPECT_EQ(w.store.GetInt("LastEXP"), c.toLast);
    EXPECT_EQ(panel.gui->GradeText->Text, c.grade);
    // The level-up sign depends on whether the level rose, not on how often: one level and two
    // levels both show it.
    EXPECT_EQ(panel.gui->LevelUp->activeSelf(), c.toLevel > c.level);
  }
}

// ---------------------------------------------------------------- unlocks

// Level high enough for ninjas 2 and 6: this scene announces ninja 2 only,
// the next scene ninja 6; a beaten boss of theme 2 then announces ninja 1.
TEST(UnlockCheck, OneAnnouncementPerSceneNinjaTwoBeforeSix) {
  // This store outlives the worlds made in the loop and carries the announcement flags from one
  // scene to the next, as saved preferences would.
  PrefsStore store;
  store.OpenInMemory();
  store.SetInt("NinjaLevel", 9);
  store.SetInt("BossClear_2", 1);
  // The last scene expects -1: by then all three ninjas have been announced, and nothing may be
  // announced twice.
  const int expected[] = {2, 6, 1, -1};
  for (int expect : expected) {
    SCOPED_TRACE("expecting ninja " + std::to_string(expect));
    EndWorld w;
    // A new world starts with its own preferences, so the level, the beaten boss and the flags so
    // far are copied in before the scene is loaded. Level 9 is above both limits in the table, 3
    // for ninja 2 and 5 for ninja 6.
    for (const auto& [k, v] : std::vector<std::pair<std::string, int>>{
             {"NinjaLevel", 9}, {"BossClear_2", 1}, {"UnlockedDone_1", store.GetInt("UnlockedDone_1")},
             {"UnlockedDone_2", store.GetInt("UnlockedDone_2")}, {"UnlockedDone_6", store.GetInt("UnlockedDone_6")}})
      w.store.SetInt(k, v);
    UnlockCheck* check = nullptr;
    GameObject* popup = nullptr;
    w.Load([&](Scene& s) {
      GameObject* root = Hidden(s, "Unlock", nullptr);
      check = root->AddComponent<UnlockCheck>();
      popup = check->UnlockGUI = Hidden(s, "UnlockGUI", nullptr);
    });
    // Set to a known value first, so that in the last round an unchanged -1 means no announcement
    // was made.
    w.profile->UnlockedNo = -1;
    check->gameObject->SetActive(true);
    // Stops just short of the 1.5 s delay; the further second below then goes well past it.
    w.Run(1.4);
    EXPECT_FALSE(popup->activeSelf()) << "1.5 s after the component shows";
    w.Run(1.0);
    EXPECT_EQ(popup->activeSelf(), expect >= 0);
    EXPECT_EQ(w.profile->UnlockedNo, expect);
    // Copies back the flags that this scene has set. They are only ever added, so an announced
    // ninja stays announced for the rounds that follow.
    for (int n : {1, 2, 6})
      if (w.store.GetInt("UnlockedDone_" + std::to_string(n))) store.SetInt("UnlockedDone_" + std::to_string(n), 1);
    // For ninjas 2 and 6 the achievement carries the ninja's number and is sent once. The boss
    // ninja and the empty round are left unchecked.
    if (expect == 2 || expect == 6) {
      EXPECT_EQ(w.games->achieved, std::vector<int>{expect});
    }
  }
}

}  // namespace
}  // namespace vz
