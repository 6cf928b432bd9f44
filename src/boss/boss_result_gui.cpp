#include "boss/boss_result_gui.h"

#include <algorithm>
#include <cstdint>

#include "boss/boss_battle.h"
#include "links/service_links.h"
#include "platform/engine.h"
#include "platform/prefs_store.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "profile/varko_data_check.h"
#include "profile/save_keys.h"

namespace vz {

VZ_REGISTER(BossResultGUI)

namespace {
constexpr int kPanelGrowFrames = 20;
// The last growing step is 19 * 0.05 = 0.95, so the panel overshoots a little before it settles at
// kPanelScale.
constexpr float kPanelGrowStep = 0.05f;
constexpr float kPanelScale = 0.8f;
}  // namespace

// Reads the profile anew at each call, so it has to be called again after the gold changes.
// Without a profile it shows 0.
void BossResultGUI::ShowGold() {
  const auto* profile = scene().Single<VarkoDataCheck>();
  MnCountText->Text = "X " + std::to_string(profile ? profile->MNCount : 0);
}

void BossResultGUI::OnShow() {
  ShowGold();
  StartSequence(Result());
}

void BossResultGUI::SaveKey(const PrefKey<int>& key, int value) { WriteKey(engine().prefs, key, value); }

// The games service is told only while connected, but the profile records the achievement either
// way.
void BossResultGUI::MarkAchievement(int no) {
  GamesServiceLink& games = Link<GamesServiceLink>(scene());
  if (games.IsConnected()) games.Achieve(no);
  if (auto* profile = scene().Single<VarkoDataCheck>()) profile->AchieveDoneSave(no);
}

void BossResultGUI::Message(const std::string& text) {
  OpenIC->GetComponent<Label>()->Text = text;
  OpenIC->SetActive(true);
}

void BossResultGUI::SettleVictory() {
  const int theme = BossTheme(engine());
  if (settled_ || theme < 0 || theme > 2) return;  // no ending, no result for another theme
  settled_ = true;
  auto* profile = scene().Single<VarkoDataCheck>();
  // The victory's rewards and the mark that they were paid are one change,
  // saved when the victory is decided: the ending and the result screen
  // only show them.
  PrefsStore::Batch change(engine().prefs);
  if (theme == 2) {
    MarkAchievement(1);
    MarkAchievement(13);
    SaveKey(keys::InfinityOpen(2), 1);
  } else if (theme == 0) {
    MarkAchievement(11);
    SaveKey(keys::OpenTheme(1), 1);
    SaveKey(keys::ThemeStageClear(1, 1), 1);
  } else {
    MarkAchievement(12);
    SaveKey(keys::OpenTheme(2), 1);
    SaveKey(keys::ThemeStageClear(2, 1), 1);
  }
  if (theme != 2 && FirstVictory()) {
    const int64_t gold = int64_t{profile->MNCount} + kFirstBossGold;
    profile->StoreAhead(keys::MNCount, static_cast<int>(std::min<int64_t>(gold, INT32_MAX)));
  }
  SaveKey(keys::OpenMissionListGUI, 0);
  SaveKey(keys::BossClear(theme), 1);
}

bool BossResultGUI::FirstVictory() const {
  const auto* profile = scene().Single<VarkoDataCheck>();
  const int theme = BossTheme(engine());
  // The profile's list is as loaded: the victory's own mark is not in it.
  return profile && theme >= 0 && theme < kProfileSlots && profile->BossClear[static_cast<size_t>(theme)] == 0;
}

Seq BossResultGUI::Result() {
  SettleVictory();  // at the judgement already; here for a result shown without one
  auto* profile = scene().Single<VarkoDataCheck>();
  const int theme = BossTheme(engine());
  FallingLeafs->SetActive(true);
  if (theme == 2) {
    GetHeroImage->Sprite = GetHeroSprite[0];
    HeroNameText->Text = HeroName[0] + " UNLOCKED!";
    HeroGet->SetActive(true);
    for (int k = 0; k < kPanelGrowFrames; ++k) {
      const float s = static_cast<float>(k) * kPanelGrowStep;
      HeroGet->localScale = {s, s, HeroGet->localScale.z};
      co_await Wait(0.0001);
    }
    HeroGet->localScale = {kPanelScale, kPanelScale, HeroGet->localScale.z};
    co_await Wait(1);
    Message("TO BE CONTINUED...\nINFINITY CHALLENGE UNLOCKED.");
    co_await Wait(0.5);
    MainMenuButton->SetActive(true);
    co_return;
  }
  Treasure->localPosition = {0, 50, -15428.57f};
  GoldGetGUI->localPosition = {103, 50, 0};
  OpenIC->localPosition = {0, -167, 0};
  if (FirstVictory()) {
    co_await Wait(0.5);
    Treasure->SetActive(true);
    co_await Wait(1);
    profile->GoldCount(kFirstBossGold);  // saved with the victory; shown from now on
    profile->ReleaseAhead(keys::MNCount);
    GetGoldText->Text = std::to_string(kFirstBossGold);
    GoldGetGUI->SetActive(true);
    // The total is told, not bound: it goes on showing the gold before the
    // reward while the badge shows the 5000, and takes the new total only
    // now, two seconds later. That lag is the screen's way of counting the
    // reward in.
    co_await Wait(2);
    ShowGold();
    co_await Wait(1);
  } else {
    OpenIC->localPosition = {0, 0, 0};
    ShowGold();
    co_await Wait(1);
  }
  Message("YOU CAN GO TO THE NEXT AREA.");
  co_await Wait(0.5);
  MainMenuButton->SetActive(true);
}

void BossResultGUI::Describe(TypeBuilder<BossResultGUI>& t) {
  t.NeedsSingle<VarkoDataCheck>();
  using R = BossResultGUI;
  t.Needs<GamesServiceLink>();
  t.Field("HeroGet", &R::HeroGet).Required()
      .Field("GetHeroImage", &R::GetHeroImage).Required()
      .Field("GetHeroSprite", &R::GetHeroSprite).Required()
      .Field("HeroNameText", &R::HeroNameText).Required()
      .Field("HeroName", &R::HeroName).Required()
      .Field("FallingLeafs", &R::FallingLeafs).Required()
      .Field("OpenIC", &R::OpenIC).Required().Carries<Label>()
      .Field("Treasure", &R::Treasure).Required()
      .Field("GoldGetGUI", &R::GoldGetGUI).Required()
      .Field("GetGoldText", &R::GetGoldText).Required()
      .Field("MainMenuButton", &R::MainMenuButton).Required()
      .Field("MnCountText", &R::MnCountText).Required();
}

}  // namespace vz
