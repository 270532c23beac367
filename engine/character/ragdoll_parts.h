#pragma once
// The physics parts of a ragdoll (the limb bodies, their box, sphere and capsule colliders and
// the character joints between them) and the switch between the two ways a character moves:
// animated (limbs kinematic, colliders off, the animator posing the bones) and ragdoll (limbs
// simulated, colliders on, the animator off).
//
// The character's own body and own capsule (the walking capsule on the root) are not limbs;
// Collect leaves them out.
#include <vector>

#include "engine/core/ref.h"

namespace engine {

class GameObject;
class Rigidbody;
class BoxCollider;
class SphereCollider;
class CapsuleCollider;
class CharacterJoint;
class CharacterAnimator;

struct RagdollParts {
  std::vector<Ref<Rigidbody>> bodies;
  std::vector<Ref<BoxCollider>> boxColliders;
  std::vector<Ref<SphereCollider>> sphereColliders;
  std::vector<Ref<CapsuleCollider>> capsuleColliders;
  std::vector<Ref<CharacterJoint>> joints;

  // Every part under `root` (inactive objects included), less the root's own body and capsule.
  static RagdollParts Collect(GameObject& root);

  // The limbs start inside the character's own capsule: their layers must not collide with
  // the character's layer, or switching the ragdoll on throws the body apart. Sets the layer
  // matrix so (for every limb layer other than `characterLayer`) and logs one line when a limb
  // shares the character's layer.
  void KeepClearOf(int characterLayer) const;

  // Ragdoll (true) or animated (false): limb bodies kinematic = !on and colliding = on, limb
  // colliders enabled = on, joints' projection = on, the animator (if any) enabled = !on.
  void SetSimulated(bool on, CharacterAnimator* animator) const;
};

}  // namespace engine
