#pragma once
// A rigid body on a GameObject: its object moves with the simulation, and the colliders on it
// and its children (down to the next Rigidbody) make up its shape.
//
// Before each physics step the body takes any pose written to its Transform since the last step
// (and any change to the fields below); after the step a dynamic body writes its pose back.
// Forces added between steps act on the next step; see ForceMode for their units. Drag scales
// the velocity by 1 / (1 + drag * dt) each step, after forces and gravity.
//
// Disabling the component, deactivating or destroying its object removes the body.
//
// In data files:
//   "Rigidbody": { "mass": 1200, "drag": 0.5, "angularDrag": 2, "useGravity": true,
//                  "isKinematic": false }
#include <optional>

#include "engine/core/component.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_types.h"

namespace engine {

class PhysicsSystem;

class Rigidbody final : public Component {
  RC_COMPONENT(Rigidbody)

 public:
  float mass = 1;             // kg, > 0
  float drag = 0;             // 1/s
  float angularDrag = 0.05f;  // 1/s
  bool useGravity = true;
  bool isKinematic = false;  // moved only by its Transform and MovePosition/MoveRotation
  // Body-frame offset (metres, unscaled) of the centre of mass from the object's origin. While
  // automaticCenterOfMass is set it follows the colliders and reads back their centre.
  Vector3 centerOfMass{0, 0, 0};
  bool automaticCenterOfMass = true;
  // Fastest speed (m/s) at which contacts push the body out of an overlap.
  float maxDepenetrationVelocity = 1e32f;
  bool detectCollisions = true;  // false: the body's colliders take no part in contacts
  int interpolation = 0;         // kept for data files; the simulation does not interpolate

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& position,
                          ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddExplosionForce(float force, const Vector3& position, float radius,
                         float upwardsModifier = 0, ForceMode mode = ForceMode::Force);

  Vector3 Velocity() const;
  void SetVelocity(const Vector3& velocity);
  Vector3 AngularVelocity() const;  // rad/s, world axes
  void SetAngularVelocity(const Vector3& radiansPerSecond);
  Vector3 GetPointVelocity(const Vector3& worldPoint) const;

  bool IsKinematic() const { return isKinematic; }
  void SetKinematic(bool kinematic);
  void SetCenterOfMass(const Vector3& local);
  void ResetCenterOfMass();
  Vector3 WorldCenterOfMass() const;
  Vector3 InertiaTensor() const;

  // The body's pose in the simulation (a Transform write shows here after the next step).
  Vector3 Position() const;
  Quaternion Rotation() const;
  // Kinematic: moves there during the next step, pushing what is in the way. Dynamic: teleports.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  void Describe(Fields& f) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 public:
  ~Rigidbody() override;

 private:
  friend class PhysicsSystem;
  // The body in the simulation, created on first use; invalid while the component is off.
  physics::BodyId Body() const;

  struct Applied {
    float mass, drag, angularDrag, maxDepenetrationVelocity;
    bool useGravity, isKinematic, automaticCenterOfMass, detectCollisions;
    Vector3 centerOfMass;
  };

  physics::BodyId body_;
  PhysicsSystem* system_ = nullptr;  // set while registered
  int registryIndex_ = -1;
  unsigned long long syncedVersion_ = 0;
  Applied applied_{};
  std::optional<physics::Pose> pendingMove_;
  bool moved_ = false;      // a MovePosition/MoveRotation went into this step
  bool wroteBack_ = false;  // its pose was written to the Transform after this step
  int depth_ = 0;           // Rigidbody ancestors, so poses are written back parents first
};

}  // namespace engine
