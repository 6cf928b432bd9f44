#pragma once
// The result screen of a beaten boss: pays the first victory's gold, opens
// what the victory unlocks and records the boss as beaten.
//
//   theme 0: achievement 11, "OpenTheme_1" and "Theme1StageClear_1";
//   theme 1: achievement 12, "OpenTheme_2" and "Theme2StageClear_1";
//   both: 5000 gold on the first victory (BossClear_ of the theme still 0);
//   theme 2: achievements 1 and 13, "InfinityOpen_2" and the new-ninja
//            panel every time, no gold.
// Every victory saves "BossClear_"+theme = 1 and "OpenMissionListGUI" = 0
// (the lobby opens on the theme view). Boss achievements are recorded in
// the profile whether or not the games service is connected, and unlocked
// there only when it is; the lobby's catch-up sends the owed ones later.
// The profile's BossClear list is not updated here: it learns of the new
// key when the next scene loads it.
#include <string>
#include <vector>

#include "platform/object.h"
#include "profile/save_keys.h"

namespace vz {

class Image;
class Label;

inline constexpr int kFirstBossGold = 5000;

class BossResultGUI : public Component {
  VZ_COMPONENT(BossResultGUI)
 public:
  GameObject* HeroGet = nullptr;
  Image* GetHeroImage = nullptr;
  std::vector<SpriteRef> GetHeroSprite;
  Label* HeroNameText = nullptr;
  std::vector<std::string> HeroName;
  GameObject* FallingLeafs = nullptr;
  GameObject* OpenIC = nullptr;  // with a Label: the message line
  GameObject* Treasure = nullptr;
  GameObject* GoldGetGUI = nullptr;
  Label* GetGoldText = nullptr;
  GameObject* MainMenuButton = nullptr;
  Label* MnCountText = nullptr;

  void OnShow() override;
  // Saves everything the victory earns, in one commit; once a scene. The
  // duel calls it at the judgement that wins it.
  void SettleVictory();
  static void Describe(TypeBuilder<BossResultGUI>& t);

 private:
  Seq Result();
  bool FirstVictory() const;
  bool settled_ = false;
  void MarkAchievement(int no);
  void SaveKey(const PrefKey<int>& key, int value);
  void ShowGold();
  void Message(const std::string& text);
};

}  // namespace vz
