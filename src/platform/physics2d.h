#pragma once
// 2D trigger contacts and simple bodies.
//
// A BoxCollider2D is an oriented box that follows its object's world
// transform (position, rotation and scale, parents included). Every physics
// step, after simulated bodies have moved, each pair of overlapping enabled
// colliders on active objects that was not overlapping at the previous step
// delivers OnContactBegin to every component of both objects (disabled
// components included), pairs in scene order. A pair that
// stays in contact is not reported again; separating, or hiding the object or
// disabling the collider, ends the contact so that the next overlap begins a
// new one.
//
// A collider belongs to the nearest Rigidbody2D on its object or above it.
// Colliders of a non-simulated body take no part in contacts, and colliders
// of the same body never touch each other. A collider without any body still
// takes part (every collider here is a trigger).
#include <vector>

#include "platform/object.h"

namespace vz {

class BoxCollider2D : public Component {
  VZ_COMPONENT(BoxCollider2D)
 public:
  Vec2 Size{1, 1};
  Vec2 Offset{};

  static void Describe(TypeBuilder<BoxCollider2D>& t) { t.Field("Size", &BoxCollider2D::Size).Field("Offset", &BoxCollider2D::Offset); }

  // The box's corners in world units, counter-clockwise from the local
  // bottom-left (counter-clockwise unless a scale is negative).
  void WorldCorners(Vec2 out[4]) const;

  void OnHide() override { touching_.clear(); }
  bool OnLoaded(std::string& error) override;

 private:
  friend struct PhysicsWorld;
  // Colliders this one overlapped at the last step that saw it.
  std::vector<const BoxCollider2D*> touching_;
  std::vector<const BoxCollider2D*> nextTouching_;
};

class Rigidbody2D : public Component {
  VZ_COMPONENT(Rigidbody2D)
 public:
  bool Simulated = true;
  Vec2 Velocity{};
  float GravityScale = 0;
  float Mass = 1;

  static void Describe(TypeBuilder<Rigidbody2D>& t) {
    t.Field("Simulated", &Rigidbody2D::Simulated)
        .Field("Velocity", &Rigidbody2D::Velocity)
        .Field("GravityScale", &Rigidbody2D::GravityScale)
        .Field("Mass", &Rigidbody2D::Mass);
  }

  // Adds to the force applied over the next physics step.
  void AddForce(Vec2 f) { force_ = force_ + f; }

  bool OnLoaded(std::string& error) override;

 private:
  friend struct PhysicsWorld;
  Vec2 force_{};
};

// Gravity in world units per second squared, scaled by each body's GravityScale.
constexpr Vec2 kGravity2D{0.0f, -9.81f};

// True when the parallelograms `a` and `b` (corners in order, as
// WorldCorners gives them) overlap; touching edges count. For tools.
bool QuadsOverlap(const Vec2 a[4], const Vec2 b[4]);

}  // namespace vz
