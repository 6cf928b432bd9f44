#pragma once
// An enemy ninja on an area map: counts itself under the hero's slash check
// while the screens are stopped, dies (counting a kill) in the death
// sequence or when the hero runs into it after a failed slash, and plays
// its two death sounds.
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/seq.h"

namespace vz {

class SpriteRenderer;

class Enemy2 : public Component {
  VZ_COMPONENT(Enemy2)
 public:
  std::vector<ClipRef> DieSound;  // [0] hit, [1] fall, 0.05 s later
  GameObject* BoomEffect = nullptr;
  // Shown over an enemy the last slash check did not reach.
  GameObject* MissMark = nullptr;

  // A slash check starts over this enemy: it flinches (a short start and a
  // red tint, its collider left where it is) and forgets any earlier touch.
  void Flinch();
  // The check is over and failed: an enemy it did not reach shows MissMark
  // for a moment, so the player sees which one spoiled the line.
  void MarkIfMissed();
  // The line has just formed: the enemy rises a hair and settles, the
  // pattern's cue (the timeline's LineUp).
  void Lift();
  bool TouchedByCheck() const { return touched_; }
  static constexpr float kFlinchTime = 0.2f;
  static constexpr float kLiftTime = 0.18f;
  static constexpr float kMarkTime = 1.2f;

  // The offset of the pose groups `t` seconds into a flinch or a lift.
  static Vec3 FlinchShift(float t);
  static Vec3 LiftShift(float t);

  void LookAni();
  void EnemyIdle();
  void MorunDie(int _no);
  void EnemyDie();
  void turn();
  void BoomStart();
  void BoomEnd();

  Seq DieSoundDelay();

  void OnContactBegin(GameObject& other) override;
  void OnUpdate() override;
  void OnLateUpdate() override;

  static void Describe(TypeBuilder<Enemy2>& t);

 private:
  void CountKill();
  void PlayHit();
  void UndoFlinch();
  Seq MarkDelay();

  struct Tinted {
    SpriteRenderer* renderer;
    Color was;
    Color shown;
  };
  std::vector<Tinted> tinted_;
  std::vector<std::pair<GameObject*, Vec3>> shifted_;  // the pose groups moved this frame, and by how much
  float flinch_ = -1;  // seconds into the flinch; below 0 when none
  float lift_ = -1;    // seconds into the lift; below 0 when none
  bool touched_ = false;
};

}  // namespace vz
