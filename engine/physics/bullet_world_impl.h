#pragma once
// Internal to engine/physics: the records behind BulletWorld's handles and the Bullet objects
// that carry them. Not a public header.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/slot_map.h"

namespace engine::physics {

struct WorldImpl;
struct BodyRecord;
struct JointRecord;

// What a btCollisionObject's user index says its user pointer is.
enum ObjectKind : int {
  kKindNone = 0,
  kKindBody = 1,
  kKindCollider = 2
};

struct ColliderRecord {
  WorldImpl* world = nullptr;
  ColliderId id;
  std::uint64_t serial = 0;  // creation order, for stable event order
  BodyRecord* body = nullptr;
  ShapeDesc shapeDesc;
  Pose pose;  // local to the body, or world pose without a body
  bool isTrigger = false;
  int layer = 0;
  bool enabled = true;
  std::uint64_t userData = 0;

  std::unique_ptr<btCollisionShape> shape;
  // Triangle data a static mesh shape points into; must outlive the shape.
  std::vector<float> meshVertices;
  std::vector<int> meshIndices;
  std::unique_ptr<btTriangleIndexVertexArray> meshData;

  // A collider of its own in the world: triggers, and every collider not on a moving body.
  // Solid colliders of dynamic and kinematic bodies are children of the body's compound instead.
  std::unique_ptr<btCollisionObject> object;
  bool objectInWorld = false;
  int childIndex = -1;  // in the body's compound, -1 when not a child

  // Mass distribution, in the collider's frame: volume, centroid and inertia per kilogram.
  float volume = 0;
  Vector3 massCenter{0, 0, 0};
  Vector3 inertiaPerMass{0, 0, 0};

  bool Standalone() const;  // lives as its own collision object
};

struct BodyRecord {
  WorldImpl* world = nullptr;
  BodyId id;
  BodyType type = BodyType::Dynamic;
  std::uint64_t userData = 0;
  float mass = 1;
  float drag = 0;
  float angularDrag = 0.05f;
  bool useGravity = true;
  float maxDepenetrationVelocity = kNoDepenetrationLimit;
  Vector3 centerOfMass{0, 0, 0};
  bool explicitCenterOfMass = false;
  Vector3 inertiaPerMass{1.0f / 6, 1.0f / 6, 1.0f / 6};

  Pose staticPose;  // Static bodies only; moving bodies keep their pose in `rigid`
  std::unique_ptr<btRigidBody> rigid;
  std::unique_ptr<btCompoundShape> compound;
  bool rigidInWorld = false;

  std::vector<ColliderRecord*> colliders;  // every collider on the body, creation order
  std::vector<ColliderRecord*> solids;     // compound children, in child order
  std::uint32_t solidLayerBits = 0;        // layers of the compound's children

  // Accumulated since the last step, world axes.
  Vector3 pendingForce{0, 0, 0};                // N
  Vector3 pendingAcceleration{0, 0, 0};         // m/s^2
  Vector3 pendingTorque{0, 0, 0};               // N m
  Vector3 pendingAngularAcceleration{0, 0, 0};  // rad/s^2
  Vector3 pendingImpulse{0, 0, 0};              // N s
  Vector3 pendingAngularImpulse{0, 0, 0};       // N m s
  Vector3 pendingVelocityChange{0, 0, 0};
  Vector3 pendingAngularVelocityChange{0, 0, 0};
  Vector3 stepVelocity{0, 0, 0};  // linear velocity as the last step began

  std::vector<JointRecord*> joints;

  bool Moving() const { return type != BodyType::Static; }
};

struct JointRecord {
  JointId id;
  bool hinge = false;
  BodyRecord* body = nullptr;
  BodyRecord* connected = nullptr;  // null: the world
  // Joint frames relative to each body's origin (the world frame without a connected body).
  btTransform frameInBody;
  btTransform frameInConnected;
  std::unique_ptr<btTypedConstraint> constraint;
  float hingeSign = 1;  // maps Bullet's hinge angle to the engine's
  bool motor = false;
  float motorForce = 0;
};

// The dynamics world with the engine's velocity update run before each solve.
class EngineDynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  EngineDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                      btConstraintSolver* solver, btCollisionConfiguration* config,
                      WorldImpl& owner)
      : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), owner_(owner) {}

 protected:
  void internalSingleStepSimulation(btScalar dt) override;
  void solveConstraints(btContactSolverInfo& solverInfo) override;

 private:
  WorldImpl& owner_;
};

