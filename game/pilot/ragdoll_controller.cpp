/*
 * Gathers the pilot's limb parts into lists and switches their simulation on or off together.
 * Initialize has to come first, because EnableAndDisableComponents rebuilds its set of parts from
 * the lists filled there.
 */
#include "game/pilot/ragdoll_controller.h"

#include "engine/character/ragdoll_parts.h"

namespace game {

RC_REGISTER_COMPONENT(RagdollController);

void RagdollController::Describe(engine::Fields& f) {
  f.Field("RigidibodyList", RigidibodyList);
  f.Field("BoxColliderList", BoxColliderList);
  f.Field("SphereColliderList", SphereColliderList);
  f.Field("CapsuleColliderList", CapsuleColliderList);
  f.Field("CharacterJointList", CharacterJointList);
  f.Field("thisAnimator", thisAnimator);
  f.Field("LowerDepenetrationVelocity", LowerDepenetrationVelocity);
  f.Field("ThisRigidBody", ThisRigidBody);
  f.Field("HipsTransform", HipsTransform);
  f.Field("ThisTransform", ThisTransform);
  f.Field("State", State);
  f.Method("Initialize", &RagdollController::Initialize);
  f.Method("EnableAndDisableComponents", &RagdollController::EnableAndDisableComponents);
}

void RagdollController::Initialize() {
  ThisTransform = &transform();
  const engine::RagdollParts parts = engine::RagdollParts::Collect(gameObject());
  RigidibodyList = parts.bodies;
  BoxColliderList = parts.boxColliders;
  SphereColliderList = parts.sphereColliders;
  CapsuleColliderList = parts.capsuleColliders;
  CharacterJointList = parts.joints;
  // The limbs begin inside the walking capsule; their layer must not collide with the pilot's.
  parts.KeepClearOf(gameObject().Layer());
  ThisRigidBody = GetComponent<engine::Rigidbody>();
  // Divides the current value in place, so Initialize should run once: a limit of 10 becomes 0.2,
  // and a second run would make it 0.004.
  if (ThisRigidBody) ThisRigidBody->maxDepenetrationVelocity /= kDepenetrationDivisor;
  thisAnimator = GetComponent<engine::CharacterAnimator>();
  EnableAndDisableComponents(false);
}

void RagdollController::EnableAndDisableComponents(bool state) {
  State = state;
  if (!state) {
    if (engine::Transform* hips = HipsTransform.Get()) {
      // The hips' world position is read before the pilot moves, since moving him carries his hips
      // along. With the hips at (3, 0, 4) he goes there, and zeroing their local position then
      // removes the offset they had gathered.
      const engine::Vector3 lying = hips->Position();
      transform().SetPosition(lying);
      hips->SetLocalPosition({0, 0, 0});
    }
    if (ThisRigidBody) ThisRigidBody->SetVelocity({0, 0, 0});
  }
  engine::RagdollParts parts{RigidibodyList, BoxColliderList, SphereColliderList,
                             CapsuleColliderList, CharacterJointList};
  parts.SetSimulated(state, thisAnimator.Get());
  for (const auto& body : RigidibodyList) {
    // The flag is set inside the loop, so just the first live limb is lowered, and later switches
    // leave the limits alone.
    if (!body || LowerDepenetrationVelocity) continue;
    body->maxDepenetrationVelocity /= kDepenetrationDivisor;
    LowerDepenetrationVelocity = true;
  }
}

}  // namespace game
