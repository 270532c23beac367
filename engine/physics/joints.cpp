/*
 * Turns joint components into constraints of the physics world. Enabling a joint registers it with
 * the physics system; disabling or destroying it unregisters it. MakeKey packs the fields a
 * constraint depends on into one comparable value, and Create passes those fields to the world. A
 * field newly used by Create must also enter the key, or edits to it go unnoticed.
 */
#include "engine/physics/joints.h"

#include "engine/core/component_registry.h"
#include "engine/core/field_traits.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace engine {

RC_REGISTER_COMPONENT(CharacterJoint);
RC_REGISTER_COMPONENT(HingeJoint);

bool Joint::Key::operator==(const Key& o) const {
  for (int i = 0; i < 4; ++i)
    if (limits[i] != o.limits[i]) return false;
  for (int i = 0; i < 3; ++i)
    if (flags[i] != o.flags[i]) return false;
  // The body ids are compared besides the pointer, so a Rigidbody at the same address with a new
  // simulation body still makes the keys differ.
  return connected == o.connected && connectedBody == o.connectedBody && body == o.body &&
         anchor == o.anchor && axis == o.axis && extraAxis == o.extraAxis &&
         motor[0] == o.motor[0] && motor[1] == o.motor[1];
}

Joint::~Joint() {
  if (system_) system_->Unregister(*this);
}

void Joint::OnEnable() {
  PhysicsSystem::Current().Register(*this);
}

void Joint::OnDisable() {
  if (system_) system_->Unregister(*this);
}

void Joint::Describe(Fields& f) {
  f.Field("connectedBody", connectedBody);
  f.Field("anchor", anchor);
  f.Field("axis", axis);
  f.Field("enableCollision", enableCollision);
  f.Field("enableProjection", enableProjection);
}

// Leaves both body ids at their defaults. enableProjection stays out because neither Create reads
// it, so toggling it does not alter the key.
Joint::Key Joint::MakeKey() const {
  Key k;
  k.connected = connectedBody.Get();
  k.anchor = anchor;
  k.axis = axis;
  k.flags[0] = enableCollision;
  return k;
}

void CharacterJoint::Describe(Fields& f) {
  Joint::Describe(f);
  f.Field("swingAxis", swingAxis);
  f.Field("lowTwistLimit", lowTwistLimit);
  f.Field("highTwistLimit", highTwistLimit);
  f.Field("swing1Limit", swing1Limit);
  f.Field("swing2Limit", swing2Limit);
}

Joint::Key CharacterJoint::MakeKey() const {
  Key k = Joint::MakeKey();
  k.extraAxis = swingAxis;
  k.limits[0] = lowTwistLimit;
  k.limits[1] = highTwistLimit;
  k.limits[2] = swing1Limit;
  k.limits[3] = swing2Limit;
  return k;
}

physics::JointId CharacterJoint::Create(physics::BulletWorld& world, physics::BodyId body,
                                        physics::BodyId connected, const Vector3& scaledAnchor) {
  physics::ConeTwistJointDesc d;
  d.body = body;
  d.connectedBody = connected;
  // Uses the scaled anchor passed in, whereas the key holds the raw field.
  d.anchor = scaledAnchor;
  d.axis = axis;
  d.swingAxis = swingAxis;
  d.lowTwistLimit = lowTwistLimit;
  d.highTwistLimit = highTwistLimit;
  d.swing1Limit = swing1Limit;
  d.swing2Limit = swing2Limit;
  d.enableCollision = enableCollision;
  return world.CreateConeTwistJoint(d);
}

void JointLimits::Describe(Fields& f) {
  f.Field("min", min);
  f.Field("max", max);
}

void JointMotor::Describe(Fields& f) {
  f.Field("targetVelocity", targetVelocity);
  f.Field("force", force);
}

void HingeJoint::Describe(Fields& f) {
  Joint::Describe(f);
  f.Field("useLimits", useLimits);
  f.Field("limits", limits);
  f.Field("useMotor", useMotor);
  f.Field("motor", motor);
  // The empty setter discards written values, since the angle is a result of the simulation.
  f.Property<float>(
      "angle", [this] { return Angle(); }, [](float) {});
}

// The base already uses flags[0], so the hinge flags start at 1. Raising limits.max from 30 to 45
// changes limits[1], so the keys differ and the joint is remade, its angle counting from 0 again.
Joint::Key HingeJoint::MakeKey() const {
  Key k = Joint::MakeKey();
  k.flags[1] = useLimits;
  k.flags[2] = useMotor;
  k.limits[0] = limits.min;
  k.limits[1] = limits.max;
  k.motor[0] = motor.targetVelocity;
  k.motor[1] = motor.force;
  return k;
}

physics::JointId HingeJoint::Create(physics::BulletWorld& world, physics::BodyId body,
                                    physics::BodyId connected, const Vector3& scaledAnchor) {
  physics::HingeJointDesc d;
  d.body = body;
  d.connectedBody = connected;
  d.anchor = scaledAnchor;
  d.axis = axis;
  d.useLimits = useLimits;
  d.minAngle = limits.min;
  d.maxAngle = limits.max;
  d.useMotor = useMotor;
  d.motorTargetVelocity = motor.targetVelocity;
  d.motorForce = motor.force;
  d.enableCollision = enableCollision;
  return world.CreateHingeJoint(d);
}

float HingeJoint::Angle() const {
  // An unregistered joint has no world to ask.
  if (!system_) return 0;
  return system_->Simulation().HingeAngle(id_);
}

}  // namespace engine
