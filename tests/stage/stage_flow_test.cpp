// The flow of one stage, headless on a virtual clock: the opening, the
// swipe, the slash check and its judgement, the super slash, the hero's
// deaths with the continue decision, and the three ways a stage ends.
// Scenes hold only the objects the flow touches; the area maps, the advert
// bridge and the end screens of later subsystems are absent or faked.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../kit/world.h"
#include "app/debug_aids.h"
#include "platform/engine.h"
#include "platform/physics2d.h"
#include "platform/assets.h"
#include "platform/prefs_store.h"
#include "platform/resources.h"
#include "platform/scene_loader.h"
#include "platform/trace.h"
#include "platform/ui.h"
#include "profile/mission_data_check.h"
#include "profile/varko_data_check.h"
#include "stage/caution_gui.h"
#include "stage/drag_moving.h"
#include "stage/gm2.h"
#include "stage/hero2.h"
#include "../support/full_hd_screen.h"
#include "stage/limitime.h"
#include "stage/round_time_gui.h"
#include "stage/slow.h"
#include "links/service_links.h"
#include "shipped_play_scene.h"

namespace vz {
namespace {

// An enemy as the slash check sees it: its trigger meeting the "Morun"
// object counts it on the hero.
class StageTestEnemy : public Component {
  VZ_COMPONENT(StageTestEnemy)
 public:
  static void Describe(TypeBuilder<StageTestEnemy>&) {}
  void OnContactBegin(GameObject& other) override {
    if (other.tag == "Morun")
      if (auto* h = scene().Single<Hero2>()) h->MorunTouch(*gameObject);
  }
};
VZ_REGISTER(StageTestEnemy)

// The advert bridge, with a readiness the test sets.
class StageTestAds : public Component, public AdvertLink {
  VZ_COMPONENT(StageTestAds)
 public:
  bool ready = false;
  int shown = -1;
  static void Describe(TypeBuilder<StageTestAds>& t) { t.Provides<AdvertLink>(); }
  void ShowRewardedAd(int no) override { shown = no; }
  bool VideoADSReady() const override { return ready; }
  bool AdvertReadyNow() const override { return ready; }
};
VZ_REGISTER(StageTestAds)

constexpr double kFrame = 0.01;

struct PlayOptions {
  int theme = 0;
  int stage = 2;
  std::string missionType = "Varko";
  int missionValue = 99;
  float roundTime = 500;
  float limitTime = 20;
  float heal = 1;
  int perfectBonus = 0;
  bool enemiesLinedUp = true;
  bool ads = false;
};

// A play scene with the profile, the mission holder, the stage flow with its
// swipe input, the clock bar, the round timer, the hero with his check
// object, five enemies and the end-of-area stop.
struct Play : test::World {
  PlayOptions opt;
  MissionTable missions;
  NinjaTable ninjas;
  GM2* gm = nullptr;
  Hero2* hero = nullptr;
  VarkoDataCheck* profile = nullptr;
  Limitime* clock = nullptr;
  StageTestAds* ads = nullptr;
  GameObject* dead = nullptr;
  std::vector<GameObject*> enemies;

