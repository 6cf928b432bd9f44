/*
 * Puts one ninja's artwork on the six parts of the slash effect. OnStart begins a short wait,
 * after which the ninja number is copied from the profile into _heroNo; SprtieChange later dresses
 * the parts from that copy, not from the profile. Part k always takes its sprite from list k of
 * Lists(), an order shared by the dressing, the sprite report and the load check.
 */
#include "world/hero_varko_sprite_change.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/scene_sprites.h"
#include "profile/design_tables.h"
#include "profile/varko_data_check.h"

namespace vz {

// The order ties list k to HeroSprite[k]; the pointers lead to this component's own fields and
// last only as long as it does.
std::vector<HeroVarkoSpriteChange::Sprites*> HeroVarkoSpriteChange::Lists() {
  return {&HeroSprtie0, &HeroSprtie1, &HeroSprtie2, &HeroSprtie3, &HeroSprtie4, &HeroSprtie5};
}

void HeroVarkoSpriteChange::OnStart() { StartSequence(ReadHeroNo()); }

Seq HeroVarkoSpriteChange::ReadHeroNo() {
  co_await Wait(0.1);
  // With no profile in the scene _heroNo keeps the value it was loaded with, 0 by default.
  if (auto* p = scene().Single<VarkoDataCheck>()) _heroNo = p->HeroNo;
}

// Uses the number held at the moment of the call: within the first 0.1 s that is still the loaded
// value, and a later change in the profile is not picked up.
void HeroVarkoSpriteChange::SprtieChange() {
  const auto lists = Lists();
  // A negative number starts out as missing, so the loop never runs and the cast below never sees
  // it.
  bool missing = _heroNo < 0;
  // The first list too short for the number ends the loop; parts before it are already dressed and
  // later ones keep their sprites.
  for (size_t k = 0; k < HeroSprite.size() && k < lists.size() && !missing; ++k) {
    if (!HeroSprite[k]) continue;
    const Sprites& l = *lists[k];
    if (static_cast<size_t>(_heroNo) < l.size())
      HeroSprite[k]->Sprite = l[static_cast<size_t>(_heroNo)];
    else
      missing = true;
  }
  if (missing) LogError("HeroVarkoSpriteChange: no effect artwork for ninja " + std::to_string(_heroNo));
}

void HeroVarkoSpriteChange::ShownSprites(SpriteReach& reach) const {
  // The number the effect reads from the profile once it has started.
  const VarkoDataCheck* p = scene().Single<VarkoDataCheck>();
  // The profile is asked directly, since _heroNo may not have been read yet; the field serves only
  // when there is no profile.
  const int no = p ? p->HeroNo : _heroNo;
  const auto lists = const_cast<HeroVarkoSpriteChange*>(this)->Lists();
  for (size_t k = 0; k < HeroSprite.size() && k < lists.size(); ++k) {
    const Sprites& l = *lists[k];
    if (!HeroSprite[k] || no < 0 || static_cast<size_t>(no) >= l.size()) continue;
    reach.Add(l[static_cast<size_t>(no)]);
    reach.Dressed(HeroSprite[k]);
  }
}

bool HeroVarkoSpriteChange::OnLoaded(std::string& error) {
  // This must come first: the loop below runs over the six lists and indexes HeroSprite with the
  // same k.
  if (HeroSprite.size() != static_cast<size_t>(kParts)) {
    error = "HeroSprite: holds " + std::to_string(HeroSprite.size()) + " renderers; the effect has " +
            std::to_string(kParts) + " parts";
    return false;
  }
  size_t ninjas = kNinjaCount;
  std::vector<TableError> errors;
  // The table can raise the required count above kNinjaCount but not lower it; ids start from
  // zero, hence the + 1.
  if (const NinjaTable* t = LoadNinjaTable(errors))
    for (const NinjaRow& r : t->rows) ninjas = std::max(ninjas, static_cast<size_t>(r.id) + 1);
  const auto lists = Lists();
  for (size_t k = 0; k < lists.size(); ++k) {
    const std::string name = "HeroSprtie" + std::to_string(k);
    if (!HeroSprite[k]) {
      error = "HeroSprite: entry " + std::to_string(k) + " names no sprite renderer";
      return false;
    }
    if (lists[k]->size() < ninjas) {
      error = name + ": holds " + std::to_string(lists[k]->size()) + " sprites; needs one per ninja (" +
              std::to_string(ninjas) + ")";
      return false;
    }
    // Checked after the length, so each index up to ninjas - 1 exists.
    for (size_t i = 0; i < ninjas; ++i)
      if (!(*lists[k])[i]) {
        error = name + ": entry " + std::to_string(i) + " names no sprite";
        return false;
      }
  }
  return true;
}

void HeroVarkoSpriteChange::Describe(TypeBuilder<HeroVarkoSpriteChange>& t) {
  t.NeedsSingle<VarkoDataCheck>(TypeBuilder<HeroVarkoSpriteChange>::Need::Optional);  // the pattern checker plays an area without one
  t.Field("HeroSprite", &HeroVarkoSpriteChange::HeroSprite)
      .Field("HeroSprtie0", &HeroVarkoSpriteChange::HeroSprtie0)
      .Field("HeroSprtie1", &HeroVarkoSpriteChange::HeroSprtie1)
      .Field("HeroSprtie2", &HeroVarkoSpriteChange::HeroSprtie2)
      .Field("HeroSprtie3", &HeroVarkoSpriteChange::HeroSprtie3)
      .Field("HeroSprtie4", &HeroVarkoSpriteChange::HeroSprtie4)
      .Field("HeroSprtie5", &HeroVarkoSpriteChange::HeroSprtie5)
      .Field("_heroNo", &HeroVarkoSpriteChange::_heroNo);
  t.Op("SprtieChange", &HeroVarkoSpriteChange::SprtieChange);
}

VZ_REGISTER(HeroVarkoSpriteChange)

}  // namespace vz
