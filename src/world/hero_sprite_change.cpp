/*
 * Dresses the hero as one ninja by giving his part renderers that ninja's entry from parallel
 * sprite lists, and plays two sounds by fixed index. Groups() pairs each pose's renderers with
 * their lists; dressing, the load check and the sprite report walk that one table, then treat the
 * single Varko renderer separately. OnLoaded checks that the lists are long enough and filled,
 * while the dressing code still tests its bounds. ShownSprites takes its number from the profile,
 * whereas HeroSpriteChanging uses the number it is handed.
 */
#include "world/hero_sprite_change.h"

#include <algorithm>

#include "platform/audio.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/scene_sprites.h"
#include "profile/design_tables.h"
#include "profile/varko_data_check.h"

namespace vz {

namespace {

// The number of ninjas every sprite list must cover: one past the highest
// id of the ninja table, or the game's ninja count when the table cannot be
// read (its own check reports that).
size_t NinjasToDress() {
  std::vector<TableError> errors;
  // kNinjaCount is a floor as well as the fallback: a table whose highest id is 20 raises n to at
  // least 21, but a shorter table never lowers it.
  size_t n = kNinjaCount;
  if (const NinjaTable* t = LoadNinjaTable(errors))
    for (const NinjaRow& r : t->rows) n = std::max(n, static_cast<size_t>(r.id) + 1);
  return n;
}

}  // namespace

// The entries point at this component's own fields, so they must not outlive it. Position carries
// the meaning: renderer k of a pose is dressed from list k. The groups hold 4+4+3+3+4+4 = 22
// parts; Varko is the 23rd counted by kRenderers and is handled apart from them.
std::vector<HeroSpriteChange::Group> HeroSpriteChange::Groups() {
  return {
      {"Idle", &Idle, {&Idle0, &Idle1, &Idle2, &Idle3}},
      {"Die", &Die, {&Die0, &Die1, &Die2, &Die3}},
      {"Jump", &Jump, {&Jump0, &Jump1, &Jump2}},
      {"Run", &Run, {&Run0, &Run1, &Run2}},
      {"Attack", &Attack, {&Attack0, &Attack1, &Attack2, &Attack3}},
      {"Win", &Win, {&Win0, &Win1, &Win2, &Win3}},
  };
}

void HeroSpriteChange::HeroSpriteChanging(int _no) {
  // The sign is tested before the cast, since -1 as a size_t would become a huge index.
  if (_no < 0) {
    LogError("HeroSpriteChange: no artwork for ninja " + std::to_string(_no));
    return;
  }
  const size_t no = static_cast<size_t>(_no);
  bool missing = false;
  // A part without a renderer is skipped and not counted as missing. A list too short for the
  // number leaves its renderer with the sprite it already had, and the other parts are still
  // dressed.
  auto dress = [&](SpriteRenderer* r, const Sprites& list) {
    if (!r) return;
    if (no < list.size())
      r->Sprite = list[no];
    else
      missing = true;
  };
  for (Group& g : Groups())
    for (size_t k = 0; k < g.renderers->size() && k < g.sprites.size(); ++k) dress((*g.renderers)[k], *g.sprites[k]);
  dress(Varko, Varko0);
  // The flag gathers the gaps of the whole pass, so one call logs at most one line however many
  // parts lack artwork.
  if (missing) LogError("HeroSpriteChange: some parts have no artwork for ninja " + std::to_string(_no));
}

void HeroSpriteChange::PlaySound(size_t index) {
  // An index past the list or an empty clip is dropped silently; only a missing audio source is
  // worth a warning.
  if (index >= SoundEffect.size() || !SoundEffect[index]) return;
  if (auto* a = gameObject->GetComponent<AudioSource>())
    a->PlayOneShot(SoundEffect[index]);
  else
    LogWarn("HeroSpriteChange on \"" + gameObject->Path() + "\": no audio source for its sounds");
}

void HeroSpriteChange::ShownSprites(SpriteReach& reach) const {
  const VarkoDataCheck* p = scene().Single<VarkoDataCheck>();
  // Without a profile the report assumes ninja 0.
  const int no = p ? p->HeroNo : 0;
  // Groups() is not const because it hands out writable pointers. The cast is only for that call;
  // nothing is changed through it here.
  auto* self = const_cast<HeroSpriteChange*>(this);
  auto dressed = [&](const SpriteRenderer* r, const Sprites& list) {
    // The same bounds as in HeroSpriteChanging. A renderer that would not be dressed is not
    // reported as dressed, because its own sprite would stay on it.
    if (!r || no < 0 || static_cast<size_t>(no) >= list.size()) return;
    reach.Add(list[static_cast<size_t>(no)]);
    reach.Dressed(r);
  };
  for (Group& g : self->Groups())
    for (size_t k = 0; k < g.renderers->size() && k < g.sprites.size(); ++k) dressed((*g.renderers)[k], *g.sprites[k]);
  dressed(Varko, Varko0);
}

void HeroSpriteChange::DieSound() { PlaySound(0); }
void HeroSpriteChange::ChangeSound() { PlaySound(1); }

bool HeroSpriteChange::OnLoaded(std::string& error) {
  const size_t ninjas = NinjasToDress();
  // The length is checked before the entries, so the loop below can index up to ninjas - 1.
  // Entries beyond that are not looked at.
  auto checkList = [&](const std::string& name, const Sprites& list) {
    if (list.size() < ninjas) {
      error = name + ": holds " + std::to_string(list.size()) + " sprites; needs one per ninja (" +
              std::to_string(ninjas) + ")";
      return false;
    }
    for (size_t i = 0; i < ninjas; ++i)
      if (!list[i]) {
        error = name + ": entry " + std::to_string(i) + " names no sprite";
        return false;
      }
    return true;
  };
  for (Group& g : Groups()) {
    // The counts must match before the loop below uses k on both the renderers and the lists.
    if (g.renderers->size() != g.sprites.size()) {
      error = std::string(g.name) + ": holds " + std::to_string(g.renderers->size()) + " renderers; the pose has " +
              std::to_string(g.sprites.size()) + " parts";
      return false;
    }
    for (size_t k = 0; k < g.renderers->size(); ++k) {
      if (!(*g.renderers)[k]) {
        error = std::string(g.name) + ": entry " + std::to_string(k) + " names no sprite renderer";
        return false;
      }
      // The pose name and part number form the field's name for the message: "Idle" and 2 give
      // "Idle2".
      if (!checkList(std::string(g.name) + std::to_string(k), *g.sprites[k])) return false;
    }
  }
  if (!Varko) {
    error = "Varko: no sprite renderer given";
    return false;
  }
  if (!checkList("Varko0", Varko0)) return false;
  // Exactly two, because DieSound and ChangeSound play the fixed indexes 0 and 1.
  if (SoundEffect.size() != 2 || !SoundEffect[0] || !SoundEffect[1]) {
    error = "SoundEffect: expected two sounds, [0] death and [1] change";
    return false;
  }
  return true;
}

void HeroSpriteChange::Describe(TypeBuilder<HeroSpriteChange>& t) {
  t.NeedsSingle<VarkoDataCheck>(TypeBuilder<HeroSpriteChange>::Need::Optional);  // the pattern checker plays an area without one
  t.Provides<HeroArtLink>();
  t.Field("Idle", &HeroSpriteChange::Idle)
      .Field("Idle0", &HeroSpriteChange::Idle0)
      .Field("Idle1", &HeroSpriteChange::Idle1)
      .Field("Idle2", &HeroSpriteChange::Idle2)
      .Field("Idle3", &HeroSpriteChange::Idle3)
      .Field("Die", &HeroSpriteChange::Die)
      .Field("Die0", &HeroSpriteChange::Die0)
      .Field("Die1", &HeroSpriteChange::Die1)
      .Field("Die2", &HeroSpriteChange::Die2)
      .Field("Die3", &HeroSpriteChange::Die3)
      .Field("Jump", &HeroSpriteChange::Jump)
      .Field("Jump0", &HeroSpriteChange::Jump0)
      .Field("Jump1", &HeroSpriteChange::Jump1)
      .Field("Jump2", &HeroSpriteChange::Jump2)
      .Field("Run", &HeroSpriteChange::Run)
      .Field("Run0", &HeroSpriteChange::Run0)
      .Field("Run1", &HeroSpriteChange::Run1)
      .Field("Run2", &HeroSpriteChange::Run2)
      .Field("Attack", &HeroSpriteChange::Attack)
      .Field("Attack0", &HeroSpriteChange::Attack0)
      .Field("Attack1", &HeroSpriteChange::Attack1)
      .Field("Attack2", &HeroSpriteChange::Attack2)
      .Field("Attack3", &HeroSpriteChange::Attack3)
      .Field("Win", &HeroSpriteChange::Win)
      .Field("Win0", &HeroSpriteChange::Win0)
      .Field("Win1", &HeroSpriteChange::Win1)
      .Field("Win2", &HeroSpriteChange::Win2)
      .Field("Win3", &HeroSpriteChange::Win3)
      .Field("Varko", &HeroSpriteChange::Varko)
      .Field("Varko0", &HeroSpriteChange::Varko0)
      .Field("SoundEffect", &HeroSpriteChange::SoundEffect);
  t.Op("HeroSpriteChanging", &HeroSpriteChange::HeroSpriteChanging)
      .Op("DieSound", &HeroSpriteChange::DieSound)
      .Op("ChangeSound", &HeroSpriteChange::ChangeSound);
}

VZ_REGISTER(HeroSpriteChange)

}  // namespace vz