  explicit Play(PlayOptions o) : test::World(test::Content::AsIs), opt(std::move(o)) {
    store.SetInt("CurrentThemeNo", opt.theme);
    store.SetInt("StageNo", opt.stage);
    MissionRow row;
    row.id = opt.stage + 21 * opt.theme;
    row.MissionType = opt.missionType;
    row.MissionValue = opt.missionValue;
    row.RoundTime = opt.roundTime;
    row.Star1 = 40;
    row.Star2 = 26;
    row.Star3 = 15;
    missions.rows.push_back(row);
    NinjaRow ninja;
    ninja.id = 0;
    ninja.limitTime = opt.limitTime;
    ninja.heal = opt.heal;
    ninja.perfectBonus = opt.perfectBonus;
    ninja.perfectvarkoNo = 6;
    ninjas.rows.push_back(ninja);
    engine.time.timeScale = 1;

    const bool built = engine.LoadSceneWith("Play2", [&](Scene& s, std::string&) {
      s.CreateObject("Profile")->AddComponent<VarkoDataCheck>();
      auto* m = s.CreateObject("Missions")->AddComponent<MissionDataCheck>();
      m->MissionText = s.CreateObject("MissionText")->AddComponent<Label>();
      m->MissionInfoText = s.CreateObject("MissionInfoText")->AddComponent<Label>();
      if (opt.ads) ads = s.CreateObject("Ads")->AddComponent<StageTestAds>();

      GameObject* gmo = s.CreateObject("GM");
      auto* g = gmo->AddComponent<GM2>();
      gmo->AddComponent<DragMoving>();
      auto hidden = [&](const char* name) {
        GameObject* o = s.CreateObject(name);
        o->SetActive(false);
        return o;
      };
      g->GameStartGUI = hidden("GameStartGUI");
      g->MissionInfoGUI = hidden("MissionInfoGUI");
      for (int i = 0; i < 4; ++i) g->TutorialBox.push_back(hidden(("TutorialBox" + std::to_string(i)).c_str()));
      g->NextAreaGUI = hidden("NextAreaGUI");
      g->RoundTime = s.CreateObject("RoundTime");
      g->RoundTime->AddComponent<RoundTimeGUI>()->RoundTimeText = g->RoundTime->AddComponent<Label>();
      g->RoundText = s.CreateObject("RoundText")->AddComponent<Label>();
      g->TimeBar = hidden("TimeBar");
      auto* lt = g->TimeBar->AddComponent<Limitime>();
      lt->LimitTimeBar = g->TimeBar->AddComponent<Bar>();
      lt->TimeGauge = lt->LimitTimeBar;
      lt->Caution = {Color{}, Color{1, 0, 0, 1}, Color{1, 1, 0, 1}, Color{1, 0, 1, 1}};
      lt->LimitTimeText = s.CreateObject("LimitTimeText", g->TimeBar);
      lt->LimitTimeText->AddComponent<Label>();
      lt->LimitTimeBonus = s.CreateObject("LimitTimeBonus", g->TimeBar);
      lt->LimitTimeBonus->AddComponent<Label>();
      lt->LimitTimeBonus->SetActive(false);
      g->BottomButtons = hidden("BottomButtons");
      g->NinjaVrkoButtonGUI = hidden("NinjaVrkoButtonGUI");
      g->NinjaVrkoButtonGUI->AddComponent<Button>();
      g->Finger = hidden("Finger");
      g->FeverEvent = hidden("FeverEvent");
      for (int i = 0; i < 3; ++i) g->FeverMark.push_back(hidden(("FeverMark" + std::to_string(i)).c_str()));
      g->MorunGUI = hidden("MorunGUI");
      g->CautionGUI = hidden("CautionGUI");
      g->ContinueGUI = hidden("ContinueGUI");
      g->GameSet = hidden("GameSet");
      g->MissionClearGUI = hidden("MissionClearGUI");
      g->GameOverGUI = hidden("GameOverGUI");
      g->ResultGUI = hidden("ResultGUI");

      // The hero carries his own trigger and body; his check object is a
      // wide, thin trigger across the row where lined-up enemies stand.
      GameObject* ho = s.CreateObject("Hero");
      ho->localPosition = {-3, 0, 0};
      auto* h = ho->AddComponent<Hero2>();
      ho->AddComponent<BoxCollider2D>()->Size = {0.5f, 0.5f};
      ho->AddComponent<Rigidbody2D>();
      h->HeroSprite = ho;
      h->MorunCheck = s.CreateObject("MorunCheck", ho);
      h->MorunCheck->tag = "Morun";
      h->MorunCheck->localPosition = {5, 0, 0};
      h->MorunCheck->AddComponent<BoxCollider2D>()->Size = {10, 0.2f};
      h->MorunCheck->SetActive(false);
      h->FeverKi = hidden("FeverKi");
      for (int i = 0; i < 5; ++i) {
        GameObject* e = s.CreateObject("Enemy" + std::to_string(i));
        e->tag = "Enemy";
        const bool off = !opt.enemiesLinedUp && i == 4;
        e->localPosition = {static_cast<float>(i), off ? 2.0f : 0.0f, 0};
        e->AddComponent<BoxCollider2D>()->Size = {0.3f, 0.3f};
        e->AddComponent<StageTestEnemy>();
        enemies.push_back(e);
      }
      GameObject* stop = s.CreateObject("Stop");
      stop->tag = "Stop";
      stop->localPosition = {6, 0, 0};
      stop->AddComponent<BoxCollider2D>();
      dead = s.CreateObject("Dead");
      dead->tag = "Dead";
      dead->localPosition = {0, 50, 0};
      dead->AddComponent<BoxCollider2D>();
      return true;
    });
    EXPECT_TRUE(built);
    Scene& s = *engine.scene();
    gm = s.Single<GM2>();
    hero = s.Single<Hero2>();
    profile = s.Single<VarkoDataCheck>();
    s.Single<MissionDataCheck>()->MissionData = &missions;
    hero->NinjaData = &ninjas;
    clock = gm->TimeBar->GetComponent<Limitime>();
  }

  void Frame() {
    engine.input.BeginFrame();
    engine.Step(kFrame);
  }
  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kFrame) Frame();
  }
  // Game seconds until `done` holds (checked after every frame), or -1.
  double RunUntil(const std::function<bool()>& done, double limit = 60) {
    const double start = engine.time.time;
    while (engine.time.time - start < limit) {
      Frame();
      if (done()) return engine.time.time - start;
    }
    return -1;
  }
  DragMoving* gameDrag() { return gm->gameObject->GetComponent<DragMoving>(); }
  void StartPlay() {
    if (opt.stage + 21 * opt.theme == 1) {
      ASSERT_GT(RunUntil([&] { return gm->TutorialBox[0]->activeSelf(); }), 0);
      gm->TutorialClose();
    }
    ASSERT_GT(RunUntil([&] { return gm->IsGameStart && gm->Available; }), 0);
  }
  void Swipe(float dx) {
    engine.input.BeginFrame();
    engine.input.Press({800, 540});
    engine.Step(kFrame);
    engine.input.BeginFrame();
    engine.input.Move({800 + dx, 560});
    engine.Step(kFrame);
    engine.input.BeginFrame();
    engine.input.Release({800 + dx, 580});
    engine.Step(kFrame);
  }
  // A swipe and the whole slash check; returns once the judgement is made.
  void Slash() {
    Swipe(300);
    ASSERT_TRUE(gm->IsMapStop);
    Run(0.6);
  }
};

// ------------------------------------------------------------------ opening

TEST(StageOpening, OtherStagesStartPlayAfterTheBannersAndDestroyTheTutorialBoxes) {
  Play p({});
  const double started = p.RunUntil([&] { return p.gm->IsGameStart; });
  // 4.8 s of opening banner and mission panel, then 1.2 s of area banner.
  EXPECT_NEAR(started, 6.0, 0.08);
  EXPECT_TRUE(p.gm->IsPlayTime);
  EXPECT_TRUE(p.gm->Available);
  EXPECT_FALSE(p.gm->NoPopUP);
  EXPECT_TRUE(p.gm->BottomButtons->activeSelf());
  EXPECT_TRUE(p.gm->Finger->activeSelf());
  for (auto* box : p.gm->TutorialBox) EXPECT_TRUE(box->destroyed());
  EXPECT_EQ(p.gm->RoundText->Text, "ROUND 1");
  EXPECT_EQ(p.profile->SceneNo, 2);
}

