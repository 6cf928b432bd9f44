#pragma once
// The hero's clock bar: runs the hero's clock down during play, shows it,
// flashes in the warning band, pays bonuses and penalties, and tells the
// hero when the clock has run out.
#include <vector>

#include "platform/object.h"
#include "platform/seq.h"
#include "platform/ui.h"

namespace vz {

class Limitime : public Component {
  VZ_COMPONENT(Limitime)
 public:
  Bar* LimitTimeBar = nullptr;
  GameObject* LimitTimeText = nullptr;
  GameObject* LimitTimeBonus = nullptr;
  // The bar's fill, whose colour flashes in the warning band (the bar
  // draws its own fill, so the flash tints the bar).
  Bar* TimeGauge = nullptr;
  std::vector<Color> Caution;  // 0 normal, 1..3 the warning flash
  float MaxLimitTime = 0;
  float _cautionlimitTime = 0;
  float _damage = 0;
  bool _isCaution = false;
  bool _isCautionStart = false;

  // Clock units per second of game time, normally and in slow motion.
  static constexpr float kRunRate = 0.5f;
  static constexpr float kSlowRunRate = 0.1f;

  void TimeBonus(float value);
  void AttackDamage();
  Seq TimeBonusDelay(float value);
  Seq CautionFlash();

  void OnShow() override;
  void OnUpdate() override;
  void OnLateUpdate() override;

  static void Describe(TypeBuilder<Limitime>& t);

 private:
  void ShowOnBar(float v);
  void ShowEmpty(float v);  // the label's "0" of an empty clock
  bool flashRunning_ = false;
};

}  // namespace vz
