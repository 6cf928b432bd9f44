// The end of a life on the shipped play scene: the continue offer with its
// countdown and its advert, the way out when the advert pays nothing, the
// exit pop-up of the back key, the red flash and the storage notice.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "links/stage_codes.h"
#include "platform/engine.h"
#include "platform/prefs_store.h"
#include "platform/render.h"
#include "platform/services.h"
#include "platform/ui_press.h"
#include "platform/ui.h"
#include "profile/varko_data_check.h"
#include "stage/back_btn.h"
#include "stage/caution_gui.h"
#include "stage/continue2_gui.h"
#include "stage/gm2.h"
#include "stage/hero2.h"
#include "stage/in_game_tutorial.h"
#include "stage/limitime.h"
#include "stage/slow.h"
#include "shipped_play_scene.h"

namespace vz {
namespace {

// An advert service whose readiness the test sets; a shown advert closes
// at the start of the next frame with the outcome set.
class TestAdverts : public Adverts {
 public:
  explicit TestAdverts(Services& s) : services_(s) {}
  bool ready = true;
  AdResult outcome = AdResult::Finished;
  int shown = 0;
  bool Supported() override { return true; }
  bool Initialized() override { return init_; }
  void Initialize(const std::string&, bool) override { init_ = true; }
  bool IsReady(const std::string&) override { return ready; }
  void Show(const std::string&, std::function<void(AdResult)> done) override {
    ++shown;
    services_.Post([done = std::move(done), r = outcome] { done(r); });
  }

 private:
  Services& services_;
  bool init_ = false;
};

constexpr double kFrame = 1.0 / 30;

// The shipped play scene on our test adverts, played with no input.
struct Stage {
  ShippedPlayScene play;
  TestAdverts ads{play.engine.services};
  GM2* gm = nullptr;
  Hero2* hero = nullptr;
  VarkoDataCheck* profile = nullptr;
  Continue2GUI* offer = nullptr;
  BackBtn* back = nullptr;

  explicit Stage(int stageNo) : play(stageNo) {
    play.engine.services.adverts = &ads;
    play.engine.time.timeScale = 1;
    if (!play.Load()) return;
    Scene& s = *play.engine.scene();
    gm = s.Single<GM2>();
    hero = s.Single<Hero2>();
    profile = s.Single<VarkoDataCheck>();
    offer = gm && gm->ContinueGUI ? gm->ContinueGUI->GetComponent<Continue2GUI>() : nullptr;
    back = gm ? gm->gameObject->GetComponent<BackBtn>() : nullptr;
  }
  ~Stage() { play.engine.services.UseStandIns(); }
  bool Ready() const { return gm && hero && profile && offer && back; }

  void Frame() {
    play.engine.input.BeginFrame();
    play.engine.Step(kFrame);
  }
  // Seconds (loop time) until `done` holds, or -1.
  double RunUntil(const std::function<bool()>& done, double limit = 40) {
    for (double t = kFrame; t <= limit + 1e-9; t += kFrame) {
      Frame();
      if (done()) return t;
    }
    return -1;
  }
  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kFrame) Frame();
  }
  bool Offered() const { return gm->ContinueGUI->activeSelf(); }
  // Play starts; the hero's clock is nearly empty, so he dies of it.
  bool DieAndBeOffered() {
    if (RunUntil([&] { return gm->IsGameStart && gm->Available; }, 12) < 0) return false;
    hero->LimitTime = 0.1f;
    return RunUntil([&] { return Offered(); }, 5) > 0;
  }
  Button* Press(const char* path) {
    GameObject* o = play.engine.scene()->Find(path);
    Button* b = o ? o->GetComponent<Button>() : nullptr;
    if (b) b->Click();
    return b;
  }
  void Swipe(float x0, float x1, float y) {
    Input& in = play.engine.input;
    in.BeginFrame();
    in.Press({x0, y});
    play.engine.Step(kFrame);
    in.BeginFrame();
    in.Move({x1, y});
    play.engine.Step(kFrame);
    in.BeginFrame();
    in.Release({x1, y});
    play.engine.Step(kFrame);
  }
  void Key() {
    play.engine.input.BeginFrame();
    play.engine.input.backKey = true;
    play.engine.Step(kFrame);
  }
};

