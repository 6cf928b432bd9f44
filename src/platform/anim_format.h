#pragma once
// The animation file format: clips of keyframed tracks and timeline events,
// controllers of states and triggered transitions, read from JSON into plain
// data. Nothing here touches a live object; the Animator (animator.h) binds
// this data to one and plays it.
//
// Content lives under content/ as JSON (the format is described in
// content/anim/README.md): a controller "anim/Hero" is the file
// anim/Hero.anim.json, a shared clip "anim/clips/hero_run" is
// anim/clips/hero_run.clip.json. Each file is read once and shared by every
// animator that names it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect.h"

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

}  // namespace vz
