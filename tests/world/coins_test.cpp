// Coins and the hero's looks, headless on a virtual clock: how many coins a
// judgement earns, the gold each arrived coin pays, and the shipped hero and
// camera templates dressing every part for a ninja.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

#include "../kit/world.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/physics2d.h"
#include "platform/prefs_store.h"
#include "platform/render.h"
#include "platform/scene_loader.h"
#include "platform/ui.h"
#include "profile/design_tables.h"
#include "profile/ninja_data_check.h"
#include "profile/varko_data_check.h"
#include "stage/gm2.h"
#include "stage/hero2.h"
#include "world/coin_action.h"
#include "world/coin_moving.h"
#include "world/hero_sprite_change.h"
#include "world/hero_varko_sprite_change.h"
#include "world/mn_count_gui.h"

namespace vz {
namespace {

constexpr double kFrame = 1.0 / 30;

// A play scene cut down to the coins: the profile with its ninja holder, the
// stage flow's object with the gold counter label, the hero (for his
// judgement), the counter's goal 4 units up and to the left of the burst,
// and a burst of five coins.
struct CoinScene : test::World {
  NinjaTable ninjas;
  VarkoDataCheck* profile = nullptr;
  Hero2* hero = nullptr;
  Label* counter = nullptr;
  GameObject* goal = nullptr;
  GameObject* sparkle = nullptr;
  GameObject* burst = nullptr;
  CoinAction* action = nullptr;
  std::vector<GameObject*> coins;

  CoinScene(float defaultSpeed, int coinBonus, int startGold = 100) : test::World(test::Content::AsIs) {
    store.SetInt("StageNo", 2);
    store.SetInt("MNCount", startGold);
    store.SetInt("HeroNo", 2);
    store.SetInt("HasNinjaNo" + std::to_string(2), 1);  // a chosen ninja is the player's
    NinjaRow row;
    row.id = 2;
    row.coinBonus = coinBonus;
    ninjas.rows.push_back(row);

    EXPECT_TRUE(engine.LoadSceneWith("Play2", [&](Scene& s, std::string&) {
      s.CreateObject("Profile")->AddComponent<VarkoDataCheck>();
      s.CreateObject("Ninjas")->AddComponent<NinjaDataCheck>();
      GameObject* gm = s.CreateObject("GM");
      gm->AddComponent<GM2>();
      counter = s.CreateObject("GoldText")->AddComponent<Label>();
      gm->AddComponent<MnCountGUI>()->MNCountText = counter;
      s.CreateObject("Hero")->AddComponent<Hero2>();

      goal = s.CreateObject("CoinGoal");
      goal->tag = "coinGoal";
      goal->localPosition = {-2.4f, 3.2f, 0};
      goal->AddComponent<BoxCollider2D>()->Size = {0.45f, 0.45f};
      goal->AddComponent<AudioSource>()->Clip = ClipRef{"coin"};
      sparkle = s.CreateObject("CoinEffect", goal);
      sparkle->SetActive(false);

      burst = s.CreateObject("CoinBurst");
      burst->SetActive(false);
      action = burst->AddComponent<CoinAction>();
      action->DefaultSpeed = defaultSpeed;
      for (int i = 0; i < 5; ++i) {
        GameObject* c = s.CreateObject("Coin" + std::to_string(i), burst);
        c->SetActive(false);
        c->localPosition = {0.1f * i, 0, 0};
        c->AddComponent<SpriteRenderer>();
        c->AddComponent<BoxCollider2D>()->Size = {0.2f, 0.2f};
        c->AddComponent<CoinMoving>();
        action->Coin.push_back(c);
        action->CoinPosition.push_back(c->localPosition);
        coins.push_back(c);
      }
      return true;
    }));
    Scene& s = *engine.scene();
    profile = s.Single<VarkoDataCheck>();
    hero = s.Single<Hero2>();
    s.Single<NinjaDataCheck>()->NinjaData = &ninjas;
  }

  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kFrame) engine.Step(kFrame);
  }
  // Shows the burst after a slash judged `judgeNo`, and hides it again as
  // the burst's owner does once it has played.
  void Burst(int judgeNo, double seconds = 3.2) {
    hero->JudgeNo = judgeNo;
    burst->SetActive(true);
    Run(seconds);
    burst->SetActive(false);
  }
  int Shown() const {
    int n = 0;
    for (auto* c : coins) n += c->activeSelf() ? 1 : 0;
    return n;
  }
};

