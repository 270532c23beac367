// BulletWorld: forces, the velocity update before each solve, and stepping.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/physics/bullet_shapes.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/bullet_world_impl.h"

namespace engine::physics {
namespace {

bool Finite(const Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool IsZero(const Vector3& v) {
  return v.x == 0 && v.y == 0 && v.z == 0;
}

// The dynamic body a force call may act on, or null (stale handle, other type, bad value).
BodyRecord* ForceTarget(WorldImpl& w, BodyId id, const Vector3& value) {
  BodyRecord* b = w.bodies.Get(id);
  if (!b || b->type != BodyType::Dynamic) return nullptr;
  if (!Finite(value)) {
    Log::Warning("physics: non-finite force ignored");
    return nullptr;
  }
  return b;
}

// The world-space inverse inertia turns a torque into an angular acceleration and an angular
// impulse into a change of angular velocity.
Vector3 InverseInertiaTimes(const BodyRecord& b, const Vector3& v) {
  return ToVec(b.rigid->getInvInertiaTensorWorld() * ToBt(v));
}

// Calls only add to a sum here; BeforeSolve applies it. Each mode needs its own sum because the
// scaling differs: a force is divided by mass and multiplied by dt, an acceleration only
// multiplied by dt, an impulse only divided by mass, a velocity change added as it is.
void AddLinear(BodyRecord& b, const Vector3& f, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force:
      b.pendingForce += f;
      break;
    case ForceMode::Acceleration:
      b.pendingAcceleration += f;
      break;
    case ForceMode::Impulse:
      b.pendingImpulse += f;
      break;
    case ForceMode::VelocityChange:
      b.pendingVelocityChange += f;
      break;
  }
}

void AddAngular(BodyRecord& b, const Vector3& t, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force:
      b.pendingTorque += t;
      break;
    case ForceMode::Acceleration:
      b.pendingAngularAcceleration += t;
      break;
    case ForceMode::Impulse:
      b.pendingAngularImpulse += t;
      break;
    case ForceMode::VelocityChange:
      b.pendingAngularVelocityChange += t;
      break;
  }
}

void ClearPending(BodyRecord& b) {
  b.pendingForce = b.pendingAcceleration = {0, 0, 0};
  b.pendingTorque = b.pendingAngularAcceleration = {0, 0, 0};
  b.pendingImpulse = b.pendingAngularImpulse = {0, 0, 0};
  b.pendingVelocityChange = b.pendingAngularVelocityChange = {0, 0, 0};
}

// Requests that cancel to exactly zero count as nothing pending, so BeforeSolve leaves a sleeping
// body asleep.
bool HasPending(const BodyRecord& b) {
  return !IsZero(b.pendingForce) || !IsZero(b.pendingAcceleration) || !IsZero(b.pendingTorque) ||
         !IsZero(b.pendingAngularAcceleration) || !IsZero(b.pendingImpulse) ||
         !IsZero(b.pendingAngularImpulse) || !IsZero(b.pendingVelocityChange) ||
         !IsZero(b.pendingAngularVelocityChange);
}

}  // namespace

