// The ninja roster: the card rules, buying, selecting with the one shared
// mark, the pages and the ninjas everyone owns,
// on small scenes built here with a made-up ninja table and stand-in
// providers for the lobby and the games service.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../kit/world.h"
#include "../support/lobby_probe.h"
#include "links/service_links.h"
#include "lobby/main_lobby2.h"
#include "lobby/ninja_card.h"
#include "lobby/ninja_items.h"
#include "lobby/ninja_manager_gui.h"
#include "lobby/unlock_check.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/prefs_store.h"
#include "platform/resources.h"
#include "platform/scene_loader.h"
#include "platform/ui.h"
#include "profile/ninja_data_check.h"
#include "profile/varko_data_check.h"

namespace vz {
namespace {

// Both a scene component and the games service link, so one object can be placed in a test scene
// and asked for achievements. It keeps each achievement number in call order, repeats included,
// which lets a test compare the exact list and so notice a request too many.
struct FakeGames : Component, GamesServiceLink {
  std::vector<int> achieved;
  void Achieve(int no) override { achieved.push_back(no); }
  void SetLeaderBoardScore(int, long) override {}
  void OpenLeaderBoard() override {}
  bool IsConnected() const override { return true; }
  const TypeInfo& Type() const override { return ProbeType<FakeGames, GamesServiceLink>("FakeGames"); }
};

// The price comes before the condition values: Ninja(1, "Boss", 8000, 0, 2) costs 8000, asks no
// level and needs boss 2. UnlockText is built from `ads` whatever the type, so a Money row reads
// "Watch 0 videos"; that is harmless here, since tests compare a card with its own row's text.
NinjaRow Ninja(int id, std::string unlockType, int price, int level = 0, int boss = 0, int ads = 0) {
  NinjaRow n;
  n.id = id;
  n.ninjaName = "Ninja " + std::to_string(id);
  n.bonusText = "Gold x2";
  n.HpText = "LIFE 10";
  n.UnlockText = "Watch " + std::to_string(ads) + " videos";
  n.UnlockType = std::move(unlockType);
  n.UnlockLevel = level;
  n.UnlockBossNo = boss;
  n.UnlockAds = ads;
  n.goldPrice = price;
  return n;
}

// One step is about 0.033 s. The blink test samples 0.05 s away from the nearest switch, so
// rounding a wait up to whole frames cannot carry a sample past that switch.
constexpr double kFrame = 1.0 / 30;

// The object is off before the caller adds components to it, so a later SetActive(true) is their
// first showing.
GameObject* Hidden(Scene& s, const std::string& name, GameObject* parent) {
  GameObject* o = s.CreateObject(name, parent);
  o->SetActive(false);
  return o;
}

// A lobby cut down to what the roster touches: the profile, the ninja
// holder, the games service and the lobby, either a probe that records what
// it is told or the game's own lobby with nothing but its gold label.
struct RosterWorld : test::World {
  NinjaTable ninjas;
  VarkoDataCheck* profile = nullptr;
  NinjaDataCheck* holder = nullptr;
  FakeGames* games = nullptr;
  LobbyProbe* lobby = nullptr;
  GameObject* mark = nullptr;
  GameObject* message = nullptr;
  Label* messageText = nullptr;
  Label* goldText = nullptr;  // the game's own lobby only

  enum class LobbyKind { Probe, Game };

  RosterWorld() : test::World({{"StageNo", 1}}, test::Content::AsIs) {
    ninjas.rows = {Ninja(0, "None", 0),          Ninja(1, "Boss", 8000, 0, 2), Ninja(2, "Level", 0, 3),
                   Ninja(3, "Money", 20000),      Ninja(4, "Money", 500),       Ninja(5, "Money", 30000),
                   Ninja(6, "ADS", 0, 0, 0, 10),  Ninja(7, "ADS", 1500, 0, 0, 10), Ninja(8, "Money", 900)};
  }