TEST(StageOpening, StageOneWaitsOnTheFirstTutorialBox) {
  Play p({.stage = 1});
  const double boxShown = p.RunUntil([&] { return p.gm->TutorialBox[0]->activeSelf(); });
  EXPECT_NEAR(boxShown, 4.8, 0.06);
  EXPECT_FALSE(p.gm->MissionInfoGUI->activeSelf());
  p.Run(10);
  EXPECT_FALSE(p.gm->IsGameStart) << "play must wait for the player to close the box";
  EXPECT_FALSE(p.gm->Available);

  p.gm->TutorialClose();
  const double started = p.RunUntil([&] { return p.gm->IsGameStart; });
  EXPECT_NEAR(started, 1.2, 0.05);
  EXPECT_FALSE(p.gm->TutorialBox[0]->activeSelf());
  EXPECT_FALSE(p.gm->TutorialBox[0]->destroyed());
}

TEST(StageOpening, ANinjaWithPerfectBonusStartsWithItsFeverMarks) {
  Play p({.perfectBonus = 2});
  p.StartPlay();
  EXPECT_EQ(p.hero->FeverCount, 2);
  EXPECT_TRUE(p.gm->FeverMark[0]->activeSelf());
  EXPECT_TRUE(p.gm->FeverMark[1]->activeSelf());
  EXPECT_FALSE(p.gm->FeverMark[2]->activeSelf());
}

// -------------------------------------------------------------------- swipe

