#pragma once
// Internal to engine/physics: building Bullet shapes from shape descriptions, and the shape
// geometry the world needs itself (mass distribution, nearest points, containment).
#include "engine/physics/bullet_world_impl.h"

namespace engine::physics {

// Builds collider.shape (and its mesh data) from collider.shapeDesc and fills the mass fields.
// A mesh on a moving body becomes its convex hull. Logs one line and returns false for shape
// data that cannot be used (non-finite sizes, empty or broken meshes).
bool BuildShape(ColliderRecord& collider, bool onMovingBody);

// The point of the collider (posed at `world`) nearest to p; p itself when p is inside.
Vector3 ClosestPointOnCollider(const ColliderRecord& collider, const btTransform& world,
                               const Vector3& p);

// True when p lies inside a box, sphere or capsule collider. Meshes and hulls contain nothing.
bool ContainsPoint(const ColliderRecord& collider, const btTransform& world, const Vector3& p);

// Where the segment from..to enters a box collider posed at `world`, exactly: the fraction of
// the segment (0..1) and the world normal of the face it crosses. False for a miss, for a
// segment that starts inside the box, and for any other shape. Bullet's iterative ray test
// loses metres of accuracy (or the hit) on boxes kilometres long, such as the land slabs.
bool RayEntersBox(const ColliderRecord& collider, const btTransform& world, const Vector3& from,
                  const Vector3& to, float& fraction, Vector3& normal);

}  // namespace engine::physics
