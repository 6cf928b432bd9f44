#pragma once
// One coin of a burst: it flies to the gold counter, closing a fixed part of
// the remaining distance every physics step, and pays the current ninja's
// coin bonus when it meets the counter's trigger.
#include <string>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/seq.h"

namespace vz {

class CoinMoving : public Component {
  VZ_COMPONENT(CoinMoving)
 public:
  // The gold counter (tagged "coinGoal"); its world position is the target.
  // Left empty, the scene's object tagged "coinGoal" is taken.
  GameObject* CoinGoal = nullptr;
  float Speed = 0;
  // The sparkle shown when the coin arrives. Left empty, the counter's child
  // "CoinEffect" is taken.
  GameObject* CoinEffect = nullptr;
  Vec3 DefalutPosion{};
  bool _isMove = false;

  // The tag of the counter's trigger.
  static constexpr const char* kGoalTag = "coinGoal";

  void OnCreate() override;
  void OnShow() override;
  void OnHide() override;
  void OnPhysicsStep() override;
  void OnContactBegin(GameObject& other) override;
  bool OnLoaded(std::string& error) override;

  static void Describe(TypeBuilder<CoinMoving>& t);

 private:
  bool FindGoal(std::string* error);
  Seq Arrival();
  // This coin showed CoinEffect and has not hidden it yet.
  bool effectShown_ = false;
};

}  // namespace vz
