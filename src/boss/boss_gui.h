#pragma once
// The boss scene's screen: the top bar, the battle-start banner, the boss's
// five life icons, the slash button, the defeat screen and the result
// screen, and the boss's life count. It is the scene's single instance, set
// up when its object is created, before the battle's own creation step
// (which already shows the black cover through it): keep its object ahead
// of the battle's in the scene file.
#include <vector>

#include "platform/object.h"

namespace vz {

class BossGUI : public Component {
  VZ_COMPONENT(BossGUI)
 public:
  static constexpr int kBossLives = 5;

  GameObject* TopGUI = nullptr;
  GameObject* BattleStartGUI = nullptr;
  int BossLifeCount = kBossLives;
  GameObject* BloodLineEvent = nullptr;
  GameObject* BossLifes = nullptr;
  std::vector<GameObject*> BossLife;  // 5 icons
  GameObject* BossResultGUI = nullptr;
  GameObject* BlackGUI = nullptr;
  GameObject* SlashButton = nullptr;  // its button calls BossBattle.BossAttackCheck
  GameObject* GameOverGUI = nullptr;

  // Buttons of the defeat and result screens.
  void Restart();    // the boss scene again
  void MainLobby();  // the lobby
  // Hides the icon of the life just lost (index BossLifeCount).
  void BosslifeDown();
  // Stops the battle music, the audio source on this object.
  void BGMOff();
  void GUION();

  void OnCreate() override;
  // The duel's interface (the lives, the slash button, the cut) shows
  // within seconds of the start, hidden at first: its art loads with the
  // scene, so no icon misses a frame when the duel begins.
  void ShownSprites(SpriteReach& reach) const override;
  static void Describe(TypeBuilder<BossGUI>& t);
};

}  // namespace vz