  template <class F>
  void Load(F build, LobbyKind kind = LobbyKind::Probe) {
    ASSERT_TRUE(engine.LoadSceneWith("t", [&](Scene& s, std::string&) {
      s.CreateObject("Profile")->AddComponent<VarkoDataCheck>();
      s.CreateObject("Ninjas")->AddComponent<NinjaDataCheck>();
      games = s.CreateObject("Games")->AddComponent<FakeGames>();
      if (kind == LobbyKind::Probe) {
        lobby = s.CreateObject("Lobby")->AddComponent<LobbyProbe>();
      } else {
        GameObject* o = s.CreateObject("Lobby");
        goldText = s.CreateObject("Gold", o)->AddComponent<Label>();
        o->AddComponent<MainLobby2>()->MNCountText = goldText;
      }
      mark = Hidden(s, "SelectMark", nullptr);
      message = Hidden(s, "Message", nullptr);
      messageText = s.CreateObject("Text", message)->AddComponent<Label>();
      build(s);
      return true;
    }));
    Scene& s = *engine.scene();
    profile = s.Single<VarkoDataCheck>();
    holder = s.Single<NinjaDataCheck>();
    holder->NinjaData = &ninjas;
  }
  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kFrame) engine.Step(kFrame);
  }

  // A card of ninja `no` under `parent`, hidden, wired as the template wires one.
  NinjaItems* Card(Scene& s, int no, GameObject* parent = nullptr) {
    GameObject* root = Hidden(s, "Card" + std::to_string(no), parent);
    root->AddComponent<AudioSource>();
    auto* card = root->AddComponent<NinjaItems>();
    card->NinjaNo = no;
    // The order matters, as the card picks a clip by its place: the tests hear "button" on a
    // selection, "fanfare" on a purchase and "warning" on a refusal.
    card->SoundEffect = {ClipRef{"button"}, ClipRef{"fanfare"}, ClipRef{"warning"}};
    card->NinjaNameText = s.CreateObject("Name", root)->AddComponent<Label>();
    card->BounsText = s.CreateObject("Bonus", root)->AddComponent<Label>();
    card->HpValueText = s.CreateObject("Life", root)->AddComponent<Label>();
    card->GoldVaueText = s.CreateObject("Price", root)->AddComponent<Label>();
    card->UnlockedText = s.CreateObject("Unlock", root)->AddComponent<Label>();
    card->SelectButton = Hidden(s, "Select", root);
    // The click names its method by text, so pressing this button also checks that the card
    // answers to "PushSelectButton". The Buy object gets no Button here, and tests call
    // PushBuyButton themselves.
    card->SelectButton->AddComponent<Button>()->OnClick = {{root, "PushSelectButton", {}}};
    card->BuyButton = Hidden(s, "Buy", root);
    card->UnlockInfo = Hidden(s, "Lock", root);
    // Each card made in one world gets this same mark and the same message object, which is what
    // lets a test check that cards share them properly.
    card->SelectMark = mark;
    card->SelectMarkPos = s.CreateObject("MarkPos", root);
    card->GoldWarringGUI = message;
    card->DoneText = messageText;
    return card;
  }
};

// ---------------------------------------------------------------- rules

