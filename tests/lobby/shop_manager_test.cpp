/*
 * Tests the shop's advert offer from the tap to the reward message, reading the results from the
 * prefs store, the window's objects and a probe that stands in for the lobby. ShopLobby builds a
 * small scene by hand around the real profile and advert bridge, while the last test runs the
 * shipped window from its scene file. Adverts take their time from the engine's clock, so loading,
 * closing and the message's second pass only as frames are stepped. An advert must have had its
 * loading time before an offer can appear, which is why most tests first run for kLoadSeconds.
 */
#include "lobby/shop_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../kit/world.h"
#include "../support/probe_type.h"
#include "links/lobby_links.h"
#include "links/service_links.h"
#include "platform/engine.h"
#include "platform/prefs_store.h"
#include "platform/process_caches.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"
#include "platform/ui.h"
#include "profile/varko_data_check.h"
#include "services/local_adverts.h"
#include "services/video_ads_check.h"

namespace vz {
namespace {

// The lobby as the shop meets it: records what it was told.
class LobbyProbe : public Component, public LobbyLink {
 public:
  bool popUp = false;
  // The shop's hold on the settings: set while an advert plays or its reward message shows, and
  // cleared afterwards.
  bool bonusTime = false;
  // 1 means that the stage list is open, as IsMissionListPopUp() reads it.
  int missionList = 0;
  int themeChecks = 0;
  int entriesHidden = 0;
  int goldRedraws = 0;

  bool IsPopUp() const override { return popUp; }
  void SetIsPopUp(bool on) override { popUp = on; }
  void SetIsBonusTime(bool on) override { bonusTime = on; }
  int OpenMissionListGUI() const override { return missionList; }
  void SetOpenMissionListGUI(int v) override { missionList = v; }
  bool IsMissionListPopUp() const override { return missionList == 1; }
  void ThemeCheck() override { ++themeChecks; }
  void OffBlackHoleEffect() override { ++entriesHidden; }
  void MNCountTexting() override { ++goldRedraws; }
  void GotoTheme(int) override {}
  void GotoBoss() override {}
  void GotoTutorial() override {}
  const TypeInfo& Type() const override { return ProbeType<LobbyProbe, LobbyLink>("LobbyProbe"); }
};

// Keeps the achievement numbers in the order they were asked for, so a repeated request shows up
// as a second entry. It reports a connection at all times.
class GamesProbe : public Component, public GamesServiceLink {
 public:
  std::vector<int> achieved;
  void Achieve(int no) override { achieved.push_back(no); }
  void SetLeaderBoardScore(int, long) override {}
  bool IsConnected() const override { return true; }
  void OpenLeaderBoard() override {}
  const TypeInfo& Type() const override { return ProbeType<GamesProbe, GamesServiceLink>("GamesProbe"); }
};

// A lobby with the profile, the real advert bridge on our own advert
// service in the mode given, and the shop window (hidden, as it ships) with
// its button, its message and two reward icons.
struct ShopLobby : test::World {
  std::unique_ptr<LocalAdverts> ads;
  VarkoDataCheck* profile = nullptr;
  LobbyProbe* lobby = nullptr;
  GamesProbe* games = nullptr;
  ShopManager* shop = nullptr;