TEST(StageSwipe, AHorizontalSwipeOfAHundredPixelsEitherWayStartsTheSlash) {
  struct Case {
    float dx;
    bool slashes;
  } cases[] = {{99, false}, {-99, false}, {100, true}, {-100, true}, {400, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("dx " + std::to_string(c.dx));
    Play p({});
    p.StartPlay();
    p.Swipe(c.dx);
    EXPECT_EQ(p.gm->IsMapStop, c.slashes);
    EXPECT_EQ(p.gm->Available, !c.slashes);
    EXPECT_EQ(p.gm->IsPlayTime, !c.slashes);
  }
}

TEST(StageSwipe, APressThatBeganWhileInputWasClosedStartsNoSlash) {
  Play p({});
  p.engine.input.Press({800, 540});
  p.StartPlay();  // held through the opening
  p.engine.input.BeginFrame();
  p.engine.input.Release({1400, 540});
  p.engine.Step(kFrame);
  EXPECT_FALSE(p.gm->IsMapStop);
  EXPECT_TRUE(p.gm->Available);
}

TEST(StageSwipe, APressHeldSixtySecondsIsIgnoredAndSoIsEveryPressUntilAnAreaOpens) {
  Play p({.limitTime = 100});
  p.StartPlay();
  p.engine.input.BeginFrame();
  p.engine.input.Press({800, 540});
  p.engine.Step(kFrame);
  ASSERT_GT(p.RunUntil([&] { return p.gm->DragCancel; }, 61), 59.9);
  p.engine.input.BeginFrame();
  p.engine.input.Release({1400, 540});
  p.engine.Step(kFrame);
  EXPECT_FALSE(p.gm->DragCancel);
  EXPECT_FALSE(p.gm->IsMapStop);
  p.Swipe(400);
  EXPECT_FALSE(p.gm->IsMapStop) << "the hold time is kept until an area opens";
  p.gameDrag()->Initialization();
  p.gm->DragCancel = false;
  p.Swipe(400);
  EXPECT_TRUE(p.gm->IsMapStop);
}

// ------------------------------------------------------------- slash check

TEST(StageSlash, FiveEnemiesUnderTheCheckMakeAPerfectSlashAndFourAFailedOne) {
  for (bool lined : {true, false}) {
    SCOPED_TRACE(lined ? "five lined up" : "one out of line");
    Play p({.enemiesLinedUp = lined});
    p.StartPlay();
    EnableTrace(true);
    testing::internal::CaptureStdout();
    p.Slash();
    const std::string trace = testing::internal::GetCapturedStdout();
    EnableTrace(false);
    EXPECT_EQ(p.profile->CurrentGameRoundNo, 2);
    EXPECT_EQ(p.hero->MorunCount, 0);
    if (lined) {
      EXPECT_NE(trace.find(" judge 3 5\n"), std::string::npos) << trace;
      EXPECT_EQ(p.hero->JudgeNo, kJudgeVarko);
      EXPECT_EQ(p.profile->CurrentMorunCombo, 1);
      EXPECT_EQ(p.profile->CurrentPerfectCount, 1);
      EXPECT_EQ(p.hero->FeverCount, 1);
      EXPECT_EQ(p.hero->PerfectGet, 1);
      // The dash reaches the area's end and the next area opens.
      ASSERT_GT(p.RunUntil([&] { return p.hero->AreaNo == 1; }, 2), 0);
      ASSERT_GT(p.RunUntil([&] { return p.gm->Available; }, 6), 0);
      EXPECT_FALSE(p.gm->IsMapStop);
      EXPECT_EQ(p.gm->RoundText->Text, "ROUND 2");
      EXPECT_TRUE(p.gm->FeverMark[0]->activeSelf());
    } else {
      EXPECT_NE(trace.find(" judge 0 4\n"), std::string::npos) << trace;
      EXPECT_EQ(p.hero->JudgeNo, kJudgeMiss);
      EXPECT_TRUE(p.hero->IsAttack);
      EXPECT_TRUE(p.hero->IsVarkoFail);
      EXPECT_EQ(p.profile->CurrentMorunCombo, 0);
      EXPECT_EQ(p.hero->FeverCount, 0);
      EXPECT_TRUE(p.gm->IsPlayTime);
      // The running hero meets the area's enemies (a tenth of the clock
      // each) and stops at the area's end, where the next area opens.
      const float before = p.hero->LimitTime;
      ASSERT_GT(p.RunUntil([&] { return p.hero->AreaNo == 1; }, 5), 0);
      EXPECT_LT(p.hero->LimitTime, before - 2 * 0.1f * 20 + 0.01f);
      ASSERT_GT(p.RunUntil([&] { return p.gm->Available; }, 6), 0);
    }
  }
}

// The tap prompt opens play only on theme 0's first stages; a good slash
// puts it away and a failed one brings it back, in any stage.
TEST(StageSlash, TheTapPromptOpensTheFirstStagesAndFollowsTheSlashes) {
  struct Case {
    int theme, stage;
    const char* type;
    bool atStart;
  } cases[] = {{0, 1, "Varko", true},  {0, 2, "Varko", true}, {0, 3, "Varko", false},
               {1, 1, "Varko", false}, {2, 4, "Kill", false}, {0, 2, "Muhan", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("theme " + std::to_string(c.theme) + " stage " + std::to_string(c.stage) + " " + c.type);
    Play p({.theme = c.theme, .stage = c.stage, .missionType = c.type, .limitTime = 100});
    p.StartPlay();
    EXPECT_EQ(p.gm->Finger->activeSelf(), c.atStart);
    // failed, good, good, failed, good
    for (bool good : {false, true, true, false, true}) {
      p.enemies[4]->localPosition.y = good ? 0.0f : 2.0f;
      p.Slash();
      EXPECT_EQ(p.hero->JudgeNo, good ? 3 : 0);
      EXPECT_EQ(p.gm->Finger->activeSelf(), !good) << (good ? "after a good slash" : "after a failed slash");
      ASSERT_GT(p.RunUntil([&] { return p.gm->Available && p.gm->IsPlayTime; }, 10), 0);
      EXPECT_EQ(p.gm->Finger->activeSelf(), !good) << "when the next area opens";
    }
  }
}

TEST(StageSlash, AnEnemyCountsOncePerCheckAndNoCheckCountsMoreThanFive) {
  Play p({});
  p.StartPlay();
  p.gm->IsMapStop = true;
  p.hero->MorunTouch(*p.enemies[0]);
  p.hero->MorunTouch(*p.enemies[0]);
  EXPECT_EQ(p.hero->MorunCount, 1);
  GameObject* extra = p.engine.scene()->CreateObject("Enemy5");
  for (auto* e : p.enemies) p.hero->MorunTouch(*e);
  p.hero->MorunTouch(*extra);
  EXPECT_EQ(p.hero->MorunCount, 5);
  EXPECT_EQ(p.hero->PerfectCount, 5);
  p.gm->IsMapStop = false;
  p.hero->MorunCount = p.hero->PerfectCount = 0;
  p.hero->StartSequence(p.hero->MorunCheckDelay());  // a new check forgets the last one's enemies
  p.gm->IsMapStop = true;
  p.hero->MorunTouch(*p.enemies[0]);
  EXPECT_EQ(p.hero->MorunCount, 1);
}

// The slash effect's art (a page only hidden objects show) is asked to load
// at the stage's first slash check, ahead of the perfect slash's flash half
// a second later, and only once.
TEST(StageSlash, TheSlashEffectsArtIsAskedForAtTheFirstCheckOnly) {
  struct ArtWatcher : FullHdScreen {
    std::vector<const GameObject*> prepared;
    void PrepareArt(const GameObject& root) override { prepared.push_back(&root); }
  } screen;
  Play p({});
  GameObject* effect = p.engine.scene()->CreateObject("HeroVarkoEffect");
  p.hero->HeroVarkoEffect = effect;
  p.engine.backend = &screen;
  p.StartPlay();
  EXPECT_TRUE(screen.prepared.empty()) << "not before a slash";
  for (int i = 0; i < 2; ++i) {
    p.Slash();
    ASSERT_GT(p.RunUntil([&] { return p.gm->Available; }, 8), 0);
  }
  p.engine.backend = nullptr;
  EXPECT_EQ(screen.prepared, std::vector<const GameObject*>{effect});
}

TEST(StageSlash, ThreePerfectSlashesArmTheSuperSlashWhichPaysItsBonus) {
  Play p({.limitTime = 20, .heal = 0.5f});
  p.StartPlay();
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE("perfect slash " + std::to_string(i));
    p.Slash();
    EXPECT_EQ(p.hero->JudgeNo, kJudgeVarko);
    EXPECT_EQ(p.hero->FeverCount, i);
    EXPECT_EQ(p.hero->_IsSuperVarkoOn, i == 3);
    ASSERT_GT(p.RunUntil([&] { return p.gm->Available; }, 8), 0);
  }
  // The fever banner flew at the area change and handed over the button.
  EXPECT_TRUE(p.gm->NinjaVrkoButtonGUI->activeSelf());
  EXPECT_TRUE(p.gm->NinjaVrkoButtonGUI->GetComponent<Button>()->Interactable);
  for (auto* m : p.gm->FeverMark) EXPECT_FALSE(m->activeSelf());

  p.Slash();  // a fourth perfect slash does not raise the fever beyond 3
  EXPECT_EQ(p.hero->FeverCount, 3);
  ASSERT_GT(p.RunUntil([&] { return p.gm->Available; }, 8), 0);

  p.hero->LimitTime = 10;
  p.gm->SuperVarko();
  EXPECT_TRUE(p.gm->IsMapStop);
  EXPECT_FALSE(p.gm->NinjaVrkoButtonGUI->activeSelf());
  p.Run(0.55);
  EXPECT_EQ(p.hero->JudgeNo, kJudgeSuperVarko);
  EXPECT_EQ(p.hero->VorazAvivoGet, 1);
  EXPECT_EQ(p.profile->CurrentSuperVarkoCount, 1);
  EXPECT_EQ(p.profile->CurrentMorunCombo, 5);
  EXPECT_EQ(p.hero->VarkoEffectNo, 4);  // effect 6
  p.Run(1.7);  // the judgement banner pays heal + 2.5 after 1.6 s
  EXPECT_FLOAT_EQ(p.hero->LimitTime, 13.0f);
  EXPECT_TRUE(p.clock->LimitTimeBonus->activeSelf());
  EXPECT_EQ(p.clock->LimitTimeBonus->GetComponent<Label>()->Text, "+ 30");
  p.Run(1.3);  // the effect lasts 3 s from the judgement
  EXPECT_EQ(p.hero->FeverCount, 0);
  EXPECT_FALSE(p.hero->_IsSuperVarkoOn);
}

TEST(StageClock, TheBandsComeFromTheFullClockAndAPerfectSlashShowsItsBonus) {
  Play p({.limitTime = 10, .heal = 1});
  p.StartPlay();
  EXPECT_FLOAT_EQ(p.clock->MaxLimitTime, 10);
  EXPECT_FLOAT_EQ(p.clock->_cautionlimitTime, 3);
  EXPECT_FLOAT_EQ(p.clock->_damage, 1);
  p.hero->LimitTime = 5;
  p.Slash();
  ASSERT_GT(p.RunUntil([&] { return p.clock->LimitTimeBonus->activeSelf(); }, 3), 0);
  EXPECT_NEAR(p.hero->LimitTime, 6, 0.02);  // less the three frames of the swipe
  EXPECT_EQ(p.clock->LimitTimeBonus->GetComponent<Label>()->Text, "+ 10");
  const double shown = p.RunUntil([&] { return !p.clock->LimitTimeBonus->activeSelf(); }, 3);
  EXPECT_NEAR(shown, 1.5, 0.03);

  ASSERT_GT(p.RunUntil([&] { return p.gm->IsPlayTime; }, 6), 0);
  p.hero->LimitTime = 3.05f;
  ASSERT_GT(p.RunUntil([&] { return p.clock->_isCaution; }, 1), 0);
  p.Run(0.15);
  EXPECT_EQ(p.clock->LimitTimeBar->FillColor, p.clock->Caution[2]);
  p.hero->LimitTime = 8;  // out of the band: the flash ends with its pass
  p.Run(0.3);
  EXPECT_FALSE(p.clock->_isCaution);
  EXPECT_EQ(p.clock->LimitTimeBar->FillColor, p.clock->Caution[0]);
}

TEST(StageClock, SlowMotionRunsTheClockAtAFifthAndEndsAtTheNextSlash) {
  Play p({.limitTime = 100});
  Scene& s = *p.engine.scene();
  GameObject* panel = s.CreateObject("SlowPanel");
  Slow* slow = panel->AddComponent<Slow>();
  p.StartPlay();
  slow->SlowStart();
  EXPECT_EQ(slow->SlowCount, 9);
  EXPECT_EQ(p.store.GetInt("SlowCount"), 9);
  const float before = p.hero->LimitTime;
  p.Run(1.0);  // 0.3 s of game time
  EXPECT_FLOAT_EQ(p.engine.time.timeScale, 0.3f);
  EXPECT_NEAR(before - p.hero->LimitTime, 0.3 * 0.1, 0.005);
  p.Swipe(300);
  p.Frame();
  EXPECT_FALSE(slow->isSlowstart);
  EXPECT_FALSE(p.gm->IsSlow);
  EXPECT_FLOAT_EQ(p.engine.time.timeScale, 1.0f);
  // While the screens are stopped the reset holds the scale at 1, but a
  // game frozen by a pop-up stays frozen.
  p.engine.time.timeScale = 0;
  p.Frame();
  EXPECT_FLOAT_EQ(p.engine.time.timeScale, 0.0f);
  p.engine.time.timeScale = 0.7f;
  p.Frame();
  EXPECT_FLOAT_EQ(p.engine.time.timeScale, 1.0f);
}

// -------------------------------------------------------------- the hero dies

TEST(StageDeath, ADeadContactEmptiesTheClockAndDecidesTheContinue1point4sLater) {
  struct Case {
    bool advertReady;
    bool continueUsed;
    bool offered;
  } cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("advert ") + (c.advertReady ? "ready" : "not ready") +
                 (c.continueUsed ? ", continue used" : ""));
    Play p({.ads = true});
    p.ads->ready = c.advertReady;
    p.StartPlay();
    p.gm->ContinueYes = c.continueUsed;
    p.dead->localPosition = p.hero->gameObject->localPosition;
    ASSERT_GT(p.RunUntil([&] { return p.hero->IsDie; }, 1), 0);
    const double diedAt = p.engine.time.time;
    EXPECT_EQ(p.hero->LimitTime, 0.0f);
    EXPECT_EQ(p.clock->LimitTimeBar->Fraction(), 0.0f);
    EXPECT_FALSE(p.clock->LimitTimeBonus->activeSelf());
    EXPECT_TRUE(p.gm->CautionGUI->activeSelf());
    EXPECT_TRUE(p.profile->TimePause);
    p.Run(1.35);
    EXPECT_FALSE(p.gm->ContinueGUI->activeSelf());
    EXPECT_TRUE(p.gm->IsGameStart);
    const double decided = p.RunUntil([&] { return p.gm->ContinueGUI->activeSelf() || !p.gm->IsGameStart; }, 1);
    EXPECT_NEAR(p.engine.time.time - diedAt, 1.4, 0.04);
    ASSERT_GT(decided, 0);
    EXPECT_EQ(p.gm->ContinueGUI->activeSelf(), c.offered);
    EXPECT_EQ(p.gm->IsGameStart, c.offered);
    if (!c.offered) {
      EXPECT_EQ(p.gm->EndNo, kEndGameOver);
    }
  }
}

