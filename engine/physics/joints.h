#pragma once
// Joints between the Rigidbody on the joint's object and `connectedBody` (or the world when
// that is empty). The joint holds the two bodies as they are posed when it is made; changing a
// field remakes it at the next physics step, from the poses of that moment.
//
// In data files:
//   "CharacterJoint": { "connectedBody": "Pilot/Hips", "anchor": [0, 0.2, 0],
//                       "axis": [0, 1, 0], "lowTwistLimit": -20, "highTwistLimit": 70 }
//   "HingeJoint": { "axis": [0, 0, -1], "useLimits": true, "limits": {"min": -30, "max": 30} }
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_types.h"

namespace engine::physics {
class BulletWorld;
}

namespace engine {

class PhysicsSystem;
class Rigidbody;

class Joint : public Component {
 public:
  Ref<Rigidbody> connectedBody;
  Vector3 anchor{0, 0, 0};  // in the object's own (scaled) units
  Vector3 axis{1, 0, 0};    // object axes
  bool enableCollision = false;
  bool enableProjection = false;  // kept for data files; joints are always solved fully

  void Describe(Fields& f) override;

 protected:
  // Everything the joint is made from, cheap to compare each step.
  struct Key {
    Rigidbody* connected = nullptr;
    physics::BodyId connectedBody;
    physics::BodyId body;
    Vector3 anchor{0, 0, 0}, axis{0, 0, 0}, extraAxis{0, 0, 0};
    float limits[4] = {0, 0, 0, 0};
    float motor[2] = {0, 0};
    bool flags[3] = {false, false, false};
    bool operator==(const Key&) const;
  };
  virtual Key MakeKey() const;
  virtual physics::JointId Create(physics::BulletWorld& world, physics::BodyId body,
                                  physics::BodyId connected, const Vector3& scaledAnchor) = 0;

  void OnEnable() override;
  void OnDisable() override;

  physics::JointId id_;
  PhysicsSystem* system_ = nullptr;  // set while registered

 public:
  ~Joint() override;

 private:
  friend class PhysicsSystem;
  int registryIndex_ = -1;
  Key applied_{};
  bool attempted_ = false;  // made (or refused) from applied_
  bool warnedNoBody_ = false;
};

// A ball socket that twists about `axis` and swings within a cone about it, for limbs.
class CharacterJoint final : public Joint {
  RC_COMPONENT(CharacterJoint)

 public:
  Vector3 swingAxis{0, 1, 0};
  float lowTwistLimit = -20;  // degrees
  float highTwistLimit = 70;
  float swing1Limit = 40;  // about swingAxis
  float swing2Limit = 40;  // about axis x swingAxis

  void Describe(Fields& f) override;

 protected:
  Key MakeKey() const override;
  physics::JointId Create(physics::BulletWorld& world, physics::BodyId body,
                          physics::BodyId connected, const Vector3& scaledAnchor) override;
};

struct JointLimits {
  float min = 0;  // degrees
  float max = 0;
  void Describe(Fields& f);
};

struct JointMotor {
  float targetVelocity = 0;  // degrees per second
  float force = 0;           // largest torque, N m
  void Describe(Fields& f);
};

class HingeJoint final : public Joint {
  RC_COMPONENT(HingeJoint)

 public:
  bool useLimits = false;
  JointLimits limits;
  bool useMotor = false;
  JointMotor motor;

  // The body's turn about the axis since the joint was made, degrees.
  float Angle() const;

  void Describe(Fields& f) override;

 protected:
  Key MakeKey() const override;
  physics::JointId Create(physics::BulletWorld& world, physics::BodyId body,
                          physics::BodyId connected, const Vector3& scaledAnchor) override;
};

}  // namespace engine
