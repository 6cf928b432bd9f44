/*
 * Dresses an enemy's part renderers in normal or golden sprites and counts the golden time down
 * frame by frame. The table from Groups pairs each pose's renderers with their sprite lists, and
 * both the load check and EnemySpriteChanging walk it. OnUpdate drains _goldTime while IsGolding
 * is set and returns the enemy to normal when it runs out; GoldTimeReset refills it.
 */
#include "world/enemy_sprite_change.h"

#include "links/stage_links.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace vz {

// Built once and shared by all instances, since it holds member pointers rather than addresses.
// Renderer k of a pose takes its sprite from list k, so the order matters.
const std::vector<EnemySpriteChange::Group>& EnemySpriteChange::Groups() {
  using E = EnemySpriteChange;
  static const std::vector<Group> groups = {
      {"Idle", &E::Idle, {&E::Idle0, &E::Idle1, &E::Idle2, &E::Idle3}},
      {"Die", &E::Die, {&E::Die0, &E::Die1, &E::Die2, &E::Die3}},
      {"Jump", &E::Jump, {&E::Jump0, &E::Jump1, &E::Jump2}},
      {"Throw", &E::Throw, {&E::Throw0, &E::Throw1, &E::Throw2, &E::Throw3, &E::Throw4}},
  };
  return groups;
}

void EnemySpriteChange::Describe(TypeBuilder<EnemySpriteChange>& t) {
  t.Needs<StageFlowLink>();
  using E = EnemySpriteChange;
  t.Field("Idle", &E::Idle).Field("Idle0", &E::Idle0).Field("Idle1", &E::Idle1).Field("Idle2", &E::Idle2).Field("Idle3", &E::Idle3);
  t.Field("Die", &E::Die).Field("Die0", &E::Die0).Field("Die1", &E::Die1).Field("Die2", &E::Die2).Field("Die3", &E::Die3);
  t.Field("Jump", &E::Jump).Field("Jump0", &E::Jump0).Field("Jump1", &E::Jump1).Field("Jump2", &E::Jump2);
  t.Field("Throw", &E::Throw).Field("Throw0", &E::Throw0).Field("Throw1", &E::Throw1).Field("Throw2", &E::Throw2);
  t.Field("Throw3", &E::Throw3).Field("Throw4", &E::Throw4);
  t.Field("IsGolding", &E::IsGolding).Field("_goldTime", &E::_goldTime);
  t.Op("EnemySpriteChanging", &E::EnemySpriteChanging).Op("GoldTimeReset", &E::GoldTimeReset);
}

bool EnemySpriteChange::OnLoaded(std::string& error) {
  for (const Group& g : Groups()) {
    const auto& renderers = this->*g.renderers;
    if (renderers.size() != g.sprites.size()) {
      error = std::string(g.name) + ": expected " + std::to_string(g.sprites.size()) + " sprite renderers, found " +
              std::to_string(renderers.size());
      return false;
    }
    for (size_t k = 0; k < renderers.size(); ++k) {
      if (!renderers[k]) {
        error = std::string(g.name) + ": entry " + std::to_string(k) + " names no sprite renderer";
        return false;
      }
      // EnemySpriteChanging uses its argument as the index into this pair, so 0 must be normal and
      // 1 golden.
      if ((this->*g.sprites[k]).size() != 2) {
        error = std::string(g.name) + std::to_string(k) + ": expected 2 sprites (normal, golden), found " +
                std::to_string((this->*g.sprites[k]).size());
        return false;
      }
    }
  }
  return true;
}

void EnemySpriteChange::OnCreate() { _goldTime = kGoldTime; }

void EnemySpriteChange::OnStart() {
  _goldTime = kGoldTime;
  EnemySpriteChanging(0);
}

void EnemySpriteChange::EnemySpriteChanging(int _no) {
  IsGolding = _no != 0;
  for (const Group& g : Groups()) {
    const auto& renderers = this->*g.renderers;
    for (size_t k = 0; k < renderers.size() && k < g.sprites.size(); ++k) {
      const auto& pair = this->*g.sprites[k];
      if (!renderers[k] || _no < 0 || _no >= static_cast<int>(pair.size())) continue;
      // Writing only on a difference keeps the repeated calls from OnUpdate from setting the same
      // sprite again.
      if (renderers[k]->Sprite != pair[_no]) renderers[k]->Sprite = pair[_no];
    }
  }
}

void EnemySpriteChange::GoldTimeReset() { _goldTime = kGoldTime; }

void EnemySpriteChange::OnUpdate() {
  if (IsGolding) {
    const StageFlowLink& flow = Link<StageFlowLink>(scene());
    // From 4.0, a drop of 0.033 lasts 122 frames; slow motion stretches that to about 400.
    if (!flow.MapsStopped()) _goldTime -= flow.SlowMotion() ? kSlowDropPerFrame : kDropPerFrame;
  }
  // A spent timer stays spent, so this repeats every frame until GoldTimeReset.
  if (_goldTime <= 0) {
    IsGolding = false;
    EnemySpriteChanging(0);
  }
}

VZ_REGISTER(EnemySpriteChange)

}  // namespace vz