TEST(StageDeath, AWatchedAdvertRevivesTheHeroAndPlayGoesOnInTheNextArea) {
  Play p({.ads = true});
  p.ads->ready = true;
  p.StartPlay();
  p.dead->localPosition = p.hero->gameObject->localPosition;
  ASSERT_GT(p.RunUntil([&] { return p.gm->ContinueGUI->activeSelf(); }, 3), 0);
  p.dead->localPosition = {0, 50, 0};
  p.gm->ContinuAds();
  EXPECT_EQ(p.ads->shown, 0);
  EXPECT_TRUE(p.gm->Adviewed);
  p.hero->Continue();  // what the continue offer does when the advert has been watched
  EXPECT_TRUE(p.gm->ContinueYes);
  EXPECT_FALSE(p.hero->IsDie);
  EXPECT_FLOAT_EQ(p.hero->LimitTime, 5.0f);
  EXPECT_EQ(p.hero->AreaNo, 1);
  // The next area opens after the fog: the clock runs again.
  const double resumed = p.RunUntil([&] { return p.gm->IsPlayTime; }, 6);
  EXPECT_NEAR(resumed, 1.0 + 2.4, 0.05);
  EXPECT_TRUE(p.gm->Available);
  EXPECT_FALSE(p.profile->TimePause);
  EXPECT_TRUE(p.hero->gameObject->GetComponent<Rigidbody2D>()->Simulated);
}

