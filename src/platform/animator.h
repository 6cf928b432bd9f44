#pragma once
// The Animator component: plays an animation controller (anim_format.h, the
// file format and its loading) on its object.
//
// Tracks and events are resolved to pointers and operation bindings when an
// animator loads, so that a frame only walks arrays: no strings are looked up
// and nothing is allocated while playing.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim_format.h"
#include "platform/object.h"

namespace vz {

// Plays a controller on its object. Disabling the component freezes the pose
// where it is; hiding the object forgets pending triggers, and showing it
// again starts over from the entry state.
class Animator : public Component {
  VZ_COMPONENT(Animator)
 public:
  std::string Controller;  // resource path, e.g. "anim/Hero"
  float Speed = 1;

  Animator();
  ~Animator() override;

  // A trigger stays set until a transition takes it. Triggers fired at a
  // hidden object, or that the controller never uses, are dropped.
  void SetTrigger(std::string trigger);
  void ResetTrigger(std::string trigger);
  bool IsTriggerSet(std::string_view trigger) const;
  // Jumps to `state` at its start now.
  void Play(std::string state);

  const std::string& CurrentState() const;
  // Completed passes plus the part of this one; 1 at the end of a clip that
  // does not loop.
  float NormalizedTime() const;
  float StateTime() const { return time_; }
  float speed() const { return Speed; }
  void SetSpeed(float s) { Speed = s; }
  bool loaded() const { return controller_ != nullptr; }
  const AnimController* controller() const { return controller_.get(); }

  // Loads the controller and binds every track and event to this object.
  bool OnLoaded(std::string& error) override;
  // Every sprite its controller's clips key, whichever state plays.
  void ShownSprites(SpriteReach& reach) const override;
  void OnCreate() override;
  void OnShow() override;
  void OnHide() override;

  // One frame of `deltaTime` game seconds (before Speed); AnimateStep calls it.
  void Advance(float deltaTime);

  static void Describe(TypeBuilder<Animator>& t);

  struct BoundTrack;
  struct BoundEvent;
  struct StateBinding;

 private:
  bool Bind(std::string& error);
  void LoadLate();
  void Enter(int state);
  bool TakeTrigger();
  void Settle();
  // --trace: "anim OBJECT Type.Op [ARG]" for each event called.
  void TraceEvent(const BoundEvent& e) const;
  void Sample(float t);
  // Fires the current pass's events up to `t`; false when one of them
  // stopped this animator (disabled, hidden, or moved to another state).
  bool FireUpTo(float t);
  bool StillRunning(uint32_t epoch) const;

  std::shared_ptr<const AnimController> controller_;
  std::string failed_;  // the controller path that last failed to load
  std::vector<StateBinding> bindings_;
  std::vector<int16_t> pending_;  // set triggers, in the order they were set
  int state_ = 0;
  float time_ = 0;
  uint32_t loops_ = 0;
  uint32_t nextEvent_ = 0;
  uint32_t epoch_ = 0;      // bumped at every state entry
  bool entered_ = true;     // the state was entered and has not been sampled yet
  bool visible_ = false;    // shown and not hidden since
  bool wasHidden_ = false;  // hidden after being shown: the next show starts over
};

}  // namespace vz
