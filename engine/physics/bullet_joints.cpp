// BulletWorld: character (cone-twist) and hinge joints.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/bullet_world_impl.h"

namespace engine::physics {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// The fallback covers vectors that are too short, infinite or NaN.
Vector3 Unit(const Vector3& v, const Vector3& fallback) {
  float len = glm::length(v);
  return len > 1e-6f && std::isfinite(len) ? v / len : fallback;
}

// A basis whose column `primary` is `axis` and whose next column is as close to `hint` as
// possible.
btMatrix3x3 Basis(const Vector3& axis, const Vector3& hint, int primary) {
  Vector3 a = Unit(axis, {1, 0, 0});
  // Removing the part along the axis leaves the hint's perpendicular part, which becomes the
  // second column.
  Vector3 h = hint - a * glm::dot(hint, a);
  // A hint parallel to the axis leaves nothing, so a world axis well away from parallel replaces
  // it: for axis x that is y.
  if (glm::length(h) < 1e-4f) {
    Vector3 other = std::fabs(a.x) < 0.9f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
    h = other - a * glm::dot(other, a);
  }
  h = glm::normalize(h);
  // Placing axis, hint and their cross product in cyclic order keeps the basis right-handed for
  // any primary. With primary 2 the hint is column 0 and the cross product column 1.
  Vector3 third = glm::cross(a, h);
  Vector3 cols[3];
  cols[primary] = a;
  cols[(primary + 1) % 3] = h;
  cols[(primary + 2) % 3] = third;
  return btMatrix3x3(cols[0].x, cols[1].x, cols[2].x, cols[0].y, cols[1].y, cols[2].y, cols[0].z,
                     cols[1].z, cols[2].z);
}

// A limit's sign is ignored, and spans stop at 180 degrees.
float Span(float degrees) {
  return std::clamp(std::fabs(degrees), 0.0f, 180.0f) * kDegToRad;
}

}  // namespace

// Records hold frames relative to the body's origin, but Bullet measures from the centre of mass,
// hence the shift. It has to be applied again if the centre of mass changes. A frame in the world
// is not shifted.
void WorldImpl::UpdateJointFrames(JointRecord& j) {
  if (!j.constraint) return;
  btTransform a = Translation(-j.body->centerOfMass) * j.frameInBody;
  btTransform b = j.connected ? Translation(-j.connected->centerOfMass) * j.frameInConnected
                              : j.frameInConnected;
  // The flag picks the cast, so it must match the constraint's real type and be set before this
  // runs.
  if (j.hinge) {
    static_cast<btHingeConstraint*>(j.constraint.get())->setFrames(a, b);
  } else {
    static_cast<btConeTwistConstraint*>(j.constraint.get())->setFrames(a, b);
  }
}

// The constraint leaves the world and both bodies drop their pointers before the record goes; j
// must not be used afterwards.
void WorldImpl::DestroyJointRecord(JointRecord& j) {
  if (j.constraint) world->removeConstraint(j.constraint.get());
  for (BodyRecord* b : {j.body, j.connected}) {
    if (!b) continue;
    b->joints.erase(std::remove(b->joints.begin(), b->joints.end(), &j), b->joints.end());
  }
  joints.Destroy(j.id);
}

namespace {

struct JointBodies {
  BodyRecord* body = nullptr;
  BodyRecord* connected = nullptr;  // null: the world
};

// An unset connected id means the world, but a set id that no longer finds a body fails.
bool FindJointBodies(WorldImpl& w, BodyId bodyId, BodyId connectedId, JointBodies& out) {
  out.body = w.bodies.Get(bodyId);
  if (!out.body) return false;
  if (!out.body->rigid) {
    Log::Warning("physics: a joint needs a moving body; joint not made");
    return false;
  }
  if (connectedId.IsValid()) {
    out.connected = w.bodies.Get(connectedId);
    if (!out.connected) return false;
    if (out.connected == out.body) {
      Log::Warning("physics: a joint cannot connect a body to itself; joint not made");
      return false;
    }
    // A static body holds like the world does.
    if (!out.connected->rigid) out.connected = nullptr;
  }
  return true;
}

JointRecord& NewJoint(WorldImpl& w, const JointBodies& bodies, const btTransform& frameInBody,
                      JointId& id) {
  JointRecord& j = w.joints.Create(id);
  j.id = id;
  j.body = bodies.body;
  j.connected = bodies.connected;
  j.frameInBody = frameInBody;
  // The second frame is derived from the current poses, so both frames meet in the world and the
  // joint starts without strain. Unrotated, with the body at x = 2, anchor x = 1 and the connected
  // body at x = 5, the joint lies at x = 3, which is -2 in the connected frame.
  btTransform jointInWorld = ToBt(w.BodyPose(*j.body)) * frameInBody;
  j.frameInConnected =
      j.connected ? ToBt(w.BodyPose(*j.connected)).inverse() * jointInWorld : jointInWorld;
  return j;
}

void Attach(WorldImpl& w, JointRecord& j, bool enableCollision) {
  // Bullet's flag disables collision between the linked bodies, so it is the opposite of
  // enableCollision.
  w.world->addConstraint(j.constraint.get(), !enableCollision);
  j.body->joints.push_back(&j);
  if (j.connected) j.connected->joints.push_back(&j);
  w.Wake(*j.body);
  if (j.connected) w.Wake(*j.connected);
}

}  // namespace