TEST(StageDeath, TheHerosClockRunningOutEndsAThemedStageWithoutAnAdvert) {
  Play p({});
  p.StartPlay();
  p.hero->LimitTime = 0.05f;
  ASSERT_GT(p.RunUntil([&] { return p.hero->IsDie; }, 1), 0);
  const double diedAt = p.engine.time.unscaledTime;
  EXPECT_FLOAT_EQ(p.engine.time.timeScale, 0.1f);
  EXPECT_EQ(p.hero->LimitTime, 0.0f);
  EXPECT_EQ(p.profile->CurrentGameRoundNo, 2);
  EXPECT_FALSE(p.gm->Available);
  EXPECT_FALSE(p.gm->BottomButtons->activeSelf());
  EXPECT_EQ(p.clock->LimitTimeText->GetComponent<Label>()->Text, "0");
  ASSERT_GT(p.RunUntil([&] { return !p.gm->IsGameStart; }, 3), 0);
  // 0.1 s of game time at scale 0.1, then 1.3 s at scale 1.
  EXPECT_NEAR(p.engine.time.unscaledTime - diedAt, 2.3, 0.05);
  EXPECT_EQ(p.gm->EndNo, kEndGameOver);
  EXPECT_TRUE(p.gm->IsMapStop);
  EXPECT_FALSE(p.gm->TimeBar->activeSelf());
  EXPECT_EQ(p.store.GetInt("TotalPlayCount"), 1);
  ASSERT_GT(p.RunUntil([&] { return p.gm->GameOverGUI->activeSelf(); }, 1), 0);
  EXPECT_FALSE(p.gm->ResultGUI->activeSelf());
}

// ------------------------------------------------------------ stage ends

TEST(StageEnd, TheRoundTimerEndsAThemedStageWithCodeZeroWhateverTheHerosClock) {
  Play p({.roundTime = 8, .limitTime = 100});
  p.StartPlay();
  const double ended = p.RunUntil([&] { return !p.gm->IsGameStart; }, 20);
  EXPECT_NEAR(ended, 8.1, 0.05);
  EXPECT_EQ(p.gm->EndNo, kEndGameOver);
  EXPECT_TRUE(p.hero->IsDie);
  EXPECT_EQ(p.hero->LimitTime, 0.0f);
  EXPECT_FALSE(p.gm->ContinueGUI->activeSelf());
  EXPECT_LE(p.profile->ClearTime, -0.1f);
  EXPECT_EQ(p.gm->RoundTime->GetComponent<Label>()->Text, "0");
  ASSERT_GT(p.RunUntil([&] { return p.gm->GameOverGUI->activeSelf(); }, 1), 0);
}

TEST(StageEnd, TheInfiniteModeEndsWithCodeTwoAndItsResultScreen) {
  Play p({.theme = 0, .stage = 21, .missionType = "Muhan", .limitTime = 3});
  p.StartPlay();
  EXPECT_TRUE(p.gm->IsMuhan);
  EXPECT_FALSE(p.gm->RoundTime->activeSelf());
  EXPECT_EQ(p.store.GetInt("_firstPlay"), 0);
  EnableTrace(true);
  testing::internal::CaptureStdout();
  ASSERT_GT(p.RunUntil([&] { return !p.gm->IsGameStart; }, 20), 0);
  const double endedAt = p.engine.time.time;
  ASSERT_GT(p.RunUntil([&] { return p.gm->ResultGUI->activeSelf(); }, 2), 0);
  const std::string trace = testing::internal::GetCapturedStdout();
  EnableTrace(false);
  EXPECT_NEAR(p.engine.time.time - endedAt, 1.0, 0.03);
  EXPECT_EQ(p.gm->EndNo, kEndMuhanOver);
  EXPECT_FALSE(p.gm->GameOverGUI->activeSelf());
  EXPECT_NE(trace.find(" stage-end 2\n"), std::string::npos) << trace;
  EXPECT_NE(trace.find(" end-screen ResultGUI\n"), std::string::npos) << trace;
}