struct PairFilter : btOverlapFilterCallback {
  WorldImpl* world = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

// One touching collider pair as found after a step, a before b by creation order.
struct TouchingPair {
  std::uint64_t serialA = 0, serialB = 0;
  ColliderId a, b;
  BodyId bodyA, bodyB;
  bool trigger = false;
  Vector3 relativeVelocity{0, 0, 0};
  int pointCount = 0;
  std::array<ContactPoint, 4> points{};
};

struct WorldImpl {
  WorldImpl(const Vector3& gravity);
  ~WorldImpl();

  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<EngineDynamicsWorld> world;
  PairFilter filter;
  btEmptyShape emptyShape;

  Vector3 gravity;
  std::array<std::uint32_t, kLayerCount> layerMatrix{};  // bit j of row i: i meets j
  SlotMap<BodyRecord> bodies;
  SlotMap<ColliderRecord> colliders;
  SlotMap<JointRecord> joints;
  std::uint64_t nextSerial = 1;
  int limitedDepenetrationBodies = 0;
  bool aabbsStale = false;  // broadphase bounds lag behind the poses after a step

  std::vector<TouchingPair> previousPairs, currentPairs;
  std::vector<ContactEvent> collisionEvents, triggerEvents;

  // --- bodies (bullet_world.cpp) ---
  Pose BodyPose(const BodyRecord& body) const;
  void PlaceBody(BodyRecord& body, const Pose& pose);  // teleport, colliders follow
  // Shape, mass, inertia and world membership from the body's colliders, keeping `pose`.
  void RebuildBody(BodyRecord& body, const Pose& pose);
  void RebuildBody(BodyRecord& body) { RebuildBody(body, BodyPose(body)); }
  void AddRigidToWorld(BodyRecord& body);
  void RemoveRigidFromWorld(BodyRecord& body);
  void ApplyMassProperties(BodyRecord& body);
  void SyncStandaloneColliders(BodyRecord& body, bool updateBounds);
  void Wake(BodyRecord& body);

  // --- colliders (bullet_colliders.cpp) ---
  btTransform ColliderWorldTransform(const ColliderRecord& collider) const;
  void AddStandalone(ColliderRecord& collider);
  void RemoveStandalone(ColliderRecord& collider);
  void DetachFromBody(ColliderRecord& collider);
  void ForgetPairsOf(const ColliderRecord& collider);
  bool PairAllowed(const ColliderRecord* a, const BodyRecord* bodyA, std::uint32_t layersA,
                   const ColliderRecord* b, const BodyRecord* bodyB, std::uint32_t layersB) const;
  bool LayerBitsMeet(std::uint32_t a, std::uint32_t b) const;
  void RefilterAllPairs();
  // The collider a contact or query result refers to: the shape's own record when it has one,
  // else the standalone object's, else the compound child at childIndex.
  ColliderRecord* Resolve(const btCollisionObject* object, const btCollisionShape* shape,
                          int childIndex) const;

  // --- forces and stepping (bullet_forces.cpp) ---
  void BeforeSolve(float dt);
  void LimitDepenetration(const btContactSolverInfo& info);

  // --- contacts (bullet_contacts.cpp) ---
  void CollectContacts();

  // --- queries (bullet_queries.cpp) ---
  void RefreshBounds();

  // --- joints (bullet_joints.cpp) ---
  void DestroyJointRecord(JointRecord& joint);
  void UpdateJointFrames(JointRecord& joint);
};

BodyRecord* BodyOf(const btCollisionObject* object);
ColliderRecord* ColliderOf(const btCollisionObject* object);

}  // namespace engine::physics
