#pragma once
// Animation state machines: clips of keyframed tracks and timeline events,
// controllers of states and triggered transitions, and the Animator
// component that plays a controller on its object.
//
// Content lives under content/ as JSON (the format is described in
// content/anim/README.md): a controller "anim/Hero" is the file
// anim/Hero.anim.json, a shared clip "anim/clips/hero_run" is
// anim/clips/hero_run.clip.json. Each file is read once and shared by every
// animator that names it.
//
// Tracks and events are resolved to pointers and operation bindings when an
// animator loads, so that a frame only walks arrays: no strings are looked up
// and nothing is allocated while playing.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object.h"

namespace vz {

enum class AnimInterp : uint8_t { Step, Linear, Ease };

// What a track writes.
enum class AnimProp : uint8_t {
  Position,   // localPosition, 2 or 3 values
  PositionX,
  PositionY,
  PositionZ,
  Rotation,   // localRotation in degrees
  Scale,      // localScale, 2 or 3 values
  ScaleX,
  ScaleY,
  ScaleZ,
  Active,     // SetActive, step only
  Field,      // a component field found through its type's reflection
};

// The C++ type a track's values have.
enum class AnimValue : uint8_t { Floats, Int, Bool, Sprite, Text };

struct AnimTrack {
  std::string path;  // object below the animated one; "" is the object itself
  AnimProp prop = AnimProp::Position;
  AnimValue value = AnimValue::Floats;
  AnimInterp interp = AnimInterp::Linear;
  int dims = 1;                         // floats per key (Floats)
  const TypeInfo* component = nullptr;  // Field tracks
  const FieldInfo* field = nullptr;
  std::vector<float> times;     // ascending
  std::vector<float> numbers;   // dims per key (Floats, Int, Bool as 0/1)
  std::vector<std::string> texts;  // one per key (Sprite, Text)
  std::string label;            // how errors name the track
};

struct AnimEvent {
  float time = 0;
  std::string op;
  OpArg arg;
  std::string label;
};

struct AnimClip {
  std::string file;   // where it came from, for errors
  float length = 0;   // seconds
  std::vector<AnimTrack> tracks;
  std::vector<AnimEvent> events;  // by time, ties in file order
};

struct AnimState {
  std::string name;
  std::shared_ptr<const AnimClip> clip;
  std::string clipName;  // path of a clip file, or "inline"
  bool loop = false;
  float speed = 1;
};

struct AnimTransition {
  int from = -1;     // state index; -1: any state
  int to = 0;
  int trigger = -1;  // index into triggers; -1: at the end of the clip
};

struct AnimController {
  std::string file;
  std::vector<AnimState> states;
  int entry = 0;
  std::vector<std::string> triggers;  // every trigger some transition takes
  std::vector<AnimTransition> transitions;
  // Per trigger, its transitions in file order; per state, its end-of-clip
  // transition (-1: none).
  std::vector<std::vector<int>> byTrigger;
  std::vector<int> onEnd;
  int FindState(std::string_view name) const;
  int FindTrigger(std::string_view name) const;
};

// Loads (once) the controller at resource path `path`; nullptr with `error`
// naming the file, the state or clip, the track or event and the field.
std::shared_ptr<const AnimController> LoadAnimController(const std::string& path, std::string& error);
// Loads (once) a clip file.
std::shared_ptr<const AnimClip> LoadAnimClip(const std::string& path, std::string& error);
// Forgets every loaded controller and clip (tests, content reload).
void ClearAnimCache();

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