TEST(NinjaCard, StateLabelsAndAchievementFromRowAndProgress) {
  const auto L = CardState::Locked, S = CardState::ForSale, O = CardState::Owned, P = CardState::Open,
             A = CardState::AsAuthored;
  const struct {
    const char* what;
    NinjaRow row;
    CardProgress progress;
    CardState state;
    const char* unlock;  // nullptr: the row's unlock text
    bool ask;
  } cases[] = {
      {"owned wins over any condition", Ninja(1, "Level", 900, 50), {true, 0}, O, nullptr, false},
      {"None: selectable, not stored", Ninja(0, "None", 900), {}, P, nullptr, false},
      {"Boss not beaten", Ninja(1, "Boss", 0, 0, 2), {false, 99, false}, L, nullptr, false},
      {"Boss beaten, priced: for sale", Ninja(1, "Boss", 8000, 0, 2), {false, 0, true}, S, nullptr, false},
      {"Boss beaten, free: owned", Ninja(1, "Boss", 0, 0, 2), {false, 0, true}, O, nullptr, false},
      {"Level one short", Ninja(2, "Level", 0, 3), {false, 2}, L, nullptr, false},
      {"Level reached, free", Ninja(2, "Level", 0, 3), {false, 3}, O, nullptr, false},
      {"Level reached, priced", Ninja(6, "Level", 5000, 10), {false, 12}, S, nullptr, false},
      {"Money", Ninja(3, "Money", 20000), {}, S, nullptr, false},
      {"a price below 0 is owned", Ninja(3, "Money", -5), {}, O, nullptr, false},
      {"ADS 9 of 10", Ninja(7, "ADS", 0, 0, 0, 10), {false, 0, false, 9}, L, "ADSVIEW\n(9/10)", false},
      {"ADS 0 of 5", Ninja(7, "ADS", 0, 0, 0, 5), {false, 0, false, 0}, L, "ADSVIEW\n(0/5)", false},
      {"ADS 10 of 10, free", Ninja(7, "ADS", 0, 0, 0, 10), {false, 0, false, 10}, O, nullptr, true},
      {"ADS 10 of 10, priced", Ninja(10, "ADS", 10000, 0, 0, 10), {false, 0, false, 10}, S, nullptr, true},
      {"ADS reached, achievement in hand", Ninja(10, "ADS", 10000, 0, 0, 10), {false, 0, false, 11, true}, S,
       nullptr, false},
      {"an unknown type keeps the card", Ninja(3, "Gift", 0), {}, A, nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const CardLook look = NinjaCard(c.row, c.progress);
    EXPECT_EQ(look.state, c.state);
    // An owned card says so instead of its condition, and shows no price;
    // only a card for sale (or one left as authored) shows its price.
    const bool owned = c.state == O || c.state == P;
    EXPECT_EQ(look.unlock, owned ? std::string(kOwnedText) : c.unlock ? std::string(c.unlock) : c.row.UnlockText);
    EXPECT_EQ(look.showPrice, c.state == S || c.state == A);
    EXPECT_EQ(look.askAchievement, c.ask);
    EXPECT_EQ(look.price, std::to_string(c.row.goldPrice));
    EXPECT_EQ(look.name, c.row.ninjaName);
    EXPECT_EQ(look.life, c.row.HpText);
  }
  NinjaRow plain = Ninja(0, "Gift", 0);
  plain.bonusText = plain.UnlockText = kNoText;
  const CardLook look = NinjaCard(plain, {});
  EXPECT_EQ(look.bonus, " ");
  EXPECT_EQ(look.unlock, " ");
}

// ---------------------------------------------------------------- cards

// Each showing of an ADS card with its views reached asks for the ninja's
// achievement again while it is for sale (the games service ignores
// repeats); a free one is owned at the first showing and asks once; one
// view short asks nothing.
TEST(NinjaItems, AdsCardShownAsksForItsAchievementEachTime) {
  const struct { int ninja, views; std::vector<int> asked; CardState state; const char* unlock; } cases[] = {
      {7, 9, {}, CardState::Locked, "ADSVIEW\n(9/10)"},
      {7, 10, {7, 7}, CardState::ForSale, "Watch 10 videos"},
      {6, 10, {6}, CardState::Owned, "OWNED"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("ninja " + std::to_string(c.ninja) + ", views " + std::to_string(c.views));
    RosterWorld w;
    w.store.SetInt("AdsViewCount", c.views);
    NinjaItems* card = nullptr;
    w.Load([&](Scene& s) { card = w.Card(s, c.ninja); });
    for (int shown = 0; shown < 2; ++shown) {
      card->gameObject->SetActive(true);
      w.Run(0.1);
      card->gameObject->SetActive(false);
    }
    EXPECT_EQ(w.games->achieved, c.asked);
    EXPECT_EQ(card->state(), c.state);
    EXPECT_EQ(card->UnlockedText->Text, c.unlock);
    EXPECT_EQ(card->UnlockInfo->activeSelf(), c.state == CardState::Locked);
    EXPECT_EQ(card->BuyButton->activeSelf(), c.state == CardState::ForSale);
    EXPECT_EQ(w.store.GetInt("HasNinjaNo" + std::to_string(c.ninja)), c.state == CardState::Owned ? 1 : 0);
  }
}

// A beaten boss opens a priced ninja for sale, not as owned.
TEST(NinjaItems, BossNinjaBeatenWithAPriceIsForSale) {
  RosterWorld w;
  // The number in the key is the boss, not the ninja: row 1 asks for boss 2.
  w.store.SetInt("BossClear_2", 1);
  NinjaItems* card = nullptr;
  w.Load([&](Scene& s) { card = w.Card(s, 1); });
  card->gameObject->SetActive(true);
  w.Run(0.3);
  EXPECT_EQ(card->state(), CardState::ForSale);
  EXPECT_TRUE(card->BuyButton->activeSelf());
  EXPECT_FALSE(card->SelectButton->activeSelf());
  EXPECT_FALSE(card->UnlockInfo->activeSelf());
  // Beating the boss only lifts the lock. With 8000 still to pay, neither the store nor the holder
  // may count the ninja as owned.
  EXPECT_EQ(w.store.GetInt("HasNinjaNo1"), 0);
  EXPECT_FALSE(w.holder->Owns(1));
}

// Gold exactly the price buys: 0 left, the ninja stored as owned and
// announced, the lobby's gold label showing what is left at once, the
// message blinking three times in 1.7 s (0.5 s on, 0.1 s off), then the
// ninja selected. Less gold blinks the refusal and changes nothing.
TEST(NinjaItems, BuyingWithExactlyThePriceOrOneShort) {
  const struct { int gold; bool buys; const char* goldShown; } cases[] = {{20000, true, "X 0"},
                                                                          {19999, false, "X 19999"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gold);
    RosterWorld w;
    w.store.SetInt("MNCount", c.gold);
    w.store.SetInt("HeroNo", 0);
    w.store.SetInt("_openEvent", 1);  // the welcome gift was given long ago
    NinjaItems* card = nullptr;
    w.Load([&](Scene& s) { card = w.Card(s, 3); }, RosterWorld::LobbyKind::Game);
    card->gameObject->SetActive(true);
    w.Run(2.5);  // the lobby's greeting is over
    ASSERT_EQ(card->state(), CardState::ForSale);
    ASSERT_EQ(w.goldText->Text, "X " + std::to_string(c.gold));
    card->PushBuyButton();
    // The label shows the gold as the next frame is drawn, told by no one.
    w.Run(kFrame);
    EXPECT_EQ(w.goldText->Text, c.goldShown);
    const std::string message = c.buys ? "WELL DONE !!!" : "NOT ENUGH GOLD !!!";
    const auto* source = card->gameObject->GetComponent<AudioSource>();
    EXPECT_EQ(source->lastOneShot().name, c.buys ? "fanfare" : "warning");
    // Shown at 0-0.5, 0.6-1.1, 1.2-1.7; blank in between; hidden after.
    const struct { double at; bool text; } blink[] = {{0.25, true}, {0.55, false}, {0.85, true},
                                                      {1.15, false}, {1.45, true}};
    double t = kFrame;
    for (const auto& b : blink) {
      w.Run(b.at - t);
      t = b.at;
      SCOPED_TRACE(b.at);
      EXPECT_TRUE(w.message->activeSelf());
      EXPECT_EQ(w.messageText->Text, b.text ? message : "");
    }
    w.Run(1.8 - t);
    EXPECT_FALSE(w.message->activeSelf());
    EXPECT_EQ(w.profile->MNCount, c.buys ? 0 : 19999);
    EXPECT_EQ(w.store.GetInt("MNCount"), c.buys ? 0 : 19999);
    EXPECT_EQ(w.store.GetInt("HasNinjaNo3"), c.buys ? 1 : 0);
    EXPECT_EQ(w.store.GetInt("UnlockedDone_3"), c.buys ? 1 : 0);
    EXPECT_EQ(w.store.GetInt("HeroNo"), c.buys ? 3 : 0);
    EXPECT_EQ(w.profile->HeroNo, c.buys ? 3 : 0);
    EXPECT_EQ(card->state(), c.buys ? CardState::Owned : CardState::ForSale);
    EXPECT_EQ(w.games->achieved, (c.buys ? std::vector<int>{3, 3} : std::vector<int>{}));
    EXPECT_EQ(w.goldText->Text, c.goldShown);
  }
}

// A second press during the blink pays nothing; closing the window in the
// middle of it keeps the purchase and takes the message down.
TEST(NinjaItems, PurchaseSurvivesTheCardHiddenMidMessage) {
  RosterWorld w;
  // Enough for two purchases, so a second payment would not be refused for lack of gold but would
  // show: 45000 - 20000 leaves 25000, while paying twice would leave 5000.
  w.store.SetInt("MNCount", 45000);
  NinjaItems* card = nullptr;
  w.Load([&](Scene& s) { card = w.Card(s, 3); });
  card->gameObject->SetActive(true);
  w.Run(0.3);
  card->PushBuyButton();
  w.Run(0.2);
  // 0.2 s after the first press, which is inside the first 0.5 s of the message.
  card->PushBuyButton();
  w.Run(0.1);
  card->gameObject->SetActive(false);
  // Checked without stepping a frame: hiding the card has to take the message down by itself,
  // since the blink may not get another frame to do it.
  EXPECT_FALSE(w.message->activeSelf());
  EXPECT_EQ(w.store.GetInt("MNCount"), 25000);
  EXPECT_EQ(w.store.GetInt("HasNinjaNo3"), 1);
  // A fresh showing works the state out again, so this proves that the purchase was kept and not
  // only displayed.
  card->gameObject->SetActive(true);
  w.Run(0.3);
  EXPECT_EQ(card->state(), CardState::Owned);
}

// Ninjas 4 and 8 are owned and count as announced whatever the store says.
TEST(NinjaItems, NinjasFourAndEightOwnedWhateverTheStoreHolds) {
  // 0 would normally mean not owned and 7 is neither 0 nor 1, so the pair covers a missing mark
  // and an odd one.
  for (int stored : {0, 7}) {
    SCOPED_TRACE(stored);
    RosterWorld w;
    for (int n : {4, 8}) {
      w.store.SetInt("HasNinjaNo" + std::to_string(n), stored);
      w.store.SetInt("UnlockedDone_" + std::to_string(n), stored);
    }
    std::vector<NinjaItems*> cards;
    UnlockCheck* check = nullptr;
    w.Load([&](Scene& s) {
      cards = {w.Card(s, 4), w.Card(s, 8)};
      check = Hidden(s, "Unlock", nullptr)->AddComponent<UnlockCheck>();
    });
    // Shown only after Load has attached the ninja table, like the cards.
    check->gameObject->SetActive(true);
    for (NinjaItems* card : cards) card->gameObject->SetActive(true);
    w.Run(0.3);
    for (NinjaItems* card : cards) {
      SCOPED_TRACE(card->NinjaNo);
      EXPECT_EQ(card->state(), CardState::Owned) << "priced Money rows, yet owned";
      EXPECT_TRUE(card->SelectButton->activeSelf());
      // The list is indexed by ninja number. A stored 7 must come out as exactly 1, and so must a
      // stored 0.
      EXPECT_EQ(check->UnlockedDone[card->NinjaNo], 1);
    }
  }
}

// The one selection mark sits on the selected ninja's card; selecting
// another moves it there, and only one card ever shows it.
TEST(NinjaItems, SelectingMovesTheOneSharedMark) {
  RosterWorld w;
  w.store.SetInt("HeroNo", 4);
  std::vector<NinjaItems*> cards;
  GameObject* page = nullptr;
  w.Load([&](Scene& s) {
    page = Hidden(s, "Page", nullptr);
    // The cards go in the order 0, 4, 8, which is what the indices further down refer to. Their
    // own flags are turned on while the page is still off, so all three appear in the same moment
    // when the page opens.
    for (int n : {0, 4, 8}) cards.push_back(w.Card(s, n, page));
    for (NinjaItems* c : cards) c->gameObject->SetActive(true);
  });
  page->SetActive(true);
  w.Run(0.1);
  EXPECT_FALSE(w.mark->activeSelf()) << "the mark waits 0.2 s";
  // Now 0.3 s after opening, past the wait of 0.2 s.
  w.Run(0.2);
  // A card counts as marked when the mark is really visible and hangs under that card's MarkPos. A
  // hidden mark gives an empty list, so a single comparison checks both the place and the
  // visibility.
  auto markedCards = [&] {
    std::vector<int> on;
    for (NinjaItems* c : cards)
      if (w.mark->activeInHierarchy() && w.mark->parent() == c->SelectMarkPos) on.push_back(c->NinjaNo);
    return on;
  };
  EXPECT_EQ(markedCards(), std::vector<int>{4});
  // No frame is stepped between the click and the check, so the mark has to move within the call.
  // This selection goes through the button, the next one calls the method directly.
  cards[2]->SelectButton->GetComponent<Button>()->Click();
  EXPECT_EQ(markedCards(), std::vector<int>{8});
  EXPECT_EQ(w.store.GetInt("HeroNo"), 8);
  EXPECT_EQ(w.profile->HeroNo, 8);
  cards[0]->PushSelectButton();
  EXPECT_EQ(markedCards(), std::vector<int>{0});
  EXPECT_EQ(w.store.GetInt("HasNinjaNo0"), 1) << "a None ninja is stored once selected";
  EXPECT_EQ(cards[0]->gameObject->GetComponent<AudioSource>()->lastOneShot().name, "button");
  page->SetActive(false);
  // activeSelf, not activeInHierarchy: the mark itself must be switched off when its page closes,
  // not merely be hidden along with it.
  EXPECT_FALSE(w.mark->activeSelf());
}

// ---------------------------------------------------------------- window

// The window opens on the page of the stored HeroNo; the arrows wrap.
TEST(NinjaManagerGUI, OpensOnTheChosenNinjasPageAndWraps) {
  RosterWorld w;
  w.store.SetInt("HeroNo", 7);
  w.store.SetInt("HasNinjaNo" + std::to_string(7), 1);  // a chosen ninja is the player's
  NinjaManagerGUI* gui = nullptr;
  w.Load([&](Scene& s) {
    GameObject* root = Hidden(s, "NinjaGUI", nullptr);
    gui = root->AddComponent<NinjaManagerGUI>();
    gui->NinjaGUI = root;
    for (int i = 0; i < 3; ++i) gui->NinjaList.push_back(s.CreateObject("Page" + std::to_string(i), root));
  });
  auto shown = [&] {
    std::vector<int> on;
    for (int i = 0; i < 3; ++i)
      if (gui->NinjaList[i]->activeSelf()) on.push_back(i);
    return on;
  };
  gui->OpenNinjaGUI();
  EXPECT_EQ(shown(), std::vector<int>{1});
  EXPECT_EQ(gui->HeroNo, 7);
  gui->Right();
  EXPECT_EQ(shown(), std::vector<int>{2});
  gui->Right();
  EXPECT_EQ(shown(), std::vector<int>{0});
  gui->Left();
  EXPECT_EQ(shown(), std::vector<int>{2});
  EXPECT_EQ(w.lobby->calls, (std::vector<std::string>{"OffBlackHoleEffect", "SetIsPopUp(true)"}));
  // A page number out of range (a save naming no ninja, a scene value)
  // shows nothing by itself; an arrow still lands on a page.
  for (int far : {2147483647, -2147483647 - 1}) {
    SCOPED_TRACE(far);
    gui->PageNo = far;
    gui->Right();
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0], gui->PageNo);
    gui->PageNo = far;
    gui->Left();
    ASSERT_EQ(shown().size(), 1u);
  }
  w.lobby->calls.clear();
  for (int list : {0, 1}) {
    SCOPED_TRACE(list);
    w.lobby->calls.clear();
    w.lobby->openMissionList = list;
    gui->gameObject->SetActive(true);
    gui->CloseNinjaGUI();
    EXPECT_FALSE(gui->gameObject->activeSelf());
    EXPECT_EQ(w.lobby->calls, (list == 0 ? std::vector<std::string>{"SetIsPopUp(false)", "ThemeCheck"}
                                         : std::vector<std::string>{"SetIsPopUp(false)"}));
  }
}

