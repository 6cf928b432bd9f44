#include "stage/slash_impact.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/object_ops.h"
#include "platform/prefs_store.h"
#include "platform/render.h"
#include "stage/hero2.h"
#include "profile/save_keys.h"

namespace vz {

namespace {
// The shake's turns, as parts of its amplitude: sharp at first, then
// settling, never twice the same way so it reads as a hit, not a wobble.
constexpr std::array<Vec2, 6> kTurns{{{1, 0.35f}, {-0.8f, -0.5f}, {0.55f, 0.6f}, {-0.45f, -0.2f}, {0.25f, -0.3f}, {0, 0}}};
// One reference pixel of a 1080-line view, in world units per unit of
// orthographic size.
constexpr float kPixel = 2.0f / 1080.0f;

float Ease(float u) { return u * u * (3 - 2 * u); }
}  // namespace

Vec2 SlashImpact::ShakeAt(float t, float length, float pixels) {
  if (t < 0 || length <= 0 || t >= length) return {};
  const float u = t / length * (kTurns.size() - 1);
  const auto i = static_cast<std::size_t>(u);
  const float f = u - static_cast<float>(i);
  const Vec2 a = kTurns[i];
  const Vec2 b = kTurns[std::min(i + 1, kTurns.size() - 1)];
  return (a + (b - a) * f) * pixels;
}

float SlashImpact::PushAt(float t, float depth) const {
  if (t <= 0 || depth <= 0) return 1;
  if (t < PushTime) return 1 - depth * Ease(t / PushTime);
  if (t < PushTime + BackTime) return 1 - depth * (1 - Ease((t - PushTime) / BackTime));
  return 1;
}

void SlashImpact::OnShow() {
  elapsed_ = 0;
  frames_ = 0;
  const Engine& e = engine();
  gentle_ = ReadKey(e.prefs, keys::ReduceFlash) == 1;

  Hero2* hero = scene().Single<Hero2>();
  // The cut lies along the check's line, whatever area the hero stands in.
  if (hero->MorunCheck) {
    const Vec3 line = hero->MorunCheck->WorldPosition();
    const Vec3 at = gameObject->WorldPosition();
    gameObject->SetWorldPosition({line.x, line.y, at.z});
  }
  if (hero) FireTrigger(hero->HeroSprite, "Draw");

  Show(Flash, !gentle_ && FlashFrames > 0);
  if (auto* sound = gameObject->GetComponent<AudioSource>()) sound->Play();

  camera_ = MainCamera(scene());
  if (camera_) {
    cameraRest_ = camera_->gameObject->localPosition;
    sizeRest_ = camera_->OrthographicSize;
  }
  // The swipe's own frame already shakes, whether or not this component
  // gets its late update in the frame it was first shown.
  shownAt_ = engine().time.frameCount;
  frames_ = 1;
  Apply();
}

void SlashImpact::OnLateUpdate() {
  if (engine().time.frameCount == shownAt_) return;
  ++frames_;
  elapsed_ += engine().time.deltaTime;
  if (frames_ > FlashFrames) Show(Flash, false);
  Apply();
}

void SlashImpact::Apply() {
  if (!camera_) return;
  const float pixels = gentle_ ? GentleShakePixels : ShakePixels;
  const Vec2 shake = ShakeAt(elapsed_, ShakeTime, pixels) * (kPixel * sizeRest_);
  camera_->gameObject->localPosition = {cameraRest_.x + shake.x, cameraRest_.y + shake.y, cameraRest_.z};
  camera_->OrthographicSize = sizeRest_ * PushAt(elapsed_, gentle_ ? GentlePushIn : PushIn);
}

void SlashImpact::OnHide() {
  Show(Flash, false);
  RestoreCamera();
}

void SlashImpact::RestoreCamera() {
  if (!camera_) return;
  camera_->gameObject->localPosition = cameraRest_;
  camera_->OrthographicSize = sizeRest_;
  camera_ = nullptr;
}

bool SlashImpact::OnLoaded(std::string& error) {
  if (FlashFrames < 0) {
    error = "FlashFrames: " + std::to_string(FlashFrames) + " is below 0";
    return false;
  }
  if (ShakeTime < 0 || PushTime <= 0 || BackTime <= 0) {
    error = "ShakeTime, PushTime, BackTime: must be positive";
    return false;
  }
  for (float depth : {PushIn, GentlePushIn})
    if (depth < 0 || depth >= 0.5f) {
      error = "PushIn, GentlePushIn: " + std::to_string(depth) + " is outside 0 to 0.5";
      return false;
    }
  return true;
}

void SlashImpact::Describe(TypeBuilder<SlashImpact>& t) {
  t.NeedsSingle<Hero2>();
  t.Field("Flash", &SlashImpact::Flash)
      .Field("FlashFrames", &SlashImpact::FlashFrames)
      .Field("ShakePixels", &SlashImpact::ShakePixels)
      .Field("GentleShakePixels", &SlashImpact::GentleShakePixels)
      .Field("ShakeTime", &SlashImpact::ShakeTime)
      .Field("PushIn", &SlashImpact::PushIn)
      .Field("GentlePushIn", &SlashImpact::GentlePushIn)
      .Field("PushTime", &SlashImpact::PushTime)
      .Field("BackTime", &SlashImpact::BackTime);
}

VZ_REGISTER(SlashImpact)

}  // namespace vz