// Turns the summed requests, gravity and drag into new velocities, then empties the sums so that
// each request acts in one step only.
void WorldImpl::BeforeSolve(float dt) {
  bodies.ForEach([&](BodyRecord& b) {
    if (!b.rigid) return;
    btRigidBody& r = *b.rigid;
    // Non-dynamic bodies keep their velocity, which is only recorded for contact events. Dropping
    // their sums keeps a request made while the body was dynamic from acting if it becomes dynamic
    // again.
    if (b.type != BodyType::Dynamic) {
      b.stepVelocity = ToVec(r.getLinearVelocity());
      ClearPending(b);
      return;
    }
    // A sleeping body gets no gravity, or it would gain speed while at rest. With something
    // pending it must be activated first, since Bullet does not move sleeping bodies.
    if (!r.isActive()) {
      if (!HasPending(b)) {
        b.stepVelocity = {0, 0, 0};
        return;
      }
      r.activate(true);
    }
    Vector3 v = ToVec(r.getLinearVelocity());
    Vector3 accel = b.pendingForce / b.mass + b.pendingAcceleration;
    if (b.useGravity) accel += gravity;
    // Dividing by the drag term slows the body without ever reversing it, however large a positive
    // drag is. At speed 10, acceleration -10, dt 0.02 and drag 0.5 this gives 9.8 / 1.01, about
    // 9.70. Impulses and velocity changes come after the division, so drag does not touch them in
    // this step.
    v = (v + accel * dt) / (1 + b.drag * dt) + b.pendingImpulse / b.mass + b.pendingVelocityChange;

    Vector3 w = ToVec(r.getAngularVelocity());
    Vector3 angularAccel = InverseInertiaTimes(b, b.pendingTorque) + b.pendingAngularAcceleration;
    w = (w + angularAccel * dt) / (1 + b.angularDrag * dt) +
        InverseInertiaTimes(b, b.pendingAngularImpulse) + b.pendingAngularVelocityChange;

    r.setLinearVelocity(ToBt(v));
    r.setAngularVelocity(ToBt(w));
    // This is the speed before the solver changes it; CollectContacts takes relative velocities
    // from it, so events report the approach and not the rebound.
    b.stepVelocity = v;
    ClearPending(b);
  });
  // Bullet limits a motor by impulse per step, so the limit follows dt: a force of 50 over 0.02
  // gives 1.
  joints.ForEach([&](JointRecord& j) {
    if (!j.motor) return;
    static_cast<btHingeConstraint*>(j.constraint.get())->setMaxMotorImpulse(j.motorForce * dt);
  });
}

void WorldImpl::LimitDepenetration(const btContactSolverInfo& info) {
  if (limitedDepenetrationBodies <= 0) return;
  // Deep overlaps are pushed apart at about erp2 * depth / dt; capping the depth the solver sees
  // caps that speed.
  float rate = std::max(info.m_erp2, info.m_erp);
  // The negated test also stops on NaN, and a zero rate must not reach the division below.
  if (!(rate > 0)) return;
  int count = dispatcher->getNumManifolds();
  for (int i = 0; i < count; ++i) {
    btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    // The lower limit of the pair's dynamic bodies wins. If it stays infinite, the manifold is
    // left alone.
    float limit = std::numeric_limits<float>::infinity();
    for (const btCollisionObject* o : {m->getBody0(), m->getBody1()}) {
      const BodyRecord* b = BodyOf(o);
      if (b && b->type == BodyType::Dynamic) limit = std::min(limit, b->maxDepenetrationVelocity);
    }
    if (!std::isfinite(limit)) continue;
    // Overlap is a negative distance. With limit 10, time step 0.02 and rate 0.2 the bound is -1:
    // a point at -1.5 is raised to -1 and one at -0.3 stays.
    float deepest = -limit * info.m_timeStep / rate;
    for (int p = 0; p < m->getNumContacts(); ++p) {
      btManifoldPoint& point = m->getContactPoint(p);
      if (point.m_distance1 < deepest) point.m_distance1 = deepest;
    }
  }
}

// Velocities must be updated before Bullet's step so that its collision detection and solver work
// with them.
void EngineDynamicsWorld::internalSingleStepSimulation(btScalar dt) {
  owner_.BeforeSolve(dt);
  btDiscreteDynamicsWorld::internalSingleStepSimulation(dt);
}

// By now this step's manifolds are filled but no impulses are computed, so capped depths still
// take effect.
void EngineDynamicsWorld::solveConstraints(btContactSolverInfo& solverInfo) {
  owner_.LimitDepenetration(solverInfo);
  btDiscreteDynamicsWorld::solveConstraints(solverInfo);
}

// ---------------------------------------------------------------------------------------------
// BulletWorld: forces and stepping

void BulletWorld::AddForce(BodyId id, const Vector3& force, ForceMode mode) {
  BodyRecord* b = ForceTarget(*impl_, id, force);
  if (!b) return;
  AddLinear(*b, force, mode);
  impl_->Wake(*b);
}

void BulletWorld::AddRelativeForce(BodyId id, const Vector3& localForce, ForceMode mode) {
  BodyRecord* b = ForceTarget(*impl_, id, localForce);
  if (!b) return;
  // The rotation at the time of the call is used; turning the body before the next step does not
  // turn the stored force.
  AddLinear(*b, impl_->BodyPose(*b).rotation * localForce, mode);
  impl_->Wake(*b);
}