// Outside the lobby the back key closes the window it opened itself.
TEST(NinjaManagerGUI, BackKeyClosesTheInGameWindowOnly) {
  RosterWorld w;
  NinjaManagerGUI* gui = nullptr;
  w.Load([&](Scene& s) {
    GameObject* root = Hidden(s, "NinjaGUI", nullptr);
    gui = root->AddComponent<NinjaManagerGUI>();
    gui->NinjaGUI = root;
    for (int i = 0; i < 3; ++i) gui->NinjaList.push_back(s.CreateObject("Page" + std::to_string(i), root));
  });
  gui->OpenNinjaGUI();  // the lobby's way: its own back key handles it
  w.engine.input.backKey = true;
  w.engine.Step(kFrame);
  EXPECT_TRUE(gui->gameObject->activeSelf());
  // The window is still open from the first half. Opening it this way is what makes the same key
  // press close it.
  gui->OpenNinjaGUIInGame();
  // Set again, so that the second half does not depend on what the earlier frame did with the key.
  w.engine.input.backKey = true;
  w.engine.Step(kFrame);
  EXPECT_FALSE(gui->gameObject->activeSelf());
  // Closing must lower the flag too, since it tells this kind of opening from the lobby's.
  EXPECT_FALSE(gui->IsInGameNinJaPopUp);
}


