#pragma once
// Base of the collider components. A collider belongs to the nearest enabled Rigidbody on its
// object or its parents (its shape then moves with that body); without one it is static. Its
// size follows the object's lossy scale, and its layer is the object's layer.
//
// Contacts are reported after each physics step to the enabled components of the collider's
// object and, when the collider sits on a child, of its Rigidbody's object too.
#include <cstddef>

#include "engine/core/component.h"
#include "engine/physics/physics_types.h"

namespace engine {

class PhysicsSystem;
class Rigidbody;

class Collider : public Component {
 public:
  bool isTrigger = false;  // reports overlaps (OnTrigger...), never pushes

  // The body this collider belongs to, if any.
  Rigidbody* AttachedRigidbody() const;
  // The point of the collider nearest to a world point (the point itself when inside).
  Vector3 ClosestPoint(const Vector3& worldPoint) const;

  void Describe(Fields& f) override;

 protected:
  // What the shape depends on, cheap to compare each step.
  struct ShapeKey {
    int type = 0;
    Vector3 center{0, 0, 0};
    Vector3 size{0, 0, 0};
    float radius = 0;
    float height = 0;
    int direction = 0;
    std::size_t mesh = 0;
    bool operator==(const ShapeKey&) const = default;
  };
  virtual ShapeKey Key() const = 0;
  // The shape in the collider's own frame, scaled by `scale`, centred on Key().center * scale.
  virtual physics::ShapeDesc MakeShape(const Vector3& scale) const = 0;
  void OnEnable() override;
  void OnDisable() override;

 public:
  ~Collider() override;

 private:
  friend class PhysicsSystem;

  physics::ColliderId id_;
  PhysicsSystem* system_ = nullptr;  // set while registered
  bool dirty_ = true;
  int registryIndex_ = -1;
  unsigned long long syncedVersion_ = 0;
  Rigidbody* attachedTo_ = nullptr;  // valid while id_ is valid; cleared by the system
  ShapeKey appliedKey_{};
  Vector3 appliedScale_{1, 1, 1};
  physics::Pose appliedPose_;
  bool appliedTrigger_ = false;
  bool appliedEnabled_ = true;
  int appliedLayer_ = 0;
};

}  // namespace engine