TEST(StageEnd, AMetMissionEndsTheStageAtTheNextAreaChange) {
  Play p({.missionType = "Varko", .missionValue = 1});
  p.StartPlay();
  p.Slash();
  ASSERT_GT(p.RunUntil([&] { return !p.gm->IsGameStart; }, 6), 0);
  EXPECT_TRUE(p.gm->IsCleared);
  EXPECT_EQ(p.gm->EndNo, kEndMissionClear);
  ASSERT_GT(p.RunUntil([&] { return p.gm->MissionClearGUI->activeSelf(); }, 3), 0);
  EXPECT_FALSE(p.gm->GameSet->activeSelf());
}

// A stage ends once. The round timer running out while the area just won
// is being left: the end it makes is the only one. The area change under
// way neither ends the stage a second time (the mission met) nor opens
// play again (input, the clock, the advert-gold timer).
TEST(StageEnd, TheRoundTimerRunningOutDuringAnAreaChangeEndsTheStageOnce) {
  for (int missionValue : {1, 99}) {
    SCOPED_TRACE(missionValue == 1 ? "the area change finds the mission met" : "the area change goes on");
    Play p({.missionType = "Varko", .missionValue = missionValue, .roundTime = 1.2f, .limitTime = 100});
    p.StartPlay();
    p.Slash();
    ASSERT_GT(p.RunUntil([&] { return p.hero->AreaNo == 1; }, 2), 0);
    ASSERT_TRUE(p.gm->IsGameStart) << "the round timer must run out after the hero reached the next area";
    ASSERT_GT(p.RunUntil([&] { return !p.gm->IsGameStart; }, 2), 0);
    const float box = p.profile->GoldAdsBoxTime;
    const int round = p.profile->CurrentGameRoundNo;
    bool cleared = false;
    p.RunUntil([&] {
      cleared = cleared || p.gm->MissionClearGUI->activeSelf();
      return false;
    }, 6);
    EXPECT_FALSE(cleared);
    EXPECT_EQ(p.gm->EndNo, kEndGameOver);
    EXPECT_EQ(p.store.GetInt("TotalPlayCount"), 1);
    EXPECT_TRUE(p.gm->GameOverGUI->activeSelf());
    EXPECT_FALSE(p.gm->Available);
    EXPECT_FALSE(p.gm->IsPlayTime);
    EXPECT_FLOAT_EQ(p.profile->GoldAdsBoxTime, box);
    p.Swipe(400);
    p.Run(1);
    EXPECT_EQ(p.profile->CurrentGameRoundNo, round) << "a swipe on the end screen was judged";
  }
}

// The super-slash button stays on screen during a slash (it is not one of
// the bottom buttons) but is not pressable until the next area opens; a
// press that got through anyway is not a second judgement.
TEST(StageSlash, TheSuperSlashButtonIsNotPressableDuringASlash) {
  Play p({.limitTime = 100});
  p.StartPlay();
  for (int i = 0; i < 3; ++i) {
    p.Slash();
    ASSERT_GT(p.RunUntil([&] { return p.gm->Available; }, 8), 0);
  }
  Button* super = p.gm->NinjaVrkoButtonGUI->GetComponent<Button>();
  ASSERT_TRUE(p.hero->_IsSuperVarkoOn);
  ASSERT_TRUE(super->Interactable);
  const int area = p.hero->AreaNo;
  const int round = p.profile->CurrentGameRoundNo;
  p.Swipe(300);
  EXPECT_TRUE(p.gm->IsMapStop);
  EXPECT_TRUE(p.gm->NinjaVrkoButtonGUI->activeSelf());
  EXPECT_FALSE(super->Interactable);
  p.gm->SuperVarko();
  ASSERT_GT(p.RunUntil([&] { return p.gm->Available; }, 8), 0);
  EXPECT_EQ(p.hero->AreaNo, area + 1);
  EXPECT_EQ(p.profile->CurrentGameRoundNo, round + 1);
  EXPECT_EQ(p.hero->VorazAvivoGet, 0);
  EXPECT_TRUE(super->Interactable) << "the next area gives the armed button back";
}

