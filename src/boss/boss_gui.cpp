/*
 * Holds the boss scene's interface objects and the boss's life count, which other components reach
 * through the scene's single BossGUI. BossBattle lowers BossLifeCount itself on a hit and calls
 * BosslifeDown later, so the number runs ahead of the icons for a moment. The buttons leave the
 * battle by loading a scene.
 */
#include "boss/boss_gui.h"

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/scene_sprites.h"

namespace vz {

VZ_REGISTER(BossGUI)

bool BossGUI::OnLoaded(std::string& error) {
  // The size must equal kBossLives so that each count left after a hit, 4 down to 0, has an icon.
  if (BossLife.size() != static_cast<size_t>(kBossLives)) {
    error = "BossLife: expected " + std::to_string(kBossLives) + " life icons, found " + std::to_string(BossLife.size());
    return false;
  }
  for (size_t i = 0; i < BossLife.size(); ++i)
    if (!BossLife[i]) {
      error = "BossLife: entry " + std::to_string(i) + " names no object";
      return false;
    }
  // BloodLineEvent is not in this table and may be null, so BossBattle tests it before use.
  const struct {
    const char* name;
    GameObject* obj;
  } needed[] = {{"TopGUI", TopGUI},       {"BattleStartGUI", BattleStartGUI}, {"BossLifes", BossLifes},
                {"BossResultGUI", BossResultGUI}, {"BlackGUI", BlackGUI}, {"SlashButton", SlashButton},
                {"GameOverGUI", GameOverGUI}};
  for (const auto& n : needed)
    if (!n.obj) {
      error = std::string(n.name) + ": names no object";
      return false;
    }
  return true;
}

void BossGUI::ShownSprites(SpriteReach& reach) const {
  reach.AddFields(*this);
  for (const GameObject* o : {BattleStartGUI, TopGUI, SlashButton, BloodLineEvent}) reach.AddSoon(o);
}

void BossGUI::OnCreate() {
  // Replaces whatever count the scene data gave, so a battle starts with 5 lives.
  BossLifeCount = kBossLives;
  scene().RegisterSingle(this);
}

void BossGUI::Restart() { engine().LoadScene("Boss"); }

// The lobby is its own scene; a build without it stops at the change with
// the scene loader's message.
void BossGUI::MainLobby() { engine().LoadScene("MainLobby2"); }

// Call it after the count is lowered: the first hit makes 5 into 4 and hides icon 4, the fifth
// hides icon 0. At 5, before a hit, the index is out of range and nothing happens.
void BossGUI::BosslifeDown() {
  if (BossLifeCount >= 0 && BossLifeCount < static_cast<int>(BossLife.size()) && BossLife[BossLifeCount])
    BossLife[BossLifeCount]->SetActive(false);
}

void BossGUI::BGMOff() {
  if (auto* music = gameObject->GetComponent<AudioSource>()) music->Stop();
}

void BossGUI::GUION() {
  if (TopGUI) TopGUI->SetActive(true);
}

void BossGUI::Describe(TypeBuilder<BossGUI>& t) {
  t.Field("TopGUI", &BossGUI::TopGUI)
      .Field("BattleStartGUI", &BossGUI::BattleStartGUI)
      .Field("BossLifeCount", &BossGUI::BossLifeCount)
      .Field("BloodLineEvent", &BossGUI::BloodLineEvent)
      .Field("BossLifes", &BossGUI::BossLifes)
      .Field("BossLife", &BossGUI::BossLife)
      .Field("BossResultGUI", &BossGUI::BossResultGUI)
      .Field("BlackGUI", &BossGUI::BlackGUI)
      .Field("SlashButton", &BossGUI::SlashButton)
      .Field("GameOverGUI", &BossGUI::GameOverGUI);
  t.Op("Restart", &BossGUI::Restart)
      .Op("MainLobby", &BossGUI::MainLobby)
      .Op("BosslifeDown", &BossGUI::BosslifeDown)
      .Op("BGMOff", &BossGUI::BGMOff)
      .Op("GUION", &BossGUI::GUION);
}

}  // namespace vz
