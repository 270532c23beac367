#pragma once
// A rigid-body world over Bullet with game-engine semantics, knowing nothing of game objects.
//
// Stepping: Step(dt) runs exactly one simulation step of dt seconds. Within a step, in order:
// pending forces and impulses are folded into the velocities of dynamic bodies together with
// gravity, then drag scales them, then contacts and joints are solved and poses integrated:
//   v' = (v + (F / m + g) * dt) / (1 + drag * dt) + dv_impulses
//   w' = (w + I^-1 * T * dt) / (1 + angularDrag * dt) + dw_impulses
// so a constant force F against drag d settles at the speed F / (m * d). Forces are cleared after
// every step; re-apply them every step.
//
// Poses written between steps (SetPose) are taken at once: queries see them and the next step
// starts from them. A body's pose is its origin, not its centre of mass.
//
// Contacts: after every step the touching collider pairs are compared with the last step's and
// reported as Enter / Stay / Exit, solid pairs and trigger pairs apart, exits first, then enters,
// then stays, each group sorted by collider creation order. Removing or disabling a collider
// drops its pairs without an Exit.
//
// Which pairs meet: two colliders of the same body never; solid pairs need at least one dynamic
// body; a pair with a trigger needs at least one collider on a dynamic or kinematic body; and the
// layer matrix must let their layers collide.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/physics_types.h"

namespace engine::physics {

struct WorldImpl;

class BulletWorld {
 public:
  explicit BulletWorld(const Vector3& gravity = {0, -9.81f, 0});
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  Vector3 Gravity() const;
  void SetGravity(const Vector3& gravity);

  // --- Bodies ---
  BodyId CreateBody(const BodyDesc& desc);
  // Removes the body, its colliders and every joint attached to it.
  void DestroyBody(BodyId body);
  bool IsValid(BodyId body) const;
  BodyType Type(BodyId body) const;
  // Dynamic <-> Kinematic. A static body keeps its type.
  void SetType(BodyId body, BodyType type);
  std::uint64_t UserData(BodyId body) const;
  std::size_t BodyCount() const;

  Pose GetPose(BodyId body) const;
  // Teleports the body (velocities are kept) and its colliders.
  void SetPose(BodyId body, const Pose& pose);
  // Kinematic: moves to the pose during the next step, pushing dynamic bodies on its way.
  // Other types: the same as SetPose.
  void MovePose(BodyId body, const Pose& pose);

  Vector3 Velocity(BodyId body) const;
  void SetVelocity(BodyId body, const Vector3& velocity);
  Vector3 AngularVelocity(BodyId body) const;  // rad/s, world axes
  void SetAngularVelocity(BodyId body, const Vector3& radiansPerSecond);
  // Velocity of the body's material at a world point.
  Vector3 PointVelocity(BodyId body, const Vector3& worldPoint) const;

  float Mass(BodyId body) const;
  void SetMass(BodyId body, float mass);
  float Drag(BodyId body) const;
  void SetDrag(BodyId body, float drag);
  float AngularDrag(BodyId body) const;
  void SetAngularDrag(BodyId body, float drag);
  bool UseGravity(BodyId body) const;
  void SetUseGravity(BodyId body, bool useGravity);
  float MaxDepenetrationVelocity(BodyId body) const;
  void SetMaxDepenetrationVelocity(BodyId body, float metresPerSecond);

  // The centre of mass in the body's frame. Until set, it is the volume-weighted centre of the
  // body's solid colliders (the origin when there are none).
  Vector3 CenterOfMass(BodyId body) const;
  void SetCenterOfMass(BodyId body, const Vector3& local);
  void ResetCenterOfMass(BodyId body);
  Vector3 WorldCenterOfMass(BodyId body) const;
  // Principal moments of inertia (kg m^2) about the centre of mass, body axes.
  Vector3 InertiaTensor(BodyId body) const;

  // Forces act on dynamic bodies only and wake them; see ForceMode for the units.
  void AddForce(BodyId body, const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(BodyId body, const Vector3& localForce, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(BodyId body, const Vector3& force, const Vector3& worldPoint,
                          ForceMode mode = ForceMode::Force);
  void AddTorque(BodyId body, const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(BodyId body, const Vector3& localTorque,
                         ForceMode mode = ForceMode::Force);
  // A push away from `position`, applied at the point of the body's colliders nearest to it.
  // Its size falls off linearly from `force` at the centre to 0 at `radius` (radius 0: no falloff);
  // bodies farther than the radius get nothing. `upwardsModifier` lowers the apparent centre by
  // that many metres when the direction is taken, so bodies are thrown upward as well.
  void AddExplosionForce(BodyId body, float force, const Vector3& position, float radius,
                         float upwardsModifier = 0, ForceMode mode = ForceMode::Force);

  // Sleeping: a dynamic body at rest for a while stops being simulated until something touches
  // it, a force, impulse, velocity or pose write reaches it, or WakeUp is called.
  void Sleep(BodyId body);
  void WakeUp(BodyId body);
  bool IsSleeping(BodyId body) const;

  // --- Colliders ---
  // With an invalid body the collider is static and its pose is in the world. Bad shape data
  // logs one line and returns an invalid id.
  ColliderId AddCollider(BodyId body, const ColliderDesc& desc);
  void RemoveCollider(ColliderId collider);
  bool IsValid(ColliderId collider) const;
  BodyId ColliderBody(ColliderId collider) const;
  std::uint64_t UserData(ColliderId collider) const;
  bool IsTrigger(ColliderId collider) const;
  int Layer(ColliderId collider) const;
  // A disabled collider takes no part in contacts or queries.
  bool IsEnabled(ColliderId collider) const;
  void SetEnabled(ColliderId collider, bool enabled);
  void SetTrigger(ColliderId collider, bool isTrigger);
  void SetLayer(ColliderId collider, int layer);
  // Local pose for a collider on a body, world pose for one without.
  void SetColliderPose(ColliderId collider, const Pose& pose);
  bool SetShape(ColliderId collider, const ShapeDesc& shape);
  // World pose as last updated.
  Pose ColliderWorldPose(ColliderId collider) const;
  // The point of the collider nearest to a world point; the point itself when inside.
  Vector3 ClosestPoint(ColliderId collider, const Vector3& worldPoint) const;

  // --- Layers ---
  void SetLayerCollision(int layerA, int layerB, bool collide);
  bool LayersCollide(int layerA, int layerB) const;

  // --- Stepping and contacts ---
  void Step(float dt);
  const std::vector<ContactEvent>& CollisionEvents() const;
  const std::vector<ContactEvent>& TriggerEvents() const;

  // --- Queries --- (layerMask: bit n set = layer n is seen)
  // The nearest hit along the ray within maxDistance. A ray that starts inside a collider does
  // not hit that collider.
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
               std::uint32_t layerMask = kAllLayers, bool hitTriggers = true) const;
  // Every collider touching or inside the sphere, in creation order.
  std::vector<ColliderId> OverlapSphere(const Vector3& center, float radius,
                                        std::uint32_t layerMask = kAllLayers,
                                        bool hitTriggers = true) const;

  // --- Joints --- The joint holds the bodies as they are posed at creation.
  JointId CreateConeTwistJoint(const ConeTwistJointDesc& desc);
  JointId CreateHingeJoint(const HingeJointDesc& desc);
  void DestroyJoint(JointId joint);
  bool IsValid(JointId joint) const;
  // Current hinge angle in degrees (0 at creation); 0 for other joints.
  float HingeAngle(JointId joint) const;

 private:
  std::unique_ptr<WorldImpl> impl_;
};

}  // namespace engine::physics