TEST(Coins, CountFollowsTheJudgementAndRepeatsTheLastOneOtherwise) {
  // Slow coins, so that every shown coin is still out when counted.
  CoinScene s(0.3f, 1);
  s.Run(0.2);
  struct Step {
    int judgeNo;
    int shown;
  };
  // The first burst of a scene has nothing to repeat; a failed or unknown
  // judgement repeats the previous burst's count.
  const std::vector<Step> steps = {
      {kJudgeMiss, 0}, {kJudgeVarko, 3}, {kJudgeMiss, 3}, {kJudgeSuperVarko, 5},
      {7, 5},          {kJudgeGreat, 1}, {kJudgeGood, 0}, {kJudgeMiss, 0}};
  for (const Step& st : steps) {
    s.hero->JudgeNo = st.judgeNo;
    s.burst->SetActive(true);
    s.Run(0.1);
    EXPECT_EQ(s.Shown(), st.shown) << "JudgeNo " << st.judgeNo;
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(s.coins[i]->activeSelf(), i < st.shown) << "JudgeNo " << st.judgeNo << " coin " << i;
    EXPECT_EQ(s.action->_coinCount, st.shown);
    // Three seconds after the burst began every coin is hidden again.
    s.Run(3.0);
    EXPECT_EQ(s.Shown(), 0) << "JudgeNo " << st.judgeNo;
    s.burst->SetActive(false);
  }
}

TEST(Coins, EachCoinFliesSlowerThanTheOneBefore) {
  CoinScene s(4.0f, 1);
  s.Run(0.2);
  s.hero->JudgeNo = kJudgeSuperVarko;
  s.burst->SetActive(true);
  for (int i = 0; i < 5; ++i)
    EXPECT_FLOAT_EQ(s.coins[i]->GetComponent<CoinMoving>()->Speed, 4.0f - 0.3f * (i + 1)) << "coin " << i;
}

TEST(Coins, EveryArrivedCoinPaysTheNinjasCoinBonus) {
  struct Case {
    int judgeNo;
    int coinBonus;
    int coins;
  };
  for (const Case& c : {Case{kJudgeVarko, 1, 3}, Case{kJudgeSuperVarko, 3, 5}, Case{kJudgeVarko, 0, 3}}) {
    SCOPED_TRACE("JudgeNo " + std::to_string(c.judgeNo) + ", coinBonus " + std::to_string(c.coinBonus));
    CoinScene s(6.0f, c.coinBonus, 100);
    s.Run(0.2);
    EXPECT_EQ(s.counter->Text, "X100");

    s.hero->JudgeNo = c.judgeNo;
    s.burst->SetActive(true);
    bool sparkled = false;
    for (int f = 0; f < 75; ++f) {  // 2.5 s
      s.engine.Step(kFrame);
      sparkled = sparkled || s.sparkle->activeSelf();
    }
    const int total = 100 + c.coins * c.coinBonus;
    EXPECT_EQ(s.profile->MNCount, total);
    EXPECT_EQ(s.store.GetInt("MNCount"), total);
    EXPECT_EQ(s.counter->Text, "X" + std::to_string(total));
    EXPECT_TRUE(s.goal->GetComponent<AudioSource>()->IsPlaying());
    // Even with no bonus the coins fly and sparkle.
    EXPECT_TRUE(sparkled);
    EXPECT_FALSE(s.sparkle->activeSelf()) << "the sparkle goes out a second after the last coin";
    for (int i = 0; i < c.coins; ++i) {
      auto* m = s.coins[i]->GetComponent<CoinMoving>();
      EXPECT_FALSE(m->_isMove) << "coin " << i;
      EXPECT_FALSE(s.coins[i]->GetComponent<SpriteRenderer>()->enabled) << "coin " << i;
      EXPECT_EQ(s.coins[i]->localPosition, m->DefalutPosion) << "coin " << i;
    }
    // A second burst pays again: the arrived coins are re-armed when shown.
    s.Run(0.8);
    s.burst->SetActive(false);
    s.Burst(c.judgeNo, 2.5);
    EXPECT_EQ(s.profile->MNCount, 100 + 2 * c.coins * c.coinBonus);
  }
}

TEST(Coins, ACoinStillFlyingAtTheResetPaysNothing) {
  // Speeds 1.2, 0.9, 0.6, 0.3, 0: the slow end of a super slash's burst
  // cannot cover the 4 units to the counter in 3 s.
  CoinScene s(1.5f, 10, 0);
  s.Run(0.2);
  s.Burst(4, 3.5);
  int arrived = 0;
  for (auto* c : s.coins) arrived += c->GetComponent<SpriteRenderer>()->enabled ? 0 : 1;
  EXPECT_GE(arrived, 1);
  EXPECT_LE(arrived, 3);
  EXPECT_EQ(s.profile->MNCount, 10 * arrived);
  EXPECT_EQ(s.Shown(), 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(s.coins[i]->localPosition, s.action->CoinPosition[i]) << "coin " << i;
  EXPECT_FALSE(s.sparkle->activeSelf());
}

// ------------------------------------------------------------ hero's looks

// The shipped hero and camera templates in a scene with the few objects
// they name outside themselves.
struct TemplateScene : test::World {
  std::vector<ContentError> errors;

  explicit TemplateScene(int heroNo) : test::World(test::Content::AsIs) {
    store.SetInt("HeroNo", heroNo);
    store.SetInt("HasNinjaNo" + std::to_string(heroNo), 1);  // a chosen ninja is the player's
    const json doc = json::parse(R"({ "objects": [
      { "name": "Profile", "components": [ { "type": "VarkoDataCheck" } ] },
      { "template": "StageCamera" },
      { "template": "Hero" },
      { "name": "Canvas", "components": [ { "type": "Canvas" } ],
        "children": [ { "name": "CoutinueFogGUI", "active": false }, { "name": "GoldIcon" } ] } ] })");
    const bool ok = engine.LoadSceneWith("Play2", [&](Scene& s, std::string&) {
      return BuildSceneFromJson(s, doc, "coins_test", errors);
    });
    EXPECT_TRUE(ok);
    for (const auto& e : errors) ADD_FAILURE() << e.Format();
  }
  Scene& scene() { return *engine.scene(); }
};

