#pragma once
// Switches the pilot between animated walking and a physics ragdoll. The limbs (their bodies,
// box, sphere and capsule colliders and character joints, everything under the pilot but his
// own body and walking capsule) are collected once by Initialize, which the pilot's user input
// calls when it first runs; then the ragdoll starts off.
//
// Off, the pilot is put back where his hips lie and the animator poses the bones again; on,
// the limbs fall under physics and the animator lets go.
#include <vector>

#include "engine/character/character_animator.h"
#include "engine/core/core.h"
#include "engine/physics/joints.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"

namespace game {

class RagdollController : public engine::Component {
  RC_COMPONENT(RagdollController)
 public:
  std::vector<engine::Ref<engine::Rigidbody>> RigidibodyList;
  std::vector<engine::Ref<engine::BoxCollider>> BoxColliderList;
  std::vector<engine::Ref<engine::SphereCollider>> SphereColliderList;
  std::vector<engine::Ref<engine::CapsuleCollider>> CapsuleColliderList;
  std::vector<engine::Ref<engine::CharacterJoint>> CharacterJointList;
  engine::Ref<engine::CharacterAnimator> thisAnimator;
  bool LowerDepenetrationVelocity = false;  // the first limb's limit has been lowered
  engine::Ref<engine::Rigidbody> ThisRigidBody;
  engine::Ref<engine::Transform> HipsTransform;
  engine::Ref<engine::Transform> ThisTransform;
  bool State = false;  // the ragdoll is on

  // Contacts push an overlapping limb out no faster than this share of the body's limit.
  static constexpr float kDepenetrationDivisor = 50;

  void Initialize();
  void EnableAndDisableComponents(bool state);

  void Describe(engine::Fields& f) override;
};

}  // namespace game
