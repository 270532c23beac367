/*
 * Turns the fields of three simple collider components into physics shapes. Key() captures the
 * raw, unscaled fields that define the geometry, while MakeShape() applies the object's scale and
 * drops signs, so a mirrored object still gets non-negative sizes. The centre goes into the key
 * only and is not part of the shape.
 */
#include "engine/physics/primitive_colliders.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/field_traits.h"

namespace engine {

RC_REGISTER_COMPONENT(BoxCollider);
RC_REGISTER_COMPONENT(SphereCollider);
RC_REGISTER_COMPONENT(CapsuleCollider);

namespace {
Vector3 Abs(const Vector3& v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
float Largest(const Vector3& v) {
  return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}
}  // namespace

void BoxCollider::Describe(Fields& f) {
  Collider::Describe(f);
  f.Field("center", center);
  f.Field("size", size);
}

Collider::ShapeKey BoxCollider::Key() const {
  ShapeKey k;
  // Each collider type uses its own number, so a box and a sphere with equal fields still differ
  // in their keys.
  k.type = 1;
  k.center = center;
  k.size = size;
  return k;
}

physics::ShapeDesc BoxCollider::MakeShape(const Vector3& scale) const {
  // Size {2, 2, 4} at scale {-1, 1, 2} gives half extents {1, 1, 4}.
  return physics::ShapeDesc::Box(Abs(size * scale) * 0.5f);
}

void SphereCollider::Describe(Fields& f) {
  Collider::Describe(f);
  f.Field("center", center);
  f.Field("radius", radius);
}

Collider::ShapeKey SphereCollider::Key() const {
  ShapeKey k;
  k.type = 2;
  k.center = center;
  k.radius = radius;
  return k;
}

physics::ShapeDesc SphereCollider::MakeShape(const Vector3& scale) const {
  return physics::ShapeDesc::Sphere(std::fabs(radius) * Largest(scale));
}

void CapsuleCollider::Describe(Fields& f) {
  Collider::Describe(f);
  f.Field("center", center);
  f.Field("radius", radius);
  f.Field("height", height);
  f.Field("direction", direction);
}

Collider::ShapeKey CapsuleCollider::Key() const {
  ShapeKey k;
  k.type = 3;
  k.center = center;
  k.radius = radius;
  k.height = height;
  k.direction = direction;
  return k;
}

physics::ShapeDesc CapsuleCollider::MakeShape(const Vector3& scale) const {
  // An out-of-range direction falls back to y, which also keeps s[axis] within the vector.
  int axis = direction >= 0 && direction <= 2 ? direction : 1;
  Vector3 s = Abs(scale);
  float across = axis == 0   ? std::max(s.y, s.z)
                 : axis == 1 ? std::max(s.x, s.z)
                             : std::max(s.x, s.y);
  // Radius 0.3 and height 1.8 along y at scale {2, 3, 1} become radius 0.6 and height 5.4.
  return physics::ShapeDesc::Capsule(std::fabs(radius) * across, std::fabs(height) * s[axis], axis);
}

}  // namespace engine
