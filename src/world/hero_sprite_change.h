#pragma once
// The hero's per-ninja artwork. The hero is drawn from several part
// renderers per pose, all sharing one set of animations; dressing him as a
// ninja gives every part renderer that ninja's sprite. Also plays the hero's
// death and change sounds for his animations' timelines.
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/object.h"
#include "links/stage_links.h"

namespace vz {

class SpriteRenderer;

class HeroSpriteChange : public Component, public HeroArtLink {
  VZ_COMPONENT(HeroSpriteChange)
 public:
  using Sprites = std::vector<SpriteRef>;  // one per ninja number

  std::vector<SpriteRenderer*> Idle;  // 4
  Sprites Idle0, Idle1, Idle2, Idle3;
  std::vector<SpriteRenderer*> Die;  // 4
  Sprites Die0, Die1, Die2, Die3;
  std::vector<SpriteRenderer*> Jump;  // 3
  Sprites Jump0, Jump1, Jump2;
  std::vector<SpriteRenderer*> Run;  // 3
  Sprites Run0, Run1, Run2;
  std::vector<SpriteRenderer*> Attack;  // 4
  Sprites Attack0, Attack1, Attack2, Attack3;
  std::vector<SpriteRenderer*> Win;  // 4
  Sprites Win0, Win1, Win2, Win3;
  SpriteRenderer* Varko = nullptr;
  Sprites Varko0;
  std::vector<ClipRef> SoundEffect;  // [0] death, [1] change

  // Renderers the hero is drawn with, over all poses.
  static constexpr int kRenderers = 23;

  void HeroSpriteChanging(int _no) override;
  // Bound to the hero's animation timelines.
  void DieSound();
  void ChangeSound();

  bool OnLoaded(std::string& error) override;
  // The chosen ninja's parts only (the profile's HeroNo, as the hero is
  // dressed with); the dressed renderers' own sprites never show.
  void ShownSprites(SpriteReach& reach) const override;

  static void Describe(TypeBuilder<HeroSpriteChange>& t);

  // One pose group: its renderers and, per renderer, the sprite list.
  struct Group {
    const char* name;
    std::vector<SpriteRenderer*>* renderers;
    std::vector<Sprites*> sprites;
  };
  std::vector<Group> Groups();

 private:
  void PlaySound(size_t index);
};

}  // namespace vz
