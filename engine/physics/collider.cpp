/*
 * Keeps a collider component registered with the physics system from enable to disable or
 * destruction, and answers queries through the system, flushing it first and testing the
 * collider's id only afterwards.
 */
#include "engine/physics/collider.h"

#include "engine/core/field_traits.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Collider::~Collider() {
  if (system_) system_->Unregister(*this);
}

void Collider::OnEnable() {
  PhysicsSystem::Current().Register(*this);
}

void Collider::OnDisable() {
  if (system_) system_->Unregister(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
  if (!system_) return nullptr;
  system_->Flush();
  // Without a valid id attachedTo_ means nothing, so null is returned instead.
  return id_.IsValid() ? attachedTo_ : nullptr;
}

Vector3 Collider::ClosestPoint(const Vector3& worldPoint) const {
  if (!system_) return worldPoint;
  system_->Flush();
  if (!id_.IsValid()) return worldPoint;
  return system_->Simulation().ClosestPoint(id_, worldPoint);
}

void Collider::Describe(Fields& f) {
  f.Field("isTrigger", isTrigger);
}

}  // namespace engine