// ---------------------------------------------------------------- the shipped window

// The window as the template builds it: open on the stored ninja's page,
// the arrows, a selection through the card's button (the mark, the small
// jumping figure and the big picture follow), and a purchase that ends in
// the same selection.
TEST(NinjaGUI, TheShippedWindowPagesSelectsAndBuys) {
  test::World w;
  w.store.SetInt("StageNo", 1);
  w.store.SetInt("HeroNo", 7);
  w.store.SetInt("HasNinjaNo" + std::to_string(7), 1);  // a chosen ninja is the player's
  w.store.SetInt("MNCount", 30000);
  LobbyProbe* lobby = nullptr;
  std::string error;
  ASSERT_TRUE(w.engine.LoadSceneWith("RosterFixture", [&](Scene& s, std::string& err) {
    std::vector<ContentError> errors;
    if (!BuildSceneFromFile(s, "RosterFixture", errors)) {
      for (auto& e : errors) err += e.Format() + "\n";
      return false;
    }
    lobby = s.CreateObject("Lobby")->AddComponent<LobbyProbe>();
    return true;
  }, &error)) << error;
  Scene& s = *w.engine.scene();
  auto run = [&](double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kFrame) w.engine.Step(kFrame);
  };
  auto at = [&](const std::string& path) { return s.Find("PopUpCanvas/NinjaGUI/" + path); };
  auto sprite = [&](const std::string& path) { return at(path)->GetComponent<Image>()->Sprite.name; };
  auto page = [&] {
    int shown = -1, count = 0;
    for (int p = 0; p < 3; ++p)
      if (at("Pages/Page" + std::to_string(p))->activeSelf()) shown = p, ++count;
    return count == 1 ? shown : -1;
  };
  GameObject* mark = at("SelectMark");
  run(0.3);
  EXPECT_EQ(page(), 1);
  EXPECT_EQ(mark->parent(), at("Pages/Page1/Card2/MarkPos"));
  EXPECT_TRUE(mark->activeInHierarchy());

  ASSERT_TRUE(ClickButton(s, "PopUpCanvas/NinjaGUI/Arrows/Left"));
  run(0.3);
  EXPECT_EQ(page(), 0);
  EXPECT_FALSE(mark->activeInHierarchy()) << "ninja 7 is not on this page";

  ASSERT_TRUE(ClickButton(s, "PopUpCanvas/NinjaGUI/Pages/Page0/Card4/Select"));
  EXPECT_EQ(w.store.GetInt("HeroNo"), 4);
  EXPECT_EQ(mark->parent(), at("Pages/Page0/Card4/MarkPos"));
  EXPECT_EQ(sprite("Preview/Figure/Body"), "hero/ninja_4/jump_1");
  EXPECT_EQ(sprite("Big/Stand/Figure/Part1"), "hero/ninja_4/win_1");
  run(1.4);
  EXPECT_EQ(sprite("Big/Stand/Figure/Part1"), "hero/ninja_4/idle_1") << "back to the idle pose";

  ASSERT_TRUE(ClickButton(s, "PopUpCanvas/NinjaGUI/Pages/Page0/Card3/Buy"));
  EXPECT_EQ(w.store.GetInt("MNCount"), 10000);
  EXPECT_EQ(lobby->calls, std::vector<std::string>{}) << "the lobby's gold label follows the gold itself";
  EXPECT_TRUE(at("Message")->activeSelf());
  run(1.8);
  EXPECT_FALSE(at("Message")->activeSelf());
  EXPECT_EQ(w.store.GetInt("HeroNo"), 3);
  EXPECT_EQ(mark->parent(), at("Pages/Page0/Card3/MarkPos"));
  EXPECT_EQ(sprite("Big/Stand/Figure/Part1"), "hero/ninja_3/win_1");
  EXPECT_TRUE(at("Pages/Page0/Card3/Select")->activeSelf());
  EXPECT_FALSE(at("Pages/Page0/Card3/Buy")->activeSelf());
}

