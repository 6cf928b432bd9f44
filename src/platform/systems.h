#pragma once
// The engine's built-in systems, run by the frame loop at fixed points.
namespace vz {
class Scene;
// After the components' physics step: moves simulated bodies and delivers
// trigger contacts that began (physics2d.cpp).
void PhysicsStep(Scene& scene, float stepTime);
// After the updates and sequences: advances every enabled animator and fires
// its clip events (animator.cpp).
void AnimateStep(Scene& scene, float deltaTime);
// Registers the engine's own component types (ui.cpp).
void RegisterPlatformTypes();
}  // namespace vz