  explicit ShopLobby(LocalAdverts::Mode mode, int gold = 300, int achieved4 = 0) : test::World(test::Content::AsIs) {
    // The save is filled in before the scene loads, so the profile finds it there when it starts.
    store.SetInt("MNCount", gold);
    store.SetInt("AchieveDone_4", achieved4);
    store.SetInt("StageNo", 1);  // a save that has played: the profile finds its stage
    // The clock is the engine's unscaled time, so adverts move on with Step() whatever the time
    // scale is.
    ads = std::make_unique<LocalAdverts>(engine.services, mode, [this] { return engine.time.unscaledTime; },
                                         [](std::function<void(AdResult)>) {});
    engine.services.adverts = ads.get();
    // EXPECT and not ASSERT, because a fatal assertion returns from the function and GoogleTest
    // does not allow that in a constructor.
    EXPECT_TRUE(engine.LoadSceneWith("lobby", [&](Scene& s, std::string&) {
      s.CreateObject("Profile")->AddComponent<VarkoDataCheck>();
      s.CreateObject("Services")->AddComponent<VideoAdsCheck>();
      games = s.CreateObject("Games")->AddComponent<GamesProbe>();
      lobby = s.CreateObject("Lobby")->AddComponent<LobbyProbe>();
      GameObject* root = s.CreateObject("ShopGUI");
      // Hidden before ShopManager is added, so the component does not start until a test opens the
      // window; the achievement test depends on that.
      root->SetActive(false);
      shop = root->AddComponent<ShopManager>();
      shop->ShopGUI = root;
      shop->AdsGoldGetButton = s.CreateObject("Watch", root);
      shop->DoneMessageGUI = s.CreateObject("Done", root);
      shop->GetText = s.CreateObject("Text", shop->DoneMessageGUI)->AddComponent<Label>();
      // Index 0 is the icon for advert gold. The second one is there to show that other icons stay
      // off.
      shop->GetIcon = {s.CreateObject("GoldIcon", shop->DoneMessageGUI), s.CreateObject("Other", shop->DoneMessageGUI)};
      shop->MnCountText = s.CreateObject("Gold", root)->AddComponent<Label>();
      return true;
    }));
    profile = engine.scene()->Single<VarkoDataCheck>();
  }
  // `ads` is destroyed before the engine in the base, so the engine must stop pointing to it
  // first.
  ~ShopLobby() { engine.services.UseStandIns(); }
  // Steps whole frames of 1/30 s. The small margin keeps rounding in the sum from adding a frame:
  // Run(0.1) makes 3 steps, not 4.
  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 30) engine.Step(1.0 / 30);
  }
  // Asks about the whole hierarchy, so a message inside a closed window counts as not shown even
  // if its own flag is still on.
  bool MessageShown() const { return shop->DoneMessageGUI->activeInHierarchy(); }
  bool ButtonShown() const { return shop->AdsGoldGetButton->activeInHierarchy(); }
};

