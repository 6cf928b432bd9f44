// The animation loader on arbitrary bytes, written both as a controller and
// as a clip (anim/fuzz/F), next to the shipped controllers and clips that a
// fuzzed controller may name. A controller that loads is then bound to an
// object and played for a few frames of very different lengths, so that a
// clip of zero length, a NaN time or a loop that never advances shows up as
// a hang rather than in play.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/animator.h"
#include "platform/engine.h"
#include "scratch_content.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vz;
  static fuzz::ScratchContent content({"anim"});
  static Engine engine;
  static const bool quiet = (fuzz::QuietLog(), true);
  (void)quiet;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  content.Write("anim/fuzz/F.anim.json", bytes);
  content.Write("anim/fuzz/F.clip.json", bytes);
  ClearAnimCache();

  std::string error;
  (void)LoadAnimClip("anim/fuzz/F", error);
  if (!LoadAnimController("anim/fuzz/F", error)) return 0;

  Animator* animator = nullptr;
  std::string bindError;
  const bool bound = engine.LoadSceneWith(
      "fuzz",
      [&](Scene& s, std::string& e) {
        GameObject* o = s.CreateObject("M");
        s.CreateObject("Art", o);
        animator = o->AddComponent<Animator>();
        animator->Controller = "anim/fuzz/F";
        return animator->OnLoaded(e);
      },
      &bindError);
  if (bound && animator) {
    for (float dt : {0.0f, 1.0f / 60, 0.5f, 7.0f, 1.0f / 60, 1e6f}) animator->Advance(dt);
    for (const auto& trigger : animator->controller()->triggers) {
      animator->SetTrigger(trigger);
      animator->Advance(1.0f / 30);
    }
  }
  return 0;
}