TEST(HeroArt, DressesAllTwentyThreePartsForTheFirstAndLastNinja) {
  TemplateScene t(0);
  ASSERT_TRUE(t.errors.empty());
  GameObject* hero = t.scene().Find("Hero");
  ASSERT_NE(hero, nullptr);
  auto* art = hero->GetComponent<HeroSpriteChange>();
  ASSERT_NE(art, nullptr);

  // Every part renderer, with the pose and part its sprite must show.
  struct Part {
    SpriteRenderer* r;
    std::string sprite;  // after "hero/ninja_<n>/"
  };
  std::vector<Part> parts;
  const std::vector<std::pair<std::string, std::vector<SpriteRenderer*>*>> groups = {
      {"idle", &art->Idle}, {"die", &art->Die},       {"jump", &art->Jump},
      {"run", &art->Run},   {"attack", &art->Attack}, {"win", &art->Win}};
  for (auto& [pose, list] : groups)
    for (size_t k = 0; k < list->size(); ++k) parts.push_back({(*list)[k], pose + "_" + std::to_string(k)});
  parts.push_back({art->Varko, "varko_0"});
  ASSERT_EQ(parts.size(), 23u);
  std::set<SpriteRenderer*> distinct;
  for (auto& p : parts) {
    ASSERT_NE(p.r, nullptr) << p.sprite;
    distinct.insert(p.r);
  }
  EXPECT_EQ(distinct.size(), 23u) << "each part has a renderer of its own";

  for (int ninja : {kNinjaCount - 1, 0}) {
    art->HeroSpriteChanging(ninja);
    for (auto& p : parts)
      EXPECT_EQ(p.r->Sprite.name, "hero/ninja_" + std::to_string(ninja) + "/" + p.sprite)
          << p.r->gameObject->Path();
  }
}

TEST(HeroArt, TheHeroIsDressedAsTheProfilesNinjaWhenTheStageStarts) {
  TemplateScene t(6);
  t.engine.Step(kFrame);
  t.engine.Step(kFrame);
  auto* art = t.scene().Find("Hero")->GetComponent<HeroSpriteChange>();
  EXPECT_EQ(art->Run[1]->Sprite.name, "hero/ninja_6/run_1");
  EXPECT_EQ(art->Varko->Sprite.name, "hero/ninja_6/varko_0");
}

TEST(HeroArt, SuperSlashEffectUsesNinjaZeroUntilTheNumberIsRead) {
  TemplateScene t(7);
  ASSERT_TRUE(t.errors.empty());
  GameObject* fx = t.scene().Find("MainCamera/HeroVarkoEffectPos/HeroVarkoEffect");
  ASSERT_NE(fx, nullptr);
  auto* change = fx->GetComponent<HeroVarkoSpriteChange>();
  ASSERT_NE(change, nullptr);
  ASSERT_EQ(change->HeroSprite.size(), 6u);

  t.engine.Step(kFrame);  // the effect has started; 0.1 s has not passed
  change->SprtieChange();
  for (int k = 0; k < 6; ++k)
    EXPECT_EQ(change->HeroSprite[k]->Sprite.name, "hero/varko_0/part_" + std::to_string(k)) << "part " << k;

  for (int f = 0; f < 4; ++f) t.engine.Step(kFrame);
  change->SprtieChange();
  for (int k = 0; k < 6; ++k)
    EXPECT_EQ(change->HeroSprite[k]->Sprite.name, "hero/varko_7/part_" + std::to_string(k)) << "part " << k;
}

TEST(HeroArt, ATooShortSpriteListIsAContentErrorNamingTheList) {
  HeroSpriteChange art;
  std::vector<SpriteRenderer> rs(23);
  size_t next = 0;
  for (auto& g : art.Groups()) {
    for (size_t k = 0; k < g.sprites.size(); ++k) {
      g.renderers->push_back(&rs[next++]);
      g.sprites[k]->assign(kNinjaCount, SpriteRef{"hero/ninja_0/idle_0"});
    }
  }
  art.Varko = &rs[next];
  art.Varko0.assign(kNinjaCount, SpriteRef{"hero/ninja_0/varko_0"});
  art.SoundEffect = {ClipRef{"hit"}, ClipRef{"change"}};
  std::string err;
  EXPECT_TRUE(art.OnLoaded(err)) << err;
  art.Jump2.pop_back();
  EXPECT_FALSE(art.OnLoaded(err));
  EXPECT_NE(err.find("Jump2"), std::string::npos) << err;
  EXPECT_NE(err.find(std::to_string(kNinjaCount)), std::string::npos) << err;
}

}  // namespace
}  // namespace vz
