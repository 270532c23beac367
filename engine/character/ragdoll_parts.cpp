/*
 * Gathers the limb parts under a character, then uses those lists to set layer collisions and to
 * switch between animation and simulation. Call KeepClearOf before the first SetSimulated(true),
 * so that limbs on their own layers do not start out pushing against the capsule. Parts added to
 * the hierarchy after Collect are not in the lists and stay untouched.
 */
#include "engine/character/ragdoll_parts.h"

#include "engine/character/character_animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {
template <class T>
std::vector<Ref<T>> CollectAll(GameObject& root, const T* except) {
  std::vector<Ref<T>> out;
  // Compares by address, so a null `except` leaves nothing out.
  for (T* part : root.GetComponentsInChildren<T>(true))
    if (part != except) out.emplace_back(part);
  return out;
}
}  // namespace

RagdollParts RagdollParts::Collect(GameObject& root) {
  RagdollParts parts;
  parts.bodies = CollectAll<Rigidbody>(root, root.GetComponent<Rigidbody>());
  parts.boxColliders = CollectAll<BoxCollider>(root, nullptr);
  parts.sphereColliders = CollectAll<SphereCollider>(root, nullptr);
  parts.capsuleColliders = CollectAll<CapsuleCollider>(root, root.GetComponent<CapsuleCollider>());
  parts.joints = CollectAll<CharacterJoint>(root, nullptr);
  return parts;
}

void RagdollParts::KeepClearOf(int characterLayer) const {
  bool shared = false;
  auto clear = [&](const Collider* c) {
    if (!c) return;
    const int layer = c->gameObject().Layer();
    // Ignoring a layer against itself would stop all objects on it from colliding with one
    // another, so this case is only reported.
    if (layer == characterLayer)
      shared = true;
    else
      Physics::IgnoreLayerCollision(characterLayer, layer);
  };
  for (const auto& c : boxColliders)
    clear(c.Get());
  for (const auto& c : sphereColliders)
    clear(c.Get());
  for (const auto& c : capsuleColliders)
    clear(c.Get());
  if (shared)
    Log::Warning("ragdoll: a limb shares the character's layer " + std::to_string(characterLayer) +
                 " and will push against its capsule");
}

void RagdollParts::SetSimulated(bool on, CharacterAnimator* animator) const {
  for (const Ref<Rigidbody>& body : bodies) {
    if (!body) continue;
    body->SetKinematic(!on);
    body->detectCollisions = on;
  }
  for (const auto& c : boxColliders)
    if (c) c->SetEnabled(on);
  for (const auto& c : sphereColliders)
    if (c) c->SetEnabled(on);
  for (const auto& c : capsuleColliders)
    if (c) c->SetEnabled(on);
  for (const auto& j : joints)
    if (j) j->enableProjection = on;
  // The animator rewrites the bones in LateUpdate, so it must be off while the bodies move them.
  if (animator) animator->SetEnabled(!on);
}

}  // namespace engine
