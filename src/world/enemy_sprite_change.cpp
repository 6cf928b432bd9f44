/*
 * Dresses an enemy's pose renderers from sprite lists laid out as normal and golden pairs, one
 * pair per theme. OnCreate fixes the look from the saved theme, OnStart puts on the normal
 * sprites, and EnemySpriteChanging switches between the two sides of the pair. OnUpdate runs the
 * golden timer down and returns the enemy to normal when it ends. Groups is the one table that
 * loading checks, sprite reach and dressing all walk, so they agree on which list belongs to which
 * renderer.
 */
#include "world/enemy_sprite_change.h"

#include <algorithm>

#include "links/stage_links.h"
#include "platform/engine.h"
#include "platform/prefs_store.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/scene_sprites.h"
#include "profile/save_keys.h"
#include "profile/saved_stage.h"

namespace vz {

// The order matters: sprites[k] is the list for entry k of the group's renderers, and OnLoaded
// requires both to have the same length. A new pose list has to be added here as well as in
// Describe.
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
  t.Field("IsGolding", &E::IsGolding).Field("_goldTime", &E::_goldTime).Field("_lookNo", &E::_lookNo);
  t.Op("EnemySpriteChanging", &E::EnemySpriteChanging).Op("GoldTimeReset", &E::GoldTimeReset);
}

// With 3 pairs, theme 5 gives 2 and theme -1 gives 0. Zero pairs is handled apart because clamp
// needs its upper bound not to be below the lower one.
int EnemySpriteChange::LookFor(int theme, int pairs) { return pairs > 0 ? std::clamp(theme, 0, pairs - 1) : 0; }

// Idle0 can stand for every list because OnLoaded refuses lists of different lengths.
int EnemySpriteChange::Pairs() const { return static_cast<int>(Idle0.size() / 2); }

int EnemySpriteChange::SavedLook() const {
  // The stage's backdrop warns of a save naming no theme the game has; the
  // enemies quietly wear the look it falls back to.
  const PrefsStore* p = engine().prefs;
  return LookFor(CheckSavedStage(ReadKey(p, keys::CurrentThemeNo), ReadKey(p, keys::StageNo)).theme, Pairs());
}

bool EnemySpriteChange::OnLoaded(std::string& error) {
  const size_t count = Idle0.size();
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
      const size_t n = (this->*g.sprites[k]).size();
      // An even count of at least two keeps each normal sprite next to its golden one; an odd list
      // would leave the last theme without its partner.
      if (n < 2 || n % 2 != 0) {
        error = std::string(g.name) + std::to_string(k) + ": expected a normal and a golden sprite per theme, found " +
                std::to_string(n) + " sprites";
        return false;
      }
      if (n != count) {
        error = std::string(g.name) + std::to_string(k) + ": holds " + std::to_string(n) +
                " sprites where Idle0 holds " + std::to_string(count) + "; every list needs the same themes";
        return false;
      }
    }
  }
  return true;
}

void EnemySpriteChange::ShownSprites(SpriteReach& reach) const {
  // Look 2 starts at index 4, so sprites 4 and 5 are reported for each renderer.
  const size_t base = 2 * static_cast<size_t>(SavedLook());
  for (const Group& g : Groups()) {
    const auto& renderers = this->*g.renderers;
    for (size_t k = 0; k < renderers.size() && k < g.sprites.size(); ++k) {
      const auto& list = this->*g.sprites[k];
      if (!renderers[k]) continue;
      for (size_t i = base; i < base + 2 && i < list.size(); ++i) reach.Dress(renderers[k], list[i]);
    }
  }
}

void EnemySpriteChange::OnCreate() {
  _goldTime = kGoldTime;
  // The look must be set before OnStart, which uses it to pick the first sprites.
  _lookNo = SavedLook();
}

void EnemySpriteChange::OnStart() {
  _goldTime = kGoldTime;
  EnemySpriteChanging(0);
}

void EnemySpriteChange::EnemySpriteChanging(int _no) {
  IsGolding = _no != 0;
  for (const Group& g : Groups()) {
    const auto& renderers = this->*g.renderers;
    for (size_t k = 0; k < renderers.size() && k < g.sprites.size(); ++k) {
      const auto& list = this->*g.sprites[k];
      // For look 2, _no 0 gives index 4 (normal) and _no 1 gives index 5 (golden).
      const size_t at = 2 * static_cast<size_t>(std::max(_lookNo, 0)) + static_cast<size_t>(_no);
      if (!renderers[k] || _no < 0 || _no > 1 || at >= list.size()) continue;
      // Assigned only on a difference, since OnUpdate calls this on each update while the timer is
      // at or below zero.
      if (renderers[k]->Sprite != list[at]) renderers[k]->Sprite = list[at];
    }
  }
}

void EnemySpriteChange::GoldTimeReset() { _goldTime = kGoldTime; }

void EnemySpriteChange::OnUpdate() {
  if (IsGolding) {
    const StageFlowLink& flow = Link<StageFlowLink>(scene());
    // The drop is per update, not per second: from 4.0 the timer lasts about 121 updates, or about
    // 400 in slow motion.
    if (!flow.MapsStopped()) _goldTime -= flow.SlowMotion() ? kSlowDropPerFrame : kDropPerFrame;
  }
  // The timer stays spent until GoldTimeReset, so an enemy turned golden without a reset goes back
  // to normal at its next update.
  if (_goldTime <= 0) {
    IsGolding = false;
    EnemySpriteChanging(0);
  }
}

VZ_REGISTER(EnemySpriteChange)

}  // namespace vz
