/*
 * Holds the boss scene's screen objects and the boss's life count for the battle to use.
 * BossBattle finds this single instance, lowers BossLifeCount on a tap, and later calls
 * BosslifeDown to hide the matching icon. The two scene buttons simply load a scene.
 */
#include "boss/boss_gui.h"

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/scene_sprites.h"

namespace vz {

VZ_REGISTER(BossGUI)

void BossGUI::ShownSprites(SpriteReach& reach) const {
  reach.AddFields(*this);
  // These start hidden but appear early in the duel, so their art is announced ahead.
  for (const GameObject* o : {BattleStartGUI, TopGUI, SlashButton, BloodLineEvent}) reach.AddSoon(o);
}

void BossGUI::OnCreate() {
  // Overrides whatever count the scene file gave the described field.
  BossLifeCount = kBossLives;
}

void BossGUI::Restart() { engine().LoadScene("Boss"); }

// The lobby is its own scene; a build without it stops at the change with
// the scene loader's message.
void BossGUI::MainLobby() { engine().LoadScene("MainLobby2"); }

void BossGUI::BosslifeDown() {
  // Expects the count to be lowered already: from 5 to 4 hides BossLife[4]. A full count of 5 or a
  // negative one hides nothing.
  if (BossLifeCount >= 0 && BossLifeCount < static_cast<int>(BossLife.size())) BossLife[BossLifeCount]->SetActive(false);
}

void BossGUI::BGMOff() {
  if (auto* music = gameObject->GetComponent<AudioSource>()) music->Stop();
}

void BossGUI::GUION() {
  TopGUI->SetActive(true);
}

void BossGUI::Describe(TypeBuilder<BossGUI>& t) {
  t.Single();
  t.Field("TopGUI", &BossGUI::TopGUI).Required()
      .Field("BattleStartGUI", &BossGUI::BattleStartGUI).Required()
      .Field("BossLifeCount", &BossGUI::BossLifeCount)
      .Field("BloodLineEvent", &BossGUI::BloodLineEvent)
      .Field("BossLifes", &BossGUI::BossLifes).Required()
      .Field("BossLife", &BossGUI::BossLife).Length(kBossLives).Required()
      .Field("BossResultGUI", &BossGUI::BossResultGUI).Required()
      .Field("BlackGUI", &BossGUI::BlackGUI).Required()
      .Field("SlashButton", &BossGUI::SlashButton).Required()
      .Field("GameOverGUI", &BossGUI::GameOverGUI).Required();
  t.Op("Restart", &BossGUI::Restart)
      .Op("MainLobby", &BossGUI::MainLobby)
      .Op("BosslifeDown", &BossGUI::BosslifeDown)
      .Op("BGMOff", &BossGUI::BGMOff)
      .Op("GUION", &BossGUI::GUION);
}

}  // namespace vz
