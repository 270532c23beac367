#pragma once
// What contact handlers and queries receive. Pointers in these records are valid during the
// handler call or, for query results, until the end of the frame; keep a Ref to hold on longer.
#include <array>

#include "engine/math/math.h"
#include "engine/physics/physics_types.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

using ForceMode = physics::ForceMode;

struct ContactPoint {
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 1, 0};  // unit, from the other collider toward this one
  float separation = 0;     // metres, negative while overlapping
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// One touching pair, seen from one side ("this"): OnCollisionEnter/Stay/Exit.
struct Collision {
  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // the body the other collider belongs to, if any
  GameObject* gameObject = nullptr;  // the other body's object, else the other collider's
  Transform* transform = nullptr;    // gameObject's transform
  // The other's velocity minus this one's (m/s) as the step began: for an Enter, the impact.
  Vector3 relativeVelocity{0, 0, 0};
  int contactCount = 0;
  std::array<ContactPoint, 4> contacts{};

  const ContactPoint& GetContact(int index) const { return contacts[index]; }
};

struct RaycastHit {
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 0, 0};
  float distance = 0;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, if any
  Transform* transform = nullptr;  // the body's transform, else the collider's
};

}  // namespace engine