TEST(ShopManager, OnlyAWatchedAdvertPaysAndTheOfferIsOncePerVisit) {
  const struct {
    LocalAdverts::Mode mode;
    bool paid;
  } cases[] = {
      {LocalAdverts::Mode::Finish, true},
      {LocalAdverts::Mode::Skip, false},
      {LocalAdverts::Mode::Fail, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    ShopLobby w(c.mode);
    w.Run(LocalAdverts::kLoadSeconds + 0.1);
    w.shop->OpenShopGUI();
    ASSERT_TRUE(w.ButtonShown());
    EXPECT_EQ(w.shop->MnCountText->Text, "300");
    w.shop->ADSGoldASK();
    // The second tap must do nothing. Had it paid as well, the gold would be 300 + 2 * 1200 = 2700
    // and not the 1500 expected below.
    w.shop->ADSGoldASK();  // two taps inside one frame
    EXPECT_FALSE(w.ButtonShown());
    EXPECT_TRUE(w.lobby->bonusTime) << "no settings while the advert plays";
    w.Run(0.1);  // the advert closes; its outcome arrives

    EXPECT_EQ(w.store.GetInt("MNCount"), c.paid ? 1500 : 300);
    EXPECT_EQ(w.store.GetInt("BuyedAdsGoldGetCount"), c.paid ? 1 : 0);
    EXPECT_EQ(w.store.GetInt("AdsViewCount"), c.paid ? 1 : 0) << "one advert, one view";
    EXPECT_EQ(w.MessageShown(), c.paid);
    if (c.paid) {
      EXPECT_EQ(w.shop->GetText->Text, "+ 1200 GOLD!");
      EXPECT_TRUE(w.shop->GetIcon[0]->activeSelf());
      EXPECT_FALSE(w.shop->GetIcon[1]->activeSelf()) << "only the advert gold's icon";
      EXPECT_EQ(w.shop->MnCountText->Text, "1500");
      EXPECT_TRUE(w.lobby->bonusTime);
      // 0.1 s have already run since the taps, so this checks at about 0.9 s and the next run
      // reaches 1.1 s, just past the message's one second.
      w.Run(0.8);
      EXPECT_TRUE(w.MessageShown()) << "the message lasts a second";
      w.Run(0.2);
    } else {
      EXPECT_FALSE(w.lobby->bonusTime) << "an advert that paid nothing gives the settings back at once";
      // Long enough for a message that came late to show itself; none may.
      w.Run(3);
    }
    EXPECT_FALSE(w.MessageShown());
    EXPECT_FALSE(w.lobby->bonusTime);

    w.shop->CloseShopGUI();
    w.shop->OpenShopGUI();
    // This holds for skipped and failed adverts too: the tap uses up the offer, not the payment.
    EXPECT_FALSE(w.ButtonShown()) << "once per lobby visit";
    w.Run(2);
    EXPECT_FALSE(w.ButtonShown()) << "once per lobby visit, though the next advert is ready";
    EXPECT_EQ(w.store.GetInt("AdsViewCount"), c.paid ? 1 : 0);
  }
}

// WATCH is offered only while an advert is there to watch: without one the
// button stays away and the settings are never held; one that loads while
// the window is open brings it.
TEST(ShopManager, TheOfferWaitsForAReadyAdvert) {
  ShopLobby none(LocalAdverts::Mode::None);
  none.Run(LocalAdverts::kLoadSeconds + 0.1);
  none.shop->OpenShopGUI();
  none.Run(0.1);
  EXPECT_FALSE(none.ButtonShown());
  EXPECT_FALSE(none.lobby->bonusTime);

  ShopLobby loading(LocalAdverts::Mode::Finish);
  loading.Run(0.1);
  loading.shop->OpenShopGUI();
  EXPECT_FALSE(loading.ButtonShown()) << "the first advert is still loading";
  // The window stays open during this wait, so the button has to appear without the shop being
  // opened again.
  loading.Run(LocalAdverts::kLoadSeconds);
  EXPECT_TRUE(loading.ButtonShown());
}

TEST(ShopManager, ClosingOverTheRewardMessageGivesTheSettingsBack) {
  ShopLobby w(LocalAdverts::Mode::Finish);
  w.Run(LocalAdverts::kLoadSeconds + 0.1);
  w.shop->OpenShopGUI();
  w.shop->ADSGoldASK();
  // Leaves the message about 0.3 s into its second, so the window closes with the reward still on
  // screen.
  w.Run(0.3);
  ASSERT_TRUE(w.MessageShown());
  w.shop->CloseShopGUI();
  EXPECT_FALSE(w.lobby->bonusTime);
  // Closing hides the message with its parent in any case; only reopening shows whether the
  // message itself was switched off.
  w.shop->OpenShopGUI();
  EXPECT_FALSE(w.MessageShown()) << "the message ended with the window";
  EXPECT_EQ(w.store.GetInt("MNCount"), 1500);
}

TEST(ShopManager, OpensAsAPopUpAndRestoresTheThemeMapOnlyOutsideTheStageList) {
  for (int missionList : {0, 1}) {
    ShopLobby w(LocalAdverts::Mode::None);
    w.lobby->missionList = missionList;
    w.shop->OpenShopGUI();
    EXPECT_TRUE(w.shop->ShopGUI->activeSelf());
    EXPECT_TRUE(w.lobby->popUp);
    EXPECT_EQ(w.lobby->entriesHidden, 1);
    w.shop->CloseShopGUI();
    EXPECT_FALSE(w.shop->ShopGUI->activeSelf());
    EXPECT_FALSE(w.lobby->popUp);
    // With the stage list closed (0) the theme map is checked once on closing; with it open (1) it
    // is left alone.
    EXPECT_EQ(w.lobby->themeChecks, missionList == 0 ? 1 : 0) << missionList;
  }
}

TEST(ShopManager, AsksForAchievementFourHalfASecondAfterItFirstShowsUnlessRecorded) {
  for (int recorded : {0, 1}) {
    ShopLobby w(LocalAdverts::Mode::None, 0, recorded);
    // Far longer than the half second, so a delay that ran while the window was hidden would have
    // ended here.
    w.Run(2);
    EXPECT_TRUE(w.games->achieved.empty()) << "nothing while the shop has never shown";
    w.shop->OpenShopGUI();
    w.Run(0.4);
    EXPECT_TRUE(w.games->achieved.empty());
    // Brings the time since opening from 0.4 s to 0.6 s, past the half second.
    w.Run(0.2);
    EXPECT_EQ(w.games->achieved, recorded ? std::vector<int>{} : std::vector<int>{4}) << recorded;
    w.shop->CloseShopGUI();
    w.shop->OpenShopGUI();
    w.Run(1);
    EXPECT_EQ(w.games->achieved.size(), recorded ? 0u : 1u) << "once, when the shop starts";
  }
}

// The shipped window, as the player meets it: its WATCH button is the
// offer's and, pressed, pays; the message it shows is the reward's, with the
// gold icon; the window's own gold count follows; CLOSE closes it.
TEST(ShopManager, TheShippedWindowPaysThroughItsOwnButtons) {
  test::World w;
  w.store.SetInt("StageNo", 1);
  w.store.SetInt("MNCount", 50);
  LocalAdverts ads(w.engine.services, LocalAdverts::Mode::Finish, [&] { return w.engine.time.unscaledTime; }, {});
  w.engine.services.adverts = &ads;
  // Its destructor also runs when an ASSERT returns early. Declared after `ads`, it goes first, so
  // the engine lets go of the advert service while that still exists.
  struct Restore {
    Engine& e;
    ~Restore() { e.services.UseStandIns(); }
  } restore{w.engine};
  w.UseSceneFiles();
  std::string error;
  ASSERT_TRUE(w.engine.LoadSceneNow("ShopFixture", &error)) << error;
  Scene& s = *w.engine.scene();
  GameObject* root = s.Find("PopUpCanvas/ShopGUI");
  ASSERT_NE(root, nullptr);
  auto* shop = root->GetComponent<ShopManager>();
  ASSERT_NE(shop, nullptr);
  auto run = [&](double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 30) w.engine.Step(1.0 / 30);
  };
  run(LocalAdverts::kLoadSeconds + 0.1);
  const std::string watch = "PopUpCanvas/ShopGUI/Window/Offer/AdsGoldGetButton";
  // Ties the path the test presses to the object the shop itself shows and hides; without this the
  // press could land on some other button.
  ASSERT_EQ(s.Find(watch), shop->AdsGoldGetButton);
  EXPECT_EQ(shop->MnCountText->Text, "50");
  ASSERT_TRUE(ClickButton(s, watch));
  run(0.2);
  // 50 + 1200, paid through the button's own wiring with no direct call to the shop.
  EXPECT_EQ(w.store.GetInt("MNCount"), 1250);
  EXPECT_FALSE(ClickButton(s, watch)) << "the offer is gone for the visit";
  EXPECT_TRUE(shop->DoneMessageGUI->activeInHierarchy());
  EXPECT_TRUE(shop->GetIcon.at(0)->activeInHierarchy()) << "the gold icon is on the message";
  EXPECT_EQ(shop->GetText->Text, "+ 1200 GOLD!");
  EXPECT_TRUE(shop->GetText->gameObject->activeInHierarchy());
  EXPECT_EQ(shop->MnCountText->Text, "1250");
  // About 1.2 s after the press, so the message's second is over.
  run(1.0);
  EXPECT_FALSE(shop->DoneMessageGUI->activeInHierarchy());
  ASSERT_TRUE(ClickButton(s, "PopUpCanvas/ShopGUI/Window/Close"));
  EXPECT_FALSE(shop->gameObject->activeInHierarchy());
}

}  // namespace
}  // namespace vz
