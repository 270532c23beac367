/*
 * Passes calls on the component to its body in the current simulation. Nearly everything first
 * asks Body() for a handle, which may create the body on the spot; when the handle is invalid,
 * actions on the body are dropped and reads give a neutral value or fall back to the Transform.
 * Setters for state that is also a public field update the field, the simulation and applied_
 * together. Moves are only noted in pendingMove_ here. Registration starts in OnEnable and ends in
 * OnDisable or the destructor, with system_ telling whether there is anything to undo.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/component_registry.h"
#include "engine/core/field_traits.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_system.h"

namespace engine {

RC_REGISTER_COMPONENT(Rigidbody);

namespace {
// Looked up on each call instead of being cached, so it follows whichever system is current.
physics::BulletWorld& Sim() {
  return PhysicsSystem::Current().Simulation();
}
}  // namespace

Rigidbody::~Rigidbody() {
  // Covers destruction while still registered; otherwise the system would keep a reference to a
  // dead component.
  if (system_) system_->Unregister(*this);
}

void Rigidbody::OnEnable() {
  PhysicsSystem::Current().Register(*this);
}

void Rigidbody::OnDisable() {
  if (system_) system_->Unregister(*this);
}

// A registered component goes straight to EnsureBody. An unregistered one must be active, enabled
// and not part of a template, else the handle is invalid.
physics::BodyId Rigidbody::Body() const {
  // Code that runs before this component's OnEnable (another component's Awake) still finds
  // its body.
  if (!system_ && (!IsActiveAndEnabled() || gameObject().IsTemplate())) return {};
  // The cast lets const readers such as Velocity() create the body on first use.
  return PhysicsSystem::Current().EnsureBody(const_cast<Rigidbody&>(*this));
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (auto id = Body(); id.IsValid()) Sim().AddForce(id, force, mode);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
  if (auto id = Body(); id.IsValid()) Sim().AddRelativeForce(id, force, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
  if (auto id = Body(); id.IsValid()) Sim().AddForceAtPosition(id, force, position, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (auto id = Body(); id.IsValid()) Sim().AddTorque(id, torque, mode);
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
  if (auto id = Body(); id.IsValid()) Sim().AddRelativeTorque(id, torque, mode);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius,
                                  float upwardsModifier, ForceMode mode) {
  if (auto id = Body(); id.IsValid()) {
    Sim().AddExplosionForce(id, force, position, radius, upwardsModifier, mode);
  }
}

Vector3 Rigidbody::Velocity() const {
  auto id = Body();
  // Zero can mean either a body at rest or no body at all.
  return id.IsValid() ? Sim().Velocity(id) : Vector3{0, 0, 0};
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
  if (auto id = Body(); id.IsValid()) Sim().SetVelocity(id, velocity);
}

Vector3 Rigidbody::AngularVelocity() const {
  auto id = Body();
  return id.IsValid() ? Sim().AngularVelocity(id) : Vector3{0, 0, 0};
}

void Rigidbody::SetAngularVelocity(const Vector3& radiansPerSecond) {
  if (auto id = Body(); id.IsValid()) Sim().SetAngularVelocity(id, radiansPerSecond);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
  auto id = Body();
  return id.IsValid() ? Sim().PointVelocity(id, worldPoint) : Vector3{0, 0, 0};
}

void Rigidbody::SetKinematic(bool kinematic) {
  // The field is set even without a body, so the choice is kept while the component is off.
  isKinematic = kinematic;
  if (auto id = Body(); id.IsValid()) {
    Sim().SetType(id, kinematic ? physics::BodyType::Kinematic : physics::BodyType::Dynamic);
    // applied_ follows the simulation, so field, body and record agree after the call.
    applied_.isKinematic = kinematic;
  }
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
  centerOfMass = local;
  // An explicit centre has to end automatic mode, in which the centre follows the colliders.
  automaticCenterOfMass = false;
  if (auto id = Body(); id.IsValid()) {
    Sim().SetCenterOfMass(id, local);
    applied_.centerOfMass = local;
    applied_.automaticCenterOfMass = false;
  }
}

void Rigidbody::ResetCenterOfMass() {
  automaticCenterOfMass = true;
  if (auto id = Body(); id.IsValid()) {
    Sim().ResetCenterOfMass(id);
    // Read back only after the reset, so the field and applied_ both hold the newly computed
    // centre. Without a body only the flag changes and centerOfMass keeps its last value.
    centerOfMass = applied_.centerOfMass = Sim().CenterOfMass(id);
    applied_.automaticCenterOfMass = true;
  }
}

Vector3 Rigidbody::WorldCenterOfMass() const {
  auto id = Body();
  return id.IsValid() ? Sim().WorldCenterOfMass(id) : transform().TransformPoint(centerOfMass);
}

Vector3 Rigidbody::InertiaTensor() const {
  auto id = Body();
  return id.IsValid() ? Sim().InertiaTensor(id) : Vector3{0, 0, 0};
}

Vector3 Rigidbody::Position() const {
  auto id = Body();
  return id.IsValid() ? Sim().GetPose(id).position : transform().Position();
}

Quaternion Rigidbody::Rotation() const {
  auto id = Body();
  return id.IsValid() ? Sim().GetPose(id).rotation : transform().Rotation();
}

void Rigidbody::MovePosition(const Vector3& position) {
  auto id = Body();
  if (!id.IsValid()) return;
  // Starting from a move that is already pending lets the two calls combine: MovePosition({1, 0,
  // 0}) followed by MoveRotation(q) leaves one target at {1, 0, 0} with rotation q, in either
  // order. A second MovePosition replaces only the position. Position() still reports the
  // simulation's pose meanwhile.
  physics::Pose target = pendingMove_ ? *pendingMove_ : Sim().GetPose(id);
  target.position = position;
  pendingMove_ = target;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  auto id = Body();
  if (!id.IsValid()) return;
  // With nothing pending, the body's current position is kept and only the rotation changes.
  physics::Pose target = pendingMove_ ? *pendingMove_ : Sim().GetPose(id);
  target.rotation = rotation;
  pendingMove_ = target;
}

void Rigidbody::Sleep() {
  if (auto id = Body(); id.IsValid()) Sim().Sleep(id);
}

void Rigidbody::WakeUp() {
  if (auto id = Body(); id.IsValid()) Sim().WakeUp(id);
}

bool Rigidbody::IsSleeping() const {
  auto id = Body();
  // Without a body this reads as awake.
  return id.IsValid() && Sim().IsSleeping(id);
}

void Rigidbody::Describe(Fields& f) {
  f.Field("mass", mass);
  f.Field("drag", drag);
  f.Field("angularDrag", angularDrag);
  f.Field("useGravity", useGravity);
  f.Field("isKinematic", isKinematic);
  f.Field("centerOfMass", centerOfMass);
  f.Field("automaticCenterOfMass", automaticCenterOfMass);
  f.Field("maxDepenetrationVelocity", maxDepenetrationVelocity);
  f.Field("detectCollisions", detectCollisions);
  f.Field("interpolation", interpolation);
  // The velocities have no field of their own, so they are exposed through the getter and setter;
  // without a body they read zero and writes are lost.
  f.Property<Vector3>(
      "velocity", [this] { return Velocity(); }, [this](const Vector3& v) { SetVelocity(v); });
  f.Property<Vector3>(
      "angularVelocity", [this] { return AngularVelocity(); },
      [this](const Vector3& v) { SetAngularVelocity(v); });
  f.Method("Sleep", &Rigidbody::Sleep);
  f.Method("WakeUp", &Rigidbody::WakeUp);
}

}  // namespace engine