// Letting the countdown run out ends the stage as a death without a
// continue: code 0 on a themed stage, 2 in the infinite mode, with the
// end screen of that code.
TEST(ContinueOffer, TheCountdownRunningOutEndsTheStageByItsMode) {
  struct Case {
    int stageNo;
    int endNo;
    const char* screen;
  } cases[] = {{2, kEndGameOver, "GameOverGUI"}, {21, kEndMuhanOver, "ResultGUI"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stageNo));
    Stage st(c.stageNo);
    ASSERT_TRUE(st.Ready());
    ASSERT_TRUE(st.DieAndBeOffered());
    EXPECT_EQ(st.gm->IsMuhan, c.endNo == kEndMuhanOver);
    Bar* bar = st.offer->TimeBar;
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->MaxValue, 5);
    EXPECT_FLOAT_EQ(bar->Value, 5);
    st.Run(1.4);  // the opening animation starts the countdown
    EXPECT_TRUE(st.offer->_isCountStart);
    EXPECT_LT(bar->Value, 4.1f);
    EXPECT_TRUE(st.gm->IsGameStart) << "the offer waits";
    const double ended = st.RunUntil([&] { return !st.gm->IsGameStart; }, 8);
    EXPECT_NEAR(1.4 + ended, 0.4 + 5.0, 0.1);
    EXPECT_EQ(st.gm->EndNo, c.endNo);
    EXPECT_FALSE(st.Offered());
    EXPECT_EQ(st.ads.shown, 0);
    EXPECT_EQ(st.play.store.GetInt("TotalPlayCount"), 1);
    GameObject* screen = c.endNo == kEndGameOver ? st.gm->GameOverGUI : st.gm->ResultGUI;
    ASSERT_GT(st.RunUntil([&] { return screen->activeSelf(); }, 3), 0) << c.screen;
  }
}