// Each card of the shipped window says what it is: the chosen ninja's
// button reads SELECTED and the others' SELECT; an owned ninja reads OWNED
// with no price, free or not; one for sale its condition and price; a
// locked one its condition and no price (and no BUY).
TEST(NinjaGUI, EachCardSaysWhetherItIsOwnedForSaleOrLocked) {
  test::World w;
  w.store.SetInt("StageNo", 1);
  w.store.SetInt("HeroNo", 4);
  std::string error;
  ASSERT_TRUE(w.engine.LoadSceneWith("RosterFixture", [&](Scene& s, std::string& err) {
    std::vector<ContentError> errors;
    if (!BuildSceneFromFile(s, "RosterFixture", errors)) {
      for (auto& e : errors) err += e.Format() + "\n";
      return false;
    }
    s.CreateObject("Lobby")->AddComponent<LobbyProbe>();
    return true;
  }, &error)) << error;
  Scene& s = *w.engine.scene();
  for (int i = 0; i < 9; ++i) w.engine.Step(kFrame);
  auto at = [&](const std::string& path) { return s.Find("PopUpCanvas/NinjaGUI/Pages/Page0/" + path); };
  auto text = [&](const std::string& path) { return at(path)->GetComponent<Label>()->Text; };
  const struct {
    int card;
    const char* unlock;
    bool price, buy, select, lock;
    const char* selectText;
  } cases[] = {
      {0, "OWNED", false, false, true, false, "SELECT"},            // Kaze, everyone's, price 0
      {1, "Beat the storm shrine", false, false, false, true, ""},  // locked
      {2, "Reach level 3", false, false, false, true, ""},          // locked, free once reached
      {3, "Buy with gold", true, true, false, false, ""},           // for sale
      {4, "OWNED", false, false, true, false, "SELECTED"},          // the chosen one
  };
  for (const auto& c : cases) {
    const std::string card = "Card" + std::to_string(c.card);
    SCOPED_TRACE(card);
    EXPECT_EQ(text(card + "/Unlock"), c.unlock);
    EXPECT_EQ(at(card + "/Price")->activeSelf(), c.price);
    EXPECT_EQ(at(card + "/Buy")->activeSelf(), c.buy);
    EXPECT_EQ(at(card + "/Select")->activeSelf(), c.select);
    EXPECT_EQ(at(card + "/Lock")->activeSelf(), c.lock);
    if (c.select) {
      EXPECT_EQ(text(card + "/Select/Text"), c.selectText);
    }
  }
  ASSERT_TRUE(ClickButton(s, "PopUpCanvas/NinjaGUI/Pages/Page0/Card0/Select"));
  w.engine.Step(kFrame);
  EXPECT_EQ(text("Card0/Select/Text"), "SELECTED");
  EXPECT_EQ(text("Card4/Select/Text"), "SELECT") << "the choice moved";
}

}  // namespace
}  // namespace vz
