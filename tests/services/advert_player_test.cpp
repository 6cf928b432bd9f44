// Our own advert: which advert the save picks, and the shipped advert
// overlay played over a scene: it finishes after its countdown on real time
// (also under time scale 0), its skip button is refused until it appears and
// then skips, and the outcome arrives once, after the overlay has closed and
// the scene is back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui.h"
#include "services/advert_player.h"
#include "../support/shipped_overlays.h"

namespace vz {
namespace {

using Lines = std::vector<std::string>;

TEST(AdvertPick, NextNinjaThenClosedThemeThenVersusInTurn) {
  // Owns nothing at all, which a real save never gives: ReadAdvertSave adds the starting ninjas.
  // That is why the first case picks ninja 0, while a new player is shown ninja 1.
  const std::vector<bool> fresh(11, false);
  std::vector<bool> allNinjas(11, true);
  // Two gaps, 2 and 5, so the cases show that the lowest missing number is picked.
  std::vector<bool> ninja2Missing = allNinjas;
  ninja2Missing[2] = false;
  ninja2Missing[5] = false;
  struct Case {
    std::vector<bool> owned;
    std::vector<bool> open;
    int watched;
    AdvertKind kind;
    int no;
  };
  // The watched count picks the turn among the kinds that still have something to offer. With
  // ninjas and themes both left there are three turns, so 3 watched gives 3 % 3 = 0, the ninja
  // again. With only ninjas left there are two, so 1 watched gives 1 % 2 = 1, versus.
  const Case cases[] = {
      {fresh, {true, false, false}, 0, AdvertKind::Ninja, 0},
      {ninja2Missing, {true, false, false}, 0, AdvertKind::Ninja, 2},
      {ninja2Missing, {true, false, false}, 1, AdvertKind::Theme, 1},
      {ninja2Missing, {true, true, false}, 1, AdvertKind::Theme, 2},
      {ninja2Missing, {true, false, false}, 2, AdvertKind::Versus, -1},
      {ninja2Missing, {true, false, false}, 3, AdvertKind::Ninja, 2},
      // Nothing left to unlock: only the versus mode.
      {allNinjas, {true, true, true}, 7, AdvertKind::Versus, -1},
      // Only the ninjas left: they and the versus mode alternate.
      {ninja2Missing, {true, true, true}, 1, AdvertKind::Versus, -1},
      // A damaged count still picks.
      {ninja2Missing, {true, false, false}, -4, AdvertKind::Theme, 1},
  };
  for (const Case& c : cases) {
    const AdvertPick p = PickAdvert({c.owned, c.open, c.watched});
    EXPECT_EQ(p.kind, c.kind) << "watched " << c.watched;
    EXPECT_EQ(p.no, c.no) << "watched " << c.watched;
  }
}

// Ninjas 0, 4 and 8 and theme 0 count as owned without any key in the store; only ninja 1 and
// theme 2 come from the values set here. A null store still gives the starting set, so its first
// missing ninja is 1.
TEST(AdvertPick, ReadsTheSaveWithTheStartingNinjas) {
  PrefsStore store;
  store.OpenInMemory();
  store.SetInt("HasNinjaNo1", 1);
  store.SetInt("OpenTheme_2", 1);
  store.SetInt("AdsViewCount", 4);
  const AdvertSave s = ReadAdvertSave(&store, 11, 3);
  EXPECT_EQ(s.ninjaOwned, (std::vector<bool>{true, true, false, false, true, false, false, false, true, false, false}));
  EXPECT_EQ(s.themeOpen, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(s.advertsWatched, 4);
  const AdvertSave none = ReadAdvertSave(nullptr, 11, 3);
  EXPECT_EQ(PickAdvert(none).kind, AdvertKind::Ninja);
  EXPECT_EQ(PickAdvert(none).no, 1);
}

class PauseLog : public Component {
  VZ_COMPONENT(PauseLog)
 public:
  // Borrowed from AdvertRun, and must be set before the first pause, since OnAppPause writes
  // through it unchecked.
  Lines* log = nullptr;
  static void Describe(TypeBuilder<PauseLog>&) {}
  void OnAppPause(bool paused) override { log->push_back(paused ? "pause" : "resume"); }
};
VZ_REGISTER(PauseLog)

struct AdvertRun : ShippedOverlays {
  Lines log;
  std::vector<AdResult> results;

  // The base class is constructed before log, so the scene callback may only take its address;
  // writing to it there could touch a vector that does not exist yet.
  AdvertRun()
      : ShippedOverlays([this](Scene& s, std::string&) {
          s.CreateObject("Log")->AddComponent<PauseLog>()->log = &log;
          return true;
        }) {}
  // The callback writes to the same log as PauseLog, which puts the outcome in one sequence with
  // pause and resume. It captures this, so the run must outlive its advert.
  void Play() {
    PlayAdvert(e, [this](AdResult r) {
      EXPECT_EQ(e.overlay(), nullptr) << "told before the advert closed";
      results.push_back(r);
      log.push_back("closed");
    });
  }
};

TEST(AdvertPlayer, FinishesOnRealTimeOrSkipsOnceTheButtonIsThere) {
  struct Case {
    const char* what;
    float timeScale;
    double pressAt;   // seconds after the start; < 0: never
    bool byPointer;   // through the pointer at the button's place, else by path
    AdResult result;
    double closedBy;  // seconds
  };
  const Case cases[] = {
      {"watched", 1, -1, false, AdResult::Finished, 5.1},
      {"watched under a pause pop-up", 0, -1, false, AdResult::Finished, 5.1},
      {"skip pressed too early", 1, 1.0, true, AdResult::Finished, 5.1},
      {"skipped by path", 1, 3.0, false, AdResult::Skipped, 3.1},
      {"skipped by pointer", 0, 2.5, true, AdResult::Skipped, 2.6},
  };
  for (const Case& c : cases) {
    AdvertRun run;
    run.e.time.timeScale = c.timeScale;
    run.Play();
    ASSERT_NE(run.e.overlay(), nullptr) << c.what;
    ASSERT_TRUE(run.e.overlayModal()) << c.what;
    bool pressed = false;
    int frame = 0;
    // The cap of 300 frames is 10 seconds at 30 frames a second, about twice the longest case, so
    // an advert that never closes fails the test instead of hanging it.
    for (; frame < 300 && run.results.empty(); ++frame) {
      if (!pressed && c.pressAt >= 0 && frame / 30.0 >= c.pressAt) {
        pressed = true;
        if (c.byPointer) {
          // The tap takes the place of Frame in this turn of the loop; continue still adds one to
          // the frame count.
          run.Tap(670, -395);  // where the skip button sits
          continue;
        }
        ClickButton(*run.e.inputScene(), "Canvas/Skip");
      }
      run.Frame();
    }
    ASSERT_EQ(run.results.size(), 1u) << c.what;
    EXPECT_EQ(run.results[0], c.result) << c.what;
    EXPECT_LE(frame / 30.0, c.closedBy) << c.what;
    // The lower bound catches an advert that ends too soon: for 5.1 the window is frames 144 to
    // 153, so the refused press at 1.0 cannot have closed it.
    EXPECT_GE(frame / 30.0, c.closedBy - 0.3) << c.what;
    EXPECT_EQ(run.log, (Lines{"pause", "resume", "closed"})) << c.what;
    for (int i = 0; i < 10; ++i) run.Frame();
    EXPECT_EQ(run.results.size(), 1u) << c.what;
  }
}

TEST(AdvertPlayer, ShowsTheAdvertThePickNamesWithItsTexts) {
  AdvertRun run;
  run.store.SetInt("AdsViewCount", 0);
  run.Play();
  Scene& ad = *run.e.overlay();
  run.Frame();
  EXPECT_TRUE(ad.Find("Canvas/NinjaAdvert")->activeInHierarchy());
  EXPECT_FALSE(ad.Find("Canvas/ThemeAdvert")->activeInHierarchy());
  EXPECT_FALSE(ad.Find("Canvas/VersusAdvert")->activeInHierarchy());
  EXPECT_TRUE(ad.Find("Canvas/NinjaBackdrop")->activeInHierarchy());
  EXPECT_FALSE(ad.Find("Canvas/ThemeBackdrop")->activeInHierarchy());
  // Ninja 1 is the first the fresh save does not own.
  EXPECT_EQ(ad.Find("Canvas/NinjaAdvert/Name")->GetComponent<Label>()->Text, "RAIJIN");
  EXPECT_EQ(ad.Find("Canvas/NinjaAdvert/Figure/Part0")->GetComponent<Image>()->Sprite.name, "hero/ninja_1/win_0");
  EXPECT_EQ(ad.Find("Canvas/Clock/Countdown")->GetComponent<Label>()->Text, "5");
  EXPECT_FALSE(ad.Find("Canvas/Skip")->activeInHierarchy());
  // With the frame above this makes 62 frames, about 2.07 seconds, leaving 2.93. The clock shows
  // 3, where rounding down would show 2.
  for (int i = 0; i < 61; ++i) run.Frame();
  EXPECT_EQ(ad.Find("Canvas/Clock/Countdown")->GetComponent<Label>()->Text, "3");
  EXPECT_TRUE(ad.Find("Canvas/Skip")->activeInHierarchy());

  AdvertRun theme;
  // One advert watched makes it the theme's turn, and theme 1 is the first closed one because
  // theme 0 starts open.
  theme.store.SetInt("AdsViewCount", 1);
  theme.Play();
  Scene& t = *theme.e.overlay();
  EXPECT_TRUE(t.Find("Canvas/ThemeAdvert")->activeInHierarchy());
  EXPECT_EQ(t.Find("Canvas/ThemeAdvert/Panel/Title")->GetComponent<Label>()->Text, "THE CASTLE TOWN AWAITS");
  EXPECT_EQ(t.Find("Canvas/ThemeBackdrop")->GetComponent<Image>()->Sprite.name, "stage/bg_1");
}

}  // namespace
}  // namespace vz