JointId BulletWorld::CreateConeTwistJoint(const ConeTwistJointDesc& desc) {
  WorldImpl& w = *impl_;
  JointBodies bodies;
  if (!FindJointBodies(w, desc.body, desc.connectedBody, bodies)) return {};
  // Bullet twists about the frame's x axis, so the joint axis goes in column 0 and the swing axis
  // in column 1.
  btTransform frame(Basis(desc.axis, desc.swingAxis, 0), ToBt(desc.anchor));
  JointId id;
  JointRecord& j = NewJoint(w, bodies, frame, id);
  // Bullet's twist range is symmetric; turning the connected frame about the twist axis by the
  // middle of the engine's range centres it.
  float middle = 0.5f * (desc.lowTwistLimit + desc.highTwistLimit) * kDegToRad;
  j.frameInConnected = j.frameInConnected * btTransform(btQuaternion(btVector3(1, 0, 0), middle));
  btRigidBody& a = *j.body->rigid;
  // Bullet's shared fixed body stands for the world, which lets frameInConnected hold world
  // coordinates.
  btRigidBody& b = j.connected ? *j.connected->rigid : btTypedConstraint::getFixedBody();
  // The identity frames are placeholders until UpdateJointFrames sets the real ones below.
  auto cone = std::make_unique<btConeTwistConstraint>(a, b, btTransform::getIdentity(),
                                                      btTransform::getIdentity());
  // The limit is half the range: -20 to 70 degrees gives a middle of 25 and a twist of 45 either
  // way.
  float twist = 0.5f * std::fabs(desc.highTwistLimit - desc.lowTwistLimit) * kDegToRad;
  // Bullet swings about z with span 1 and about y with span 2.
  cone->setLimit(Span(desc.swing2Limit), Span(desc.swing1Limit), std::min(twist, 3.14159f));
  j.constraint = std::move(cone);
  w.UpdateJointFrames(j);
  Attach(w, j, desc.enableCollision);
  return id;
}

JointId BulletWorld::CreateHingeJoint(const HingeJointDesc& desc) {
  WorldImpl& w = *impl_;
  JointBodies bodies;
  if (!FindJointBodies(w, desc.body, desc.connectedBody, bodies)) return {};
  // Bullet hinges turn about the frame's z axis, so the axis goes in column 2. The hint only
  // settles the other two columns; the angle is zero at the pose of creation whichever way they
  // point.
  btTransform frame(Basis(desc.axis, {1, 0, 0}, 2), ToBt(desc.anchor));
  JointId id;
  JointRecord& j = NewJoint(w, bodies, frame, id);
  j.hinge = true;
  btRigidBody& a = *j.body->rigid;
  btRigidBody& b = j.connected ? *j.connected->rigid : btTypedConstraint::getFixedBody();
  auto hinge = std::make_unique<btHingeConstraint>(a, b, btTransform::getIdentity(),
                                                   btTransform::getIdentity(), true);
  // Bullet measures the connected frame against the body's; the engine's angle is the body's
  // turn about the axis, the other way round.
  j.hingeSign = -1;
  if (desc.useLimits) {
    // The limits may come in either order.
    float low = std::clamp(std::min(desc.minAngle, desc.maxAngle), -180.0f, 180.0f) * kDegToRad;
    float high = std::clamp(std::max(desc.minAngle, desc.maxAngle), -180.0f, 180.0f) * kDegToRad;
    // Reversing the sign also swaps the ends: -30 to 90 degrees becomes -90 to 30 for Bullet.
    hinge->setLimit(-high, -low);
  }
  if (desc.useMotor) {
    j.motor = true;
    j.motorForce = std::max(0.0f, desc.motorForce);
    // The impulse limit given here lasts only until BeforeSolve replaces it with motorForce times
    // the real step length.
    hinge->enableAngularMotor(true, j.hingeSign * desc.motorTargetVelocity * kDegToRad,
                              j.motorForce * 0.02f);
  }
  j.constraint = std::move(hinge);
  // This needs both the constraint and the hinge flag in place.
  w.UpdateJointFrames(j);
  Attach(w, j, desc.enableCollision);
  return id;
}

void BulletWorld::DestroyJoint(JointId id) {
  JointRecord* j = impl_->joints.Get(id);
  if (j) impl_->DestroyJointRecord(*j);
}

bool BulletWorld::IsValid(JointId id) const {
  return impl_->joints.Get(id) != nullptr;
}

float BulletWorld::HingeAngle(JointId id) const {
  JointRecord* j = impl_->joints.Get(id);
  if (!j || !j->hinge) return 0;
  auto* hinge = static_cast<btHingeConstraint*>(j->constraint.get());
  // The sign and unit are turned back, so the result is in degrees and in the same sense as
  // minAngle and maxAngle.
  return j->hingeSign * hinge->getHingeAngle() / kDegToRad;
}

}  // namespace engine::physics
