#pragma once
// Swaps an enemy's pose sprites between its normal and golden sets and runs
// the golden timer, which stops while the screens are stopped for a slash.
// Each theme has its own look: a sprite list holds a normal and a golden
// sprite per theme, in theme order, and the saved theme picks the pair.
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/object.h"

namespace vz {

class SpriteRenderer;

class EnemySpriteChange : public Component {
  VZ_COMPONENT(EnemySpriteChange)
 public:
  // A golden enemy stays golden this long, in timer units (about seconds
  // at 30 frames a second).
  static constexpr float kGoldTime = 4.0f;
  static constexpr float kDropPerFrame = 0.033f;
  static constexpr float kSlowDropPerFrame = 0.01f;

  std::vector<SpriteRenderer*> Idle;  // 4
  std::vector<SpriteRef> Idle0, Idle1, Idle2, Idle3;
  std::vector<SpriteRenderer*> Die;  // 4
  std::vector<SpriteRef> Die0, Die1, Die2, Die3;
  std::vector<SpriteRenderer*> Jump;  // 3
  std::vector<SpriteRef> Jump0, Jump1, Jump2;
  std::vector<SpriteRenderer*> Throw;  // 5
  std::vector<SpriteRef> Throw0, Throw1, Throw2, Throw3, Throw4;
  bool IsGolding = false;
  float _goldTime = kGoldTime;
  // The theme whose pair of sprites this enemy wears (the saved
  // "CurrentThemeNo", past the last pair the last one).
  int _lookNo = 0;

  void EnemySpriteChanging(int _no);
  void GoldTimeReset();

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  bool OnLoaded(std::string& error) override;
  // The saved theme's normal and golden sprites only; the dressed
  // renderers' own sprites never show.
  void ShownSprites(SpriteReach& reach) const override;

  // The pair of sprites theme `theme` wears, out of `pairs` pairs.
  static int LookFor(int theme, int pairs);

  static void Describe(TypeBuilder<EnemySpriteChange>& t);

 private:
  struct Group {
    const char* name;
    std::vector<SpriteRenderer*> EnemySpriteChange::*renderers;
    std::vector<std::vector<SpriteRef> EnemySpriteChange::*> sprites;
  };
  static const std::vector<Group>& Groups();
  // Pairs of sprites each list holds (every list holds as many).
  int Pairs() const;
  int SavedLook() const;
};

}  // namespace vz
