#pragma once
// The cut of an accepted swipe, from its very frame until the judgement:
// the swipe effect's object carries it, so it plays each time the swipe
// shows that object. It lays the ink cut across the line the hero's check
// runs along, puts the hero in his draw pose, shakes the camera briefly and
// lets it close in on the line while the check waits, flashes the screen
// for two frames and plays the draw sound. The wait before the judgement is
// the stage's own; this only keeps it from being a still picture.
//
// With "ReduceFlash" = 1 there is no flash, and the shake and the push are
// smaller.
#include <cstdint>
#include <string>

#include "platform/math.h"
#include "platform/object.h"

namespace vz {

class Camera;

class SlashImpact : public Component {
  VZ_COMPONENT(SlashImpact)
 public:
  // A full-screen image under the canvas, shown for FlashFrames frames.
  GameObject* Flash = nullptr;
  int FlashFrames = 2;
  // Shake at 1080 lines, in screen pixels, fading out over ShakeTime.
  float ShakePixels = 7;
  float GentleShakePixels = 3;
  float ShakeTime = 0.15f;
  // The camera closes in by this part of its view over PushTime, then
  // opens out again over BackTime (game seconds).
  float PushIn = 0.04f;
  float GentlePushIn = 0.02f;  // with "ReduceFlash" = 1
  float PushTime = 0.4f;
  float BackTime = 0.2f;

  // The offset of the shake at `t` seconds into it, in pixels, for an
  // amplitude of `pixels`: a few sharp turns that die out by `length`.
  static Vec2 ShakeAt(float t, float length, float pixels);
  // The camera's view size, as a share of its resting size, at `t`, for a
  // push of `depth` (PushIn or GentlePushIn).
  float PushAt(float t, float depth) const;

  void OnShow() override;
  void OnHide() override;
  void OnLateUpdate() override;
  bool OnLoaded(std::string& error) override;

  static void Describe(TypeBuilder<SlashImpact>& t);

 private:
  void RestoreCamera();
  void Apply();

  Camera* camera_ = nullptr;
  Vec3 cameraRest_{};
  float sizeRest_ = 0;
  float elapsed_ = 0;
  int frames_ = 0;            // frames drawn since the show, the show's own counted
  std::uint64_t shownAt_ = 0;  // the frame of the show
  bool gentle_ = false;
};

}  // namespace vz