// Yes asks for the advert. Only one watched to the end revives the hero
// (5 on his clock, the next area, play on); a skipped or failed one, or
// none ready at the moment of the request, ends the stage as the
// countdown would have. The continue's own request counts one view, the
// watched advert a second.
TEST(ContinueOffer, YesRevivesOnlyForAnAdvertWatchedToTheEnd) {
  struct Case {
    const char* what;
    bool readyAtRequest;
    AdResult outcome;
    bool revived;
    int views;
  } cases[] = {
      {"finished", true, AdResult::Finished, true, 2},
      {"skipped", true, AdResult::Skipped, false, 1},
      {"failed", true, AdResult::Failed, false, 1},
      {"none ready at the request", false, AdResult::Finished, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage st(2);
    ASSERT_TRUE(st.Ready());
    ASSERT_TRUE(st.DieAndBeOffered());
    const int area = st.hero->AreaNo;
    st.Run(1);
    st.ads.ready = c.readyAtRequest;
    st.ads.outcome = c.outcome;
    ASSERT_NE(st.Press("PopUpCanvas/ContinueGUI/OptionButton/Yes"), nullptr);
    EXPECT_FALSE(st.Offered()) << "the offer hides while the advert plays";
    EXPECT_EQ(st.ads.shown, c.readyAtRequest ? 1 : 0);
    st.Run(0.2);
    EXPECT_EQ(st.play.store.GetInt("AdsViewCount"), c.views);
    if (c.revived) {
      EXPECT_FALSE(st.hero->IsDie);
      EXPECT_TRUE(st.gm->ContinueYes);
      EXPECT_FALSE(st.gm->Adviewed);
      EXPECT_NEAR(st.hero->LimitTime, 5.0f, 0.01f);
      EXPECT_EQ(st.hero->AreaNo, area + 1);
      ASSERT_GT(st.RunUntil([&] { return st.gm->IsPlayTime && st.gm->Available; }, 6), 0);
      EXPECT_FALSE(st.profile->TimePause);
      EXPECT_TRUE(st.gm->IsGameStart);
      st.Frame();
      Limitime* clock = st.gm->TimeBar->GetComponent<Limitime>();
      ASSERT_NE(clock, nullptr);
      EXPECT_EQ(clock->LimitTimeText->GetComponent<Label>()->Text, "") << "the empty clock's 0 stays after the continue";
      EXPECT_TRUE(st.offer->OptionButton->activeSelf()) << "the buttons are back for the next offer";
    } else {
      EXPECT_FALSE(st.gm->IsGameStart) << "the stage must not wait for a reward that never comes";
      EXPECT_EQ(st.gm->EndNo, kEndGameOver);
      EXPECT_TRUE(st.hero->IsDie);
      ASSERT_GT(st.RunUntil([&] { return st.gm->GameOverGUI->activeSelf(); }, 3), 0);
      EXPECT_EQ(st.play.store.GetInt("TotalPlayCount"), 1);
    }
  }
}

// The gold counter and the clock's "0" show their values before every frame
// is drawn: gold paid without a redraw (an advert's), a clock emptied or a
// continue's refill are told to neither label.
TEST(ContinueOffer, TheGoldCounterAndTheClockLabelShowTheirValuesUntold) {
  Stage st(2);
  ASSERT_TRUE(st.Ready());
  ASSERT_GT(st.RunUntil([&] { return st.gm->IsGameStart && st.gm->Available; }, 12), 0);
  GameObject* counter = st.play.engine.scene()->Find("Canvas/GoldText");
  ASSERT_NE(counter, nullptr);
  Label* gold = counter->GetComponent<Label>();
  Label* clock = st.gm->TimeBar->GetComponent<Limitime>()->LimitTimeText->GetComponent<Label>();
  const int before = st.profile->MNCount;
  const struct {
    const char* change;
    std::function<void()> make;
    int gold;
    const char* clock;
  } cases[] = {
      {"the advert's gold", [&] { st.profile->GoldCount(1200); }, before + 1200, ""},
      {"the clock emptied", [&] { st.hero->LimitTime = 0; }, before + 1200, "0"},
      {"a continue's five units", [&] { st.hero->LimitTime = 5; }, before + 1200, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    c.make();
    st.Frame();
    EXPECT_EQ(gold->Text, "X" + std::to_string(c.gold));
    EXPECT_EQ(clock->Text, c.clock);
  }
}

// The revived hero's five units show on the life bar as they are given,
// through the area change that follows, not when play resumes.
TEST(ContinueOffer, TheLifeBarShowsTheRevivedClockAtOnce) {
  Stage st(2);
  ASSERT_TRUE(st.Ready());
  ASSERT_TRUE(st.DieAndBeOffered());
  Limitime* clock = st.gm->TimeBar->GetComponent<Limitime>();
  ASSERT_NE(clock, nullptr);
  Label* text = clock->LimitTimeText->GetComponent<Label>();
  EXPECT_EQ(text->Text, "0");
  ASSERT_NE(st.Press("PopUpCanvas/ContinueGUI/OptionButton/Yes"), nullptr);
  ASSERT_GT(st.RunUntil([&] { return !st.hero->IsDie; }, 1), 0);
  st.Frame();
  EXPECT_FALSE(st.gm->IsPlayTime) << "the area change is still to come";
  EXPECT_NEAR(clock->LimitTimeBar->Value, 5.0f, 0.01f);
  EXPECT_EQ(text->Text, "");
}

// Stage 1's first tutorial line, asked for in the frame its box first
// shows, is in the device's language like the others.
TEST(StageTutorial, TheFirstLineIsInKoreanOnAKoreanDevice) {
  for (int lang : {kLanguageKorean, kLanguageEnglish}) {
    SCOPED_TRACE(lang);
    Stage st(1);
    st.play.engine.systemLanguage = lang;
    ASSERT_TRUE(st.Ready());
    GameObject* box = st.gm->TutorialBox[0];
    ASSERT_GT(st.RunUntil([&] { return box->activeSelf(); }, 12), 0);
    // The box's first line (each line of the box is a tutorial of its own).
    const InGameTutorial* first = box->GetComponentInChildren<InGameTutorial>();
    ASSERT_NE(first, nullptr);
    const Label* line = first->TutorialText;
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Text, lang == kLanguageKorean ? "1. 족자는 다양한 방식으로 움직입니다."
                                                  : "1. THE FOLDING SCREENS MOVE IN VARIOUS PATTERNS.");
  }
}

// The pause is offered where the exit pop-up is: not during a slash check
// or an area change (NoPopUP), where its button is not pressable either,
// nor over the exit pop-up; in running play it freezes the game and the
// clocks until RESUME or the back key.
TEST(PauseGUI, OfferedOnlyWhereTheExitPopUpIsAndFreezesUntilClosed) {
  Stage st(2);
  ASSERT_TRUE(st.Ready());
  ASSERT_GT(st.RunUntil([&] { return st.gm->IsGameStart && st.gm->Available; }, 12), 0);
  ASSERT_NE(st.back->PauseGUI, nullptr);
  ASSERT_NE(st.back->PauseButton, nullptr);
  st.Frame();
  EXPECT_TRUE(st.back->PauseButton->Interactable);

  st.gm->NoPopUP = true;  // as during a slash check or an area change
  st.Frame();
  EXPECT_FALSE(st.back->PauseButton->Interactable);
  st.back->PausePopUp();
  EXPECT_FALSE(st.back->PauseGUI->activeSelf());
  st.gm->NoPopUP = false;

  st.Key();  // the exit pop-up: no pause over it
  ASSERT_TRUE(st.back->_isExitPopup);
  st.back->PausePopUp();
  EXPECT_FALSE(st.back->PauseGUI->activeSelf());
  st.Key();
  ASSERT_FALSE(st.back->_isExitPopup);

  const float clock = st.hero->LimitTime;
  st.back->PausePopUp();
  EXPECT_TRUE(st.back->PauseGUI->activeSelf());
  EXPECT_EQ(st.play.engine.time.timeScale, 0.0f);
  EXPECT_TRUE(st.profile->TimePause);
  st.Run(2);
  EXPECT_EQ(st.hero->LimitTime, clock);
  st.back->ExitPopUp();  // the app going to the background keeps the pause
  EXPECT_FALSE(st.back->_isExitPopup);
  st.Key();
  EXPECT_FALSE(st.back->PauseGUI->activeSelf());
  EXPECT_FALSE(st.back->_isExitPopup) << "the back key closed the pause, nothing more";
  EXPECT_EQ(st.play.engine.time.timeScale, 1.0f);
  EXPECT_FALSE(st.profile->TimePause);
  st.Run(1);
  EXPECT_LT(st.hero->LimitTime, clock) << "the clock runs again";
}

// The back key: ignored while NoPopUP (the opening), otherwise it freezes
// game time and both stage clocks until pressed again or closed; closing
// always returns the time scale to 1, slow motion or not.
TEST(BackKey, TheExitPopUpFreezesPlayAndTheClocksAndClosingRestoresScaleOne) {
  Stage st(2);
  ASSERT_TRUE(st.Ready());
  GameObject* exitGUI = st.back->ExitGUI;
  ASSERT_NE(exitGUI, nullptr);
  st.Run(1);
  ASSERT_TRUE(st.gm->NoPopUP);
  st.Key();
  EXPECT_FALSE(exitGUI->activeSelf()) << "the opening ignores the key";
  EXPECT_FLOAT_EQ(st.play.engine.time.timeScale, 1);

  ASSERT_GT(st.RunUntil([&] { return st.gm->IsGameStart && st.gm->Available; }, 12), 0);
  st.Run(0.5);
  st.Key();
  EXPECT_TRUE(exitGUI->activeSelf());
  EXPECT_FLOAT_EQ(st.play.engine.time.timeScale, 0);
  EXPECT_TRUE(st.profile->TimePause);
  const float clock = st.hero->LimitTime;
  const float round = st.profile->ClearTime;
  const float box = st.profile->GoldAdsBoxTime;
  st.Run(3);
  // Nothing under the pop-up is pressable: the slow-motion item would
  // thaw the game.
  GameObject* slowButton = st.play.engine.scene()->Find("Canvas/SlowPanel/SlowButton");
  ASSERT_NE(slowButton, nullptr);
  const PressPoint under =
      PressPointOf(*st.play.engine.scene(), *slowButton->GetComponent<Button>(), ScreenSize(st.play.engine));
  EXPECT_EQ(under.refusal, "covered by PopUpCanvas/ExitGUI/Scrim");
  st.Swipe(300, 1000, 950);
  EXPECT_FALSE(st.gm->IsMapStop) << "a swipe under the pop-up started a slash";
  EXPECT_FLOAT_EQ(st.play.engine.time.timeScale, 0);
  EXPECT_FLOAT_EQ(st.hero->LimitTime, clock);
  EXPECT_FLOAT_EQ(st.profile->ClearTime, round);
  EXPECT_FLOAT_EQ(st.profile->GoldAdsBoxTime, box);
  st.Key();
  EXPECT_FALSE(exitGUI->activeSelf());
  EXPECT_FLOAT_EQ(st.play.engine.time.timeScale, 1);
  EXPECT_FALSE(st.profile->TimePause);
  st.Run(0.5);
  EXPECT_LT(st.hero->LimitTime, clock) << "play runs again";

  // Slow motion, then the pop-up opened and closed through its no button.
  Slow* slow = nullptr;
  st.play.engine.scene()->ForEachObject([&](GameObject* o) {
    if (!slow) slow = o->GetComponent<Slow>();
  });
  ASSERT_NE(slow, nullptr);
  slow->SlowStart();
  st.Frame();
  EXPECT_FLOAT_EQ(st.play.engine.time.timeScale, Slow::kSlowScale);
  st.Key();
  EXPECT_FLOAT_EQ(st.play.engine.time.timeScale, 0);
  ASSERT_NE(st.Press("PopUpCanvas/ExitGUI/Buttons/No"), nullptr);
  EXPECT_FALSE(exitGUI->activeSelf());
  EXPECT_FLOAT_EQ(st.play.engine.time.timeScale, 1);

  // Yes quits through the platform.
  st.Key();
  ASSERT_NE(st.Press("PopUpCanvas/ExitGUI/Buttons/Yes"), nullptr);
  EXPECT_TRUE(st.play.engine.quitRequested());
  EXPECT_FLOAT_EQ(st.play.engine.time.timeScale, 1);
}

// The storage notice on the exit pop-up speaks the device's language.
TEST(BackKey, TheStorageNoticeIsInTheSystemLanguage) {
  struct Case {
    int language;
    const char* starts;
  } cases[] = {{kLanguageKorean, "이 게임은"}, {kLanguageJapanese, "このゲームは"}, {kLanguageEnglish, "This app"}, {7, "This app"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    ShippedPlayScene play(2);
    play.engine.systemLanguage = c.language;
    ASSERT_TRUE(play.Load());
    play.engine.Step(kFrame);
    play.engine.scene()->Single<GM2>()->gameObject->GetComponent<BackBtn>()->ExitPopUp();
    play.engine.Step(kFrame);
    GameObject* o = play.engine.scene()->Find("PopUpCanvas/ExitGUI/Panel/CautionText");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->GetComponent<Label>()->Text.rfind(c.starts, 0), 0u) << o->GetComponent<Label>()->Text;
  }
}

}  // namespace
}  // namespace vz
