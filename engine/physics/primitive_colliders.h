#pragma once
// Box, sphere and capsule colliders. Sizes are in the object's own units, scaled by its lossy
// scale: a sphere takes the largest scale component, a capsule the largest across its axis.
//
// In data files:
//   "BoxCollider": { "center": [0, 1, 0], "size": [2, 2, 4], "isTrigger": false }
//   "SphereCollider": { "radius": 5, "isTrigger": true }
//   "CapsuleCollider": { "radius": 0.3, "height": 1.8, "direction": 1 }
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider final : public Collider {
  RC_COMPONENT(BoxCollider)

 public:
  Vector3 center{0, 0, 0};
  Vector3 size{1, 1, 1};  // full edge lengths

  void Describe(Fields& f) override;

 protected:
  ShapeKey Key() const override;
  physics::ShapeDesc MakeShape(const Vector3& scale) const override;
};

class SphereCollider final : public Collider {
  RC_COMPONENT(SphereCollider)

 public:
  Vector3 center{0, 0, 0};
  float radius = 0.5f;

  void Describe(Fields& f) override;

 protected:
  ShapeKey Key() const override;
  physics::ShapeDesc MakeShape(const Vector3& scale) const override;
};

class CapsuleCollider final : public Collider {
  RC_COMPONENT(CapsuleCollider)

 public:
  Vector3 center{0, 0, 0};
  float radius = 0.5f;
  float height = 2;   // end to end, caps included
  int direction = 1;  // axis: 0 x, 1 y, 2 z

  void Describe(Fields& f) override;

 protected:
  ShapeKey Key() const override;
  physics::ShapeDesc MakeShape(const Vector3& scale) const override;
};

}  // namespace engine