void BulletWorld::AddForceAtPosition(BodyId id, const Vector3& force, const Vector3& worldPoint,
                                     ForceMode mode) {
  BodyRecord* b = ForceTarget(*impl_, id, force);
  if (!b || !Finite(worldPoint)) return;
  // Mass-free modes act as if on this body's mass, so the point still makes a torque.
  Vector3 f = force;
  ForceMode m = mode;
  // With mass 2, a velocity change of 3 becomes an impulse of 6, which BeforeSolve divides back to
  // 3.
  if (mode == ForceMode::Acceleration) f *= b->mass, m = ForceMode::Force;
  if (mode == ForceMode::VelocityChange) f *= b->mass, m = ForceMode::Impulse;
  // The arm starts at the centre of mass, not the body's origin, so a force through that centre
  // makes no torque.
  Vector3 arm = worldPoint - ToVec(b->rigid->getCenterOfMassPosition());
  AddLinear(*b, f, m);
  AddAngular(*b, glm::cross(arm, f), m);
  impl_->Wake(*b);
}

void BulletWorld::AddTorque(BodyId id, const Vector3& torque, ForceMode mode) {
  BodyRecord* b = ForceTarget(*impl_, id, torque);
  if (!b) return;
  AddAngular(*b, torque, mode);
  impl_->Wake(*b);
}

void BulletWorld::AddRelativeTorque(BodyId id, const Vector3& localTorque, ForceMode mode) {
  BodyRecord* b = ForceTarget(*impl_, id, localTorque);
  if (!b) return;
  AddAngular(*b, impl_->BodyPose(*b).rotation * localTorque, mode);
  impl_->Wake(*b);
}

void BulletWorld::AddExplosionForce(BodyId id, float force, const Vector3& position, float radius,
                                    float upwardsModifier, ForceMode mode) {
  WorldImpl& w = *impl_;
  BodyRecord* b = ForceTarget(w, id, position);
  if (!b || !std::isfinite(force) || !std::isfinite(radius) || !std::isfinite(upwardsModifier)) {
    return;
  }
  Vector3 center = ToVec(b->rigid->getCenterOfMassPosition());
  // A body without solid colliders is pushed at its centre of mass.
  Vector3 nearest = center;
  float best = std::numeric_limits<float>::infinity();
  for (const ColliderRecord* c : b->solids) {
    Vector3 p = ClosestPointOnCollider(*c, w.ColliderWorldTransform(*c), position);
    float d = glm::length(p - position);
    if (d < best) best = d, nearest = p;
  }
  float distance = glm::length(nearest - position);
  if (radius > 0 && distance > radius) return;
  // The push fades linearly: force 100 at distance 1 with radius 4 gives 75. A radius of zero or
  // less means full force at any distance.
  float falloff = radius > 0 ? 1 - distance / radius : 1;
  // Lowering the source tilts only the direction upwards; the falloff above uses the real
  // position.
  Vector3 from = position - Vector3{0, upwardsModifier, 0};
  Vector3 dir = nearest - from;
  // A direction of almost no length cannot be normalized, so the centre of mass is tried next,
  // then straight up.
  if (glm::length(dir) < 1e-6f) dir = center - from;
  if (glm::length(dir) < 1e-6f) dir = {0, 1, 0};
  AddForceAtPosition(id, glm::normalize(dir) * (force * falloff), nearest, mode);
}

void BulletWorld::Step(float dt) {
  WorldImpl& w = *impl_;
  // Events are cleared even if the step is skipped, while previousPairs stays, so the next real
  // step compares with the last real one.
  w.collisionEvents.clear();
  w.triggerEvents.clear();
  if (!(dt > 0) || !std::isfinite(dt)) {
    Log::Warning("physics: step length must be positive; step skipped");
    return;
  }
  // One substep of exactly dt leaves no time over for a later call, and BeforeSolve runs once per
  // Step.
  w.world->stepSimulation(dt, 1, dt);
  w.bodies.ForEach([&](BodyRecord& b) {
    if (b.rigid && b.rigid->isActive()) w.SyncStandaloneColliders(b, false);
  });
  // Bodies have moved, so the next query must refresh the bounds.
  w.aabbsStale = true;
  w.CollectContacts();
}

}  // namespace engine::physics