// The red flash: by default thirteen colour changes 10 to 20 ms apart
// after 0.1 s, ending on colour 0; with "ReduceFlash" one 0.3 s fade into
// colour 0 and no other colour.
TEST(StageCaution, TheRedFlashAndItsReducedFade) {
  const Color colours[3] = {{1, 0, 0, 0.8f}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  for (int reduce : {0, 1}) {
    SCOPED_TRACE(reduce ? "reduced" : "as designed");
    test::World w(test::Content::AsIs);
    w.store.SetInt("ReduceFlash", reduce);
    w.engine.time.timeScale = 1;
    CautionGUI* flash = nullptr;
    ASSERT_TRUE(w.engine.LoadSceneWith("flash", [&](Scene& s, std::string&) {
      GameObject* o = s.CreateObject("CautionGUI");
      o->SetActive(false);
      flash = o->AddComponent<CautionGUI>();
      flash->CautionFade = o->AddComponent<Image>();
      flash->CautionFade->Color = {0, 0, 0, 0};
      flash->CautionColor.assign(colours, colours + 3);
      return true;
    }));
    flash->gameObject->SetActive(true);
    std::vector<int> seen;  // colour indices as they change, -1 for any other colour
    double firstChange = -1;
    float lastAlpha = 0;
    bool alphaFalls = false;
    for (int i = 1; i <= 120; ++i) {  // 0.6 s in 5 ms frames
      w.engine.Step(0.005);
      const Color c = flash->CautionFade->Color;
      int index = -1;
      for (int k = 0; k < 3; ++k)
        if (c == colours[k]) index = k;
      if (reduce) {
        EXPECT_TRUE(c.r == 1 && c.g == 0 && c.b == 0) << "frame " << i;
        alphaFalls = alphaFalls || c.a < lastAlpha;
        lastAlpha = c.a;
        if (index == 0 && firstChange < 0) firstChange = i * 0.005;
      } else if (c.a != 0 && (seen.empty() || seen.back() != index)) {
        if (seen.empty()) firstChange = i * 0.005;
        seen.push_back(index);
      }
    }
    if (reduce) {
      EXPECT_FALSE(alphaFalls);
      EXPECT_NEAR(firstChange, CautionGUI::kReducedFadeSeconds, 0.011);
    } else {
      EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0}));
      EXPECT_NEAR(firstChange, 0.1, 0.011);
    }
    EXPECT_EQ(flash->CautionFade->Color, colours[0]);
  }
}

}  // namespace
}  // namespace vz

namespace vz {
namespace {

// The shipped play scene, untouched: stage 2 with no input runs until the
// hero's clock is empty and ends with the failure screen.
TEST(StagePlayScene, StageTwoWithNoInputEndsWhenTheClockRunsOut) {
  ShippedPlayScene play(2);
  Engine& engine = play.engine;
  PrefsStore& store = play.store;
  engine.time.timeScale = 1;
  ASSERT_TRUE(play.Load());
  GM2* gm = engine.scene()->Single<GM2>();
  ASSERT_NE(gm, nullptr);
  for (int i = 0; i < 40 * 30 && gm->EndNo == kEndGameOver && !gm->GameOverGUI->activeSelf(); ++i) {
    engine.input.BeginFrame();
    engine.Step(1.0 / 30);
  }
  EXPECT_TRUE(gm->GameOverGUI->activeSelf());
  EXPECT_EQ(gm->EndNo, kEndGameOver);
  EXPECT_EQ(store.GetInt("TotalPlayCount"), 1);
}

// The clock bonus ("+ 10") shows over play for a second and a half after a
// good slash; wherever it stands, no other label of the play scene's canvas
// may share its box (it sat on the mission label).
TEST(StagePlayScene, TheClockBonusCoversNoOtherLabel) {
  ShippedPlayScene play(4);
  ASSERT_TRUE(play.Load());
  Scene& scene = *play.engine.scene();
  GameObject* bonus = scene.Find("Canvas/TimeBar/LimitTimeBonus");
  ASSERT_NE(bonus, nullptr);
  struct Box {
    float x0, y0, x1, y1;
  };
  auto boxOf = [](const GameObject& o, const Label& l) {
    const Affine2D m = CanvasMatrix(o);
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vec2 c : {Vec2{-0.5f, -0.5f}, Vec2{0.5f, -0.5f}, Vec2{0.5f, 0.5f}, Vec2{-0.5f, 0.5f}}) {
      const Vec2 p = m.Apply({c.x * l.Size.x, c.y * l.Size.y});
      b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
    }
    return b;
  };
  const Label* own = bonus->GetComponent<Label>();
  ASSERT_NE(own, nullptr);
  const Box mine = boxOf(*bonus, *own);
  int labels = 0;
  scene.ForEachObject([&](GameObject* o) {
    const Label* l = o->GetComponent<Label>();
    if (!l || o == bonus || CanvasOf(*o) != CanvasOf(*bonus)) return;
    ++labels;
    const Box b = boxOf(*o, *l);
    const bool overlap = mine.x0 < b.x1 && b.x0 < mine.x1 && mine.y0 < b.y1 && b.y0 < mine.y1;
    EXPECT_FALSE(overlap) << "the clock bonus covers \"" << o->Path() << "\"";
  });
  EXPECT_GT(labels, 10) << "the canvas's labels were not found";
}

// The pattern number is a developer's aid: the shipped scene keeps it
// hidden while the stage flow goes on writing it, and --verbose shows it.
TEST(StagePlayScene, ThePatternNumberIsWrittenHiddenAndShownOnlyAsADebugAid) {
  ShippedPlayScene play(5);
  ASSERT_TRUE(play.Load());
  Scene& scene = *play.engine.scene();
  GameObject* label = scene.Find("Canvas/CurrentStatusText");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->tag, kDebugAidTag);
  GM2* gm = scene.Single<GM2>();
  ASSERT_NE(gm, nullptr);
  for (int i = 0; i < 10 * 30 && !gm->IsGameStart; ++i) play.engine.Step(1.0 / 30);
  play.engine.Step(1.0 / 30);
  ASSERT_TRUE(gm->IsGameStart);
  EXPECT_FALSE(label->activeInHierarchy());
  EXPECT_EQ(label->GetComponent<Label>()->Text, "현재 패턴 번호: " + std::to_string(gm->PatternNo));
  EXPECT_EQ(ShowDebugAids(scene), 1);
  EXPECT_TRUE(label->activeInHierarchy());
}

}  // namespace
}  // namespace vz
