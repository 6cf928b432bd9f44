#pragma once
// An enemy ninja on an area map: counts itself under the hero's slash check
// while the screens are stopped, dies (counting a kill) in the death
// sequence or when the hero runs into it after a failed slash, and plays
// its two death sounds.
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/object.h"
#include "platform/seq.h"

namespace vz {

class Enemy2 : public Component {
  VZ_COMPONENT(Enemy2)
 public:
  std::vector<ClipRef> DieSound;  // [0] hit, [1] fall, 0.05 s later
  GameObject* BoomEffect = nullptr;

  void LookAni();
  void EnemyIdle();
  void MorunDie(int _no);
  void EnemyDie();
  void turn();
  void BoomStart();
  void BoomEnd();

  Seq DieSoundDelay();

  void OnContactBegin(GameObject& other) override;
  bool OnLoaded(std::string& error) override;

  static void Describe(TypeBuilder<Enemy2>& t);

 private:
  void CountKill();
  void PlayHit();
};

}  // namespace vz
