/*
 * Static front for game code: each call finds the current engine's PhysicsSystem and passes the
 * work to it or to its simulation. Queries go through Ready(), which first builds newly registered
 * components, and then translate the simulation's handles back into components. Settings go
 * straight to the simulation or the system without that flush. Transform writes are not taken by a
 * query; SyncTransforms() does that.
 */
#include "engine/physics/physics.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// Flush() costs a single test when nothing is pending, so it can run before each query.
physics::BulletWorld& Ready(PhysicsSystem& system) {
  system.Flush();
  return system.Simulation();
}

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, int layerMask) {
  PhysicsSystem& system = PhysicsSystem::Current();
  physics::RaycastHit h;
  // The cast keeps the bits: -1 becomes 0xFFFFFFFF, every layer, and the default mask 0xFFFFFFFB,
  // every layer but 2.
  if (!Ready(system).Raycast(origin, direction, maxDistance, h,
                             static_cast<std::uint32_t>(layerMask), system.queriesHitTriggers)) {
    return false;
  }
  Collider* collider = system.ColliderFor(h.collider);
  // `hit` is filled in after this point, so a call that returns false leaves the caller's old
  // values in it.
  if (!collider) return false;
  hit.point = h.point;
  hit.normal = h.normal;
  hit.distance = h.distance;
  hit.collider = collider;
  hit.rigidbody = system.RigidbodyFor(h.body);
  // A hit on a child collider of a body reports the body's Transform; hit.collider still leads to
  // the child.
  hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &collider->transform();
  return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      int layerMask) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask) {
  PhysicsSystem& system = PhysicsSystem::Current();
  std::vector<Collider*> out;
  for (physics::ColliderId id : Ready(system).OverlapSphere(
           center, radius, static_cast<std::uint32_t>(layerMask), system.queriesHitTriggers)) {
    // Handles that no longer lead to a component are left out, so the result holds no null
    // pointers.
    if (Collider* c = system.ColliderFor(id)) out.push_back(c);
  }
  return out;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  // The simulation stores whether two layers collide, the opposite of `ignore`, hence the negation
  // here and in the getter.
  PhysicsSystem::Current().Simulation().SetLayerCollision(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  return !PhysicsSystem::Current().Simulation().LayersCollide(layerA, layerB);
}

Vector3 Physics::Gravity() {
  return PhysicsSystem::Current().Simulation().Gravity();
}

void Physics::SetGravity(const Vector3& gravity) {
  PhysicsSystem::Current().Simulation().SetGravity(gravity);
}

bool Physics::QueriesHitTriggers() {
  return PhysicsSystem::Current().queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
  PhysicsSystem::Current().queriesHitTriggers = hit;
}

void Physics::SyncTransforms() {
  PhysicsSystem::Current().SyncTransforms();
}

}  // namespace engine
