#pragma once
// Two zooms of an orthographic camera, as the duels (the boss's and the
// two players') play them: the opening rush, from far out in to the view
// the duel is fought in by a fixed step a frame, held there once reached;
// and the slow close-in while a strike builds up, a little a frame down to
// a floor, until a reset puts the duel's view back. The sizes are the
// caller's own described fields, so these only move them and show them on
// the camera; the frames that drive them stay the caller's.
namespace vz {

class Camera;

struct CameraZooms {
  float openFrom = 100;    // the opening's first size
  float openStep = 3;      // closed in a frame of the opening
  float viewSize = 1.9f;   // where the opening stops, and what a reset restores
  float slowStep = 0.01f;  // closed in a frame of the slow zoom
  float slowMin = 1;       // the slow zoom's floor

  // The opening's size after `frames` of its frames (0 or less: openFrom).
  float OpeningSize(int frames) const;
  // One frame of the opening: `size` closes in, never past viewSize.
  void OpeningFrame(Camera& camera, float& size) const;
  // One frame of the slow zoom while `zooming`: `size` closes in, never
  // past slowMin. Nothing moves while not zooming.
  void SlowFrame(Camera& camera, bool zooming, float& size) const;
  // The slow zoom stops and the camera is back at viewSize, where the
  // next slow zoom starts from.
  void Reset(Camera& camera, bool& zooming, float& size) const;
};

}  // namespace vz
