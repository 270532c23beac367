#pragma once
// The physics world hooked into the engine's frame. Each physics step it:
//   1. creates the bodies, colliders and joints of components switched on since the last step,
//      and takes every change made to them and to their Transforms by game code;
//   2. steps the simulation once by the fixed step;
//   3. writes the poses of moving dynamic bodies back to their Transforms;
//   4. sends the contact events of the step (OnCollision..., then OnTrigger...).
// Queries (Physics::Raycast, OverlapSphere) see the world as of the last step, plus objects
// added since; Physics::SyncTransforms takes Transform writes at once.
//
// The app adds it: engine.AddSystem(std::make_unique<PhysicsSystem>()); code that needs physics
// in an engine without one (tests, tools) gets one added by Current().
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/physics/bullet_world.h"

namespace engine {

class Rigidbody;
class Collider;
class Joint;

class PhysicsSystem final : public EngineSystem {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;

  // Physics runs first among the step hooks: contacts then reach game code before others.
  int Order() const override { return -100; }
  void FixedStep(float dt) override;

  static PhysicsSystem& Current();

  physics::BulletWorld& Simulation() { return *world_; }

  // Whether queries see trigger colliders.
  bool queriesHitTriggers = true;

  // Takes every pending change now: new components, field changes and Transform writes.
  void SyncTransforms();
  // Creates what components switched on since the last step need; cheap when nothing changed.
  void Flush();

  // The component behind a handle of the simulation, or null.
  Collider* ColliderFor(physics::ColliderId id) const;
  Rigidbody* RigidbodyFor(physics::BodyId id) const;

  // Called by the components.
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(Joint& joint);
  void Unregister(Joint& joint);
  physics::BodyId EnsureBody(Rigidbody& body);

 private:
  template <class T>
  static void AddTo(std::vector<T*>& list, T& item);
  template <class T>
  static void RemoveFrom(std::vector<T*>& list, T& item);
  void CreateBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void MarkCollidersUnder(Transform& root);
  // The nearest switched-on Rigidbody on the collider's object or above it.
  Rigidbody* OwnerOf(const Collider& collider) const;
  void SyncBody(Rigidbody& body);
  void SyncCollider(Collider& collider);
  void RebuildCollider(Collider& collider);
  void RemoveColliderFromWorld(Collider& collider);
  void SyncJoint(Joint& joint);
  void WriteBack();
  void DeliverContacts();
  void DeliverSide(const physics::ContactEvent& event, bool trigger, bool sideB);
  void SortWriteOrder();

  std::unique_ptr<physics::BulletWorld> world_;
  std::vector<Rigidbody*> bodies_;  // registered; each removes itself when switched off
  std::vector<Collider*> colliders_;
  std::vector<Joint*> joints_;
  std::vector<Rigidbody*> writeOrder_;  // bodies_, parents before children
  std::vector<Ref<Collider>> colliderBySlot_;
  std::vector<Ref<Rigidbody>> bodyBySlot_;
  std::vector<Ref<Component>> receiverBuffer_;
  bool dirty_ = false;
  bool writeOrderStale_ = false;
};

}  // namespace engine
