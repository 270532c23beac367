// BulletWorld: construction, bodies, their poses, mass properties and world membership.
#include "engine/physics/bullet_world.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/core/log.h"
#include "engine/physics/bullet_world_impl.h"

namespace engine::physics {
namespace {

// Friction of every surface, the usual default material of a game engine.
constexpr float kFriction = 0.6f;
// Below these speeds (m/s, rad/s) for two seconds a body falls asleep.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;

// Children of two compounds, or a compound child and another object, meet only when their own
// layers do: a body's colliders may sit on different layers.
bool ChildShapesMayMeet(const btCollisionShape* shape0, const btCollisionShape* shape1) {
  // BuildShape puts the collider record in each shape's user pointer. Shapes without one, and
  // pairs from different worlds, are let through because no common layer matrix applies to them.
  auto* a = static_cast<const ColliderRecord*>(shape0->getUserPointer());
  auto* b = static_cast<const ColliderRecord*>(shape1->getUserPointer());
  if (!a || !b || a->world != b->world) return true;
  // Layers are turned into bit masks, so a layer number has to stay below 32.
  return a->world->LayerBitsMeet(1u << a->layer, 1u << b->layer);
}

// Gives back the identity (w first) for a zero, tiny or non-finite length. The negated comparison
// also catches NaN, which a plain len <= 1e-6f would let through.
Quaternion Normalized(const Quaternion& q) {
  float len = glm::length(q);
  if (!(len > 1e-6f) || !std::isfinite(len)) return Quaternion(1, 0, 0, 0);
  return q / len;
}

bool Finite(const Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Checks finiteness only. An all-zero rotation passes and is turned into the identity later by
// Normalized.
bool CheckPose(const Pose& pose, const char* what) {
  if (Finite(pose.position) && std::isfinite(pose.rotation.w) && std::isfinite(pose.rotation.x) &&
      std::isfinite(pose.rotation.y) && std::isfinite(pose.rotation.z)) {
    return true;
  }
  Log::Warning(std::string("physics: ") + what + " with a non-finite pose ignored");
  return false;
}

// Moments of inertia per kilogram about the centre of mass, for colliders sharing the mass by
// volume. Products of inertia are dropped: bodies are assumed close to their principal axes.
Vector3 CompoundInertia(const std::vector<ColliderRecord*>& solids, const Vector3& com) {
  // The inertia per kilogram of a solid cube with 1 m sides, (1 + 1) / 12, so that a body without
  // solid colliders can still turn.
  if (solids.empty()) return {1.0f / 6, 1.0f / 6, 1.0f / 6};
  float total = 0;
  for (const ColliderRecord* c : solids)
    total += c->volume;
  glm::mat3 sum(0.0f);
  for (const ColliderRecord* c : solids) {
    // Volumes 1 and 3 get shares of 0.25 and 0.75. If all volumes are zero the colliders share
    // equally.
    float share = total > 0 ? c->volume / total : 1.0f / solids.size();
    glm::mat3 rotation = glm::mat3_cast(c->pose.rotation);
    glm::mat3 own(0.0f);
    own[0][0] = c->inertiaPerMass.x;
    own[1][1] = c->inertiaPerMass.y;
    own[2][2] = c->inertiaPerMass.z;
    // Turns the collider's own diagonal tensor from its axes to the body's axes.
    glm::mat3 inertia = rotation * own * glm::transpose(rotation);
    // Offset from the body's centre of mass to this collider's mass centre, which for a hull may
    // lie away from the collider's origin.
    Vector3 d = c->pose.position + c->pose.rotation * c->massCenter - com;
    // Parallel axis theorem per kilogram: an offset of (2, 0, 0) adds nothing about x and 4 about
    // y and z.
    inertia += glm::mat3(glm::dot(d, d)) - glm::outerProduct(d, d);
    sum += share * inertia;
  }
  // Bullet reads a zero moment as an axis that cannot turn, so each is kept slightly above zero.
  constexpr float kMin = 1e-6f;
  return {std::max(sum[0][0], kMin), std::max(sum[1][1], kMin), std::max(sum[2][2], kMin)};
}

// Average of the mass centres weighted by volume, in the body's frame: volume 1 at x = 0 and
// volume 3 at x = 4 give x = 3.
Vector3 VolumeCenter(const std::vector<ColliderRecord*>& solids) {
  if (solids.empty()) return {0, 0, 0};
  float total = 0;
  Vector3 sum{0, 0, 0};
  for (const ColliderRecord* c : solids) {
    float w = c->volume > 0 ? c->volume : 0;
    sum += w * (c->pose.position + c->pose.rotation * c->massCenter);
    total += w;
  }
  // Without any volume the weighted sum is still zero, so it is reused for a plain average of the
  // collider origins.
  if (total <= 0) {
    for (const ColliderRecord* c : solids)
      sum += c->pose.position;
    return sum / static_cast<float>(solids.size());
  }
  return sum / total;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// WorldImpl

WorldImpl::WorldImpl(const Vector3& g) : gravity(g) {
  // The later Bullet objects keep plain pointers to the earlier ones without owning them, so
  // creation follows their dependencies and the world comes last.
  config = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
  broadphase = std::make_unique<btDbvtBroadphase>();
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  world = std::make_unique<EngineDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                config.get(), *this);
  // Gravity is applied with the other forces before each solve, per body.
  world->setGravity(btVector3(0, 0, 0));
  // Static objects get their bounds updated when moved; only active ones need it every step.
  world->setForceUpdateAllAabbs(false);
  // The filter needs its world pointer before the pair cache can call it.
  filter.world = this;
  broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  layerMatrix.fill(kAllLayers);
  // Bullet's hooks for compound children are process-wide; the function looks up each
  // collider's own world, so any number of worlds share it.
  gCompoundChildShapePairCallback = &ChildShapesMayMeet;
  gCompoundCompoundChildShapePairCallback = &ChildShapesMayMeet;
}

// Detaches everything while the records are still alive, because the Bullet world holds plain
// pointers to their objects. Constraints go first since they refer to the rigid bodies.
WorldImpl::~WorldImpl() {
  joints.ForEach([&](JointRecord& j) {
    if (j.constraint) world->removeConstraint(j.constraint.get());
  });
  colliders.ForEach([&](ColliderRecord& c) { RemoveStandalone(c); });
  bodies.ForEach([&](BodyRecord& b) { RemoveRigidFromWorld(b); });
}

// Bullet places a rigid body by its centre of mass, while the engine's pose is that of the body
// origin. With the centre at (0, 1, 0) and no rotation, a Bullet height of 6 means a body height
// of 5. Static bodies have no rigid body and keep their pose in the record.
Pose WorldImpl::BodyPose(const BodyRecord& body) const {
  if (!body.rigid) return body.staticPose;
  const btTransform& w = body.rigid->getWorldTransform();
  btTransform origin = w * Translation(-body.centerOfMass);
  return ToPose(origin);
}

// Teleports the body; a dynamic one keeps its velocities. Callers check the pose for finite values
// first, and the rotation is normalized here.
void WorldImpl::PlaceBody(BodyRecord& body, const Pose& pose) {
  Pose p{pose.position, Normalized(pose.rotation)};
  if (!body.rigid) {
    body.staticPose = p;
    SyncStandaloneColliders(body, true);
    return;
  }
  body.rigid->setCenterOfMassTransform(ToBt(p) * Translation(body.centerOfMass));
  // Refreshes the broadphase box at once, so that queries made before the next step find the body
  // in its new place.
  if (body.rigidInWorld) world->updateSingleAabb(body.rigid.get());
  SyncStandaloneColliders(body, true);
  Wake(body);
}

// Moves the colliders that have a collision object of their own along with the body. It reads
// BodyPose, so the body's new transform must already be set.
void WorldImpl::SyncStandaloneColliders(BodyRecord& body, bool updateBounds) {
  if (body.colliders.empty()) return;
  btTransform origin = ToBt(BodyPose(body));
  for (ColliderRecord* c : body.colliders) {
    if (!c->object) continue;
    btTransform t = origin * ToBt(c->pose);
    c->object->setWorldTransform(t);
    // Both transforms get the same value, so the object shows no motion between its previous and
    // current pose.
    c->object->setInterpolationWorldTransform(t);
    if (updateBounds && c->objectInWorld) world->updateSingleAabb(c->object.get());
  }
}

// Also restarts Bullet's sleep timer. Kinematic bodies are left out because AddRigidToWorld
// already bars them from sleeping.
void WorldImpl::Wake(BodyRecord& body) {
  if (body.rigid && body.type == BodyType::Dynamic) body.rigid->activate(true);
}

// Needs a rigid body, so callers rule out static bodies first. Inertia is stored per kilogram and
// scaled here: 0.1 at 5 kg becomes 0.5. That lets SetMass skip a full rebuild.
void WorldImpl::ApplyMassProperties(BodyRecord& body) {
  btRigidBody& r = *body.rigid;
  if (body.type == BodyType::Dynamic) {
    r.setCollisionFlags(r.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    r.setMassProps(body.mass, ToBt(body.inertiaPerMass * body.mass));
  } else {
    r.setMassProps(0, btVector3(0, 0, 0));
    // Bullet marks massless bodies static; a kinematic one must stay in the moving list so its
    // velocity is worked out from its pose changes.
    r.setCollisionFlags((r.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                        btCollisionObject::CF_KINEMATIC_OBJECT);
  }
  // The world-space inverse inertia is derived from the values just set, so it has to be refreshed
  // after them.
  r.updateInertiaTensor();
}

// Bullet picks the collision group and the moving list from the flags at the time of adding, so
// ApplyMassProperties must come before this call.
void WorldImpl::AddRigidToWorld(BodyRecord& body) {
  if (body.rigidInWorld || !body.rigid) return;
  world->addRigidBody(body.rigid.get());
  body.rigidInWorld = true;
  if (body.type == BodyType::Kinematic) {
    // The forced form is needed both ways: the ordinary setter refuses to leave
    // DISABLE_DEACTIVATION, so a body changed from kinematic to dynamic would otherwise never fall
    // asleep.
    body.rigid->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body.rigid->forceActivationState(ACTIVE_TAG);
    body.rigid->activate(true);
  }
}

void WorldImpl::RemoveRigidFromWorld(BodyRecord& body) {
  if (!body.rigidInWorld) return;
  world->removeRigidBody(body.rigid.get());
  body.rigidInWorld = false;
}

// Rebuilds the compound shape, centre of mass and inertia from the current colliders and puts the
// body back at the given origin pose. The pose is passed in because the stored transform is
// relative to the old centre. Static bodies return at once.
void WorldImpl::RebuildBody(BodyRecord& body, const Pose& pose) {
  if (!body.rigid) return;
  RemoveRigidFromWorld(body);

  body.solids.clear();
  for (ColliderRecord* c : body.colliders) {
    // Colliders that do not make it into the compound keep -1; the others get their position in
    // solids below.
    c->childIndex = -1;
    if (c->enabled && !c->isTrigger && c->shape) body.solids.push_back(c);
  }
  if (!body.explicitCenterOfMass) body.centerOfMass = VolumeCenter(body.solids);
  body.inertiaPerMass = CompoundInertia(body.solids, body.centerOfMass);

  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.solids.size()));
  body.solidLayerBits = 0;
  // Bullet takes the compound's origin as the centre of mass, so children shift by its negative: a
  // centre at y = 1 puts a collider at y = 3 to y = 2.
  btTransform fromCenter = Translation(-body.centerOfMass);
  for (std::size_t i = 0; i < body.solids.size(); ++i) {
    ColliderRecord* c = body.solids[i];
    compound->addChildShape(fromCenter * ToBt(c->pose), c->shape.get());
    c->childIndex = static_cast<int>(i);
    // Collects the layers of all solids in one mask: layers 0 and 3 give binary 1001.
    body.solidLayerBits |= 1u << c->layer;
  }
  // The rigid body must switch to the new shape before the next assignment frees the old compound.
  // A body without solids uses the shared empty shape.
  body.rigid->setCollisionShape(body.solids.empty() ? static_cast<btCollisionShape*>(&emptyShape)
                                                    : compound.get());
  body.compound = std::move(compound);
  ApplyMassProperties(body);
  body.rigid->setCenterOfMassTransform(ToBt(pose) * Translation(body.centerOfMass));
  // Bullet keeps constraint frames relative to the centre of mass, so joints are updated once the
  // new centre and pose are in place.
  for (JointRecord* j : body.joints)
    UpdateJointFrames(*j);
  AddRigidToWorld(body);
}

// The user index tells which record type the untyped user pointer holds, so it is checked before
// the cast. Objects of another kind give null.
BodyRecord* BodyOf(const btCollisionObject* object) {
  if (!object || object->getUserIndex() != kKindBody) return nullptr;
  return static_cast<BodyRecord*>(object->getUserPointer());
}

ColliderRecord* ColliderOf(const btCollisionObject* object) {
  if (!object || object->getUserIndex() != kKindCollider) return nullptr;
  return static_cast<ColliderRecord*>(object->getUserPointer());
}

// ---------------------------------------------------------------------------------------------
// BulletWorld: bodies

BulletWorld::BulletWorld(const Vector3& gravity) : impl_(std::make_unique<WorldImpl>(gravity)) {}
BulletWorld::~BulletWorld() = default;

Vector3 BulletWorld::Gravity() const {
  return impl_->gravity;
}

void BulletWorld::SetGravity(const Vector3& gravity) {
  if (!Finite(gravity)) {
    Log::Warning("physics: non-finite gravity ignored");
    return;
  }
  impl_->gravity = gravity;
  // A sleeping body would not feel the new value, so all dynamic ones are woken.
  impl_->bodies.ForEach([&](BodyRecord& b) { impl_->Wake(b); });
}

BodyId BulletWorld::CreateBody(const BodyDesc& desc) {
  WorldImpl& w = *impl_;
  BodyId id;
  BodyRecord& b = w.bodies.Create(id);
  b.world = &w;
  b.id = id;
  b.type = desc.type;
  b.userData = desc.userData;
  b.mass = desc.mass;
  // Written as a negation so that NaN is replaced too, along with zero, negative and infinite
  // masses.
  if (!(desc.mass > 0) || !std::isfinite(desc.mass)) {
    Log::Warning("physics: body mass must be positive; using 1 kg");
    b.mass = 1;
  }
  b.drag = std::isfinite(desc.drag) ? std::max(0.0f, desc.drag) : 0.0f;
  b.angularDrag = std::isfinite(desc.angularDrag) ? std::max(0.0f, desc.angularDrag) : 0.0f;
  b.useGravity = desc.useGravity;
  b.maxDepenetrationVelocity =
      desc.maxDepenetrationVelocity > 0 ? desc.maxDepenetrationVelocity : kNoDepenetrationLimit;
  // Counts the bodies with a finite limit. DestroyBody and SetMaxDepenetrationVelocity have to
  // keep the count in step.
  if (std::isfinite(b.maxDepenetrationVelocity)) ++w.limitedDepenetrationBodies;

  Pose pose = CheckPose(desc.pose, "new body") ? desc.pose : Pose{};
  pose.rotation = Normalized(pose.rotation);
  // A static body never gets a rigid body. Other methods rely on this: a null rigid means static,
  // and a dynamic or kinematic type guarantees one.
  if (b.type == BodyType::Static) {
    b.staticPose = pose;
    return id;
  }
  // No motion state is given, so the body's own transform is the only source of its pose.
  btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, &w.emptyShape,
                                                ToBt(b.inertiaPerMass * b.mass));
  info.m_friction = kFriction;
  info.m_linearSleepingThreshold = kSleepLinear;
  info.m_angularSleepingThreshold = kSleepAngular;
  b.rigid = std::make_unique<btRigidBody>(info);
  // BodyOf reads this pointer and the index below as a pair. The record must keep its address
  // while the rigid body exists.
  b.rigid->setUserPointer(&b);
  b.rigid->setUserIndex(kKindBody);
  b.rigid->setFlags(b.rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  b.rigid->setCenterOfMassTransform(ToBt(pose));
  // Sets mass and flags for the body's type and adds it to the world. With no colliders yet it
  // ends up with the empty shape and the fallback inertia.
  w.RebuildBody(b);
  return id;
}

void BulletWorld::DestroyBody(BodyId id) {
  WorldImpl& w = *impl_;
  BodyRecord* b = w.bodies.Get(id);
  if (!b) return;
  // Iterates over a copy so that destroying a joint may change the body's own list.
  std::vector<JointRecord*> joints = b->joints;
  for (JointRecord* j : joints)
    w.DestroyJointRecord(*j);
  // The rigid body leaves the world before its colliders are destroyed, since its compound still
  // points to their shapes.
  w.RemoveRigidFromWorld(*b);
  for (ColliderRecord* c : b->colliders) {
    w.ForgetPairsOf(*c);
    w.RemoveStandalone(*c);
    w.colliders.Destroy(c->id);
  }
  if (std::isfinite(b->maxDepenetrationVelocity)) --w.limitedDepenetrationBodies;
  w.bodies.Destroy(id);
}

bool BulletWorld::IsValid(BodyId id) const {
  return impl_->bodies.Get(id) != nullptr;
}

BodyType BulletWorld::Type(BodyId id) const {
  const BodyRecord* b = impl_->bodies.Get(id);
  return b ? b->type : BodyType::Static;
}

// Switches between dynamic and kinematic only. Static bodies have no rigid body to convert, so
// changes to or from static are refused.
void BulletWorld::SetType(BodyId id, BodyType type) {
  WorldImpl& w = *impl_;
  BodyRecord* b = w.bodies.Get(id);
  if (!b || b->type == type) return;
  if (b->type == BodyType::Static || type == BodyType::Static) {
    Log::Warning("physics: a body cannot change to or from static; type kept");
    return;
  }
  // Bullet sorts bodies by their flags when they are added, so the body is taken out before the
  // flags change and added again afterwards.
  w.RemoveRigidFromWorld(*b);
  b->type = type;
  // Pushes queued under the old type are dropped so that they cannot act after the switch.
  b->pendingForce = b->pendingTorque = {0, 0, 0};
  b->pendingAcceleration = b->pendingAngularAcceleration = {0, 0, 0};
  b->pendingImpulse = b->pendingAngularImpulse = {0, 0, 0};
  b->pendingVelocityChange = b->pendingAngularVelocityChange = {0, 0, 0};
  w.ApplyMassProperties(*b);
  // No leftover motion from the last pose change: a kinematic body moves only when moved.
  b->rigid->setInterpolationWorldTransform(b->rigid->getWorldTransform());
  w.AddRigidToWorld(*b);
}

std::uint64_t BulletWorld::UserData(BodyId id) const {
  const BodyRecord* b = impl_->bodies.Get(id);
  return b ? b->userData : 0;
}

std::size_t BulletWorld::BodyCount() const {
  return impl_->bodies.Count();
}

Pose BulletWorld::GetPose(BodyId id) const {
  const BodyRecord* b = impl_->bodies.Get(id);
  return b ? impl_->BodyPose(*b) : Pose{};
}

void BulletWorld::SetPose(BodyId id, const Pose& pose) {
  BodyRecord* b = impl_->bodies.Get(id);
  if (!b || !CheckPose(pose, "body pose")) return;
  impl_->PlaceBody(*b, pose);
}

// Kinematic bodies travel to the pose and can push others on the way; other types are simply
// placed there.
void BulletWorld::MovePose(BodyId id, const Pose& pose) {
  WorldImpl& w = *impl_;
  BodyRecord* b = w.bodies.Get(id);
  if (!b || !CheckPose(pose, "body move")) return;
  if (b->type != BodyType::Kinematic) {
    w.PlaceBody(*b, pose);
    return;
  }
  // Only the target changes: the step works out the velocity from the last pose to this one.
  Pose p{pose.position, Normalized(pose.rotation)};
  // Sets only the current transform and leaves the interpolation transform at the last pose.
  // Bullet divides the difference by the step time: 0.1 m in a 0.02 s step becomes 5 m/s.
  b->rigid->setWorldTransform(ToBt(p) * Translation(b->centerOfMass));
  if (b->rigidInWorld) w.world->updateSingleAabb(b->rigid.get());
  w.SyncStandaloneColliders(*b, true);
}

Vector3 BulletWorld::Velocity(BodyId id) const {
  const BodyRecord* b = impl_->bodies.Get(id);
  return b && b->rigid ? ToVec(b->rigid->getLinearVelocity()) : Vector3{0, 0, 0};
}

// Only dynamic bodies accept a velocity, as a kinematic body's is worked out from its movement.
void BulletWorld::SetVelocity(BodyId id, const Vector3& velocity) {
  BodyRecord* b = impl_->bodies.Get(id);
  if (!b || b->type != BodyType::Dynamic) return;
  if (!Finite(velocity)) {
    Log::Warning("physics: non-finite velocity ignored");
    return;
  }
  b->rigid->setLinearVelocity(ToBt(velocity));
  impl_->Wake(*b);
}

Vector3 BulletWorld::AngularVelocity(BodyId id) const {
  const BodyRecord* b = impl_->bodies.Get(id);
  return b && b->rigid ? ToVec(b->rigid->getAngularVelocity()) : Vector3{0, 0, 0};
}

void BulletWorld::SetAngularVelocity(BodyId id, const Vector3& radiansPerSecond) {
  BodyRecord* b = impl_->bodies.Get(id);
  if (!b || b->type != BodyType::Dynamic) return;
  if (!Finite(radiansPerSecond)) {
    Log::Warning("physics: non-finite angular velocity ignored");
    return;
  }
  b->rigid->setAngularVelocity(ToBt(radiansPerSecond));
  impl_->Wake(*b);
}

Vector3 BulletWorld::PointVelocity(BodyId id, const Vector3& worldPoint) const {
  const BodyRecord* b = impl_->bodies.Get(id);
  if (!b || !b->rigid) return {0, 0, 0};
  // The lever arm is measured from the centre of mass along world axes. Bullet adds the cross
  // product of the spin with it: a spin of 2 about y at (1, 0, 0) adds (0, 0, -2).
  btVector3 rel = ToBt(worldPoint) - b->rigid->getCenterOfMassPosition();
  return ToVec(b->rigid->getVelocityInLocalPoint(rel));
}

float BulletWorld::Mass(BodyId id) const {
  const BodyRecord* b = impl_->bodies.Get(id);
  return b ? b->mass : 0;
}

void BulletWorld::SetMass(BodyId id, float mass) {
  BodyRecord* b = impl_->bodies.Get(id);
  if (!b) return;
  if (!(mass > 0) || !std::isfinite(mass)) {
    Log::Warning("physics: body mass must be positive; mass kept");
    return;
  }
  // A kinematic body remembers the new mass, but Bullet keeps seeing zero until SetType makes the
  // body dynamic.
  b->mass = mass;
  if (b->rigid) impl_->ApplyMassProperties(*b);
}

float BulletWorld::Drag(BodyId id) const {
  const BodyRecord* b = impl_->bodies.Get(id);
  return b ? b->drag : 0;
}

void BulletWorld::SetDrag(BodyId id, float drag) {
  BodyRecord* b = impl_->bodies.Get(id);
  // Negative drag becomes zero, and a non-finite value leaves the old one in place.
  if (b && std::isfinite(drag)) b->drag = std::max(0.0f, drag);
}

float BulletWorld::AngularDrag(BodyId id) const {
  const BodyRecord* b = impl_->bodies.Get(id);
  return b ? b->angularDrag : 0;
}

void BulletWorld::SetAngularDrag(BodyId id, float drag) {
  BodyRecord* b = impl_->bodies.Get(id);
  if (b && std::isfinite(drag)) b->angularDrag = std::max(0.0f, drag);
}

bool BulletWorld::UseGravity(BodyId id) const {
  const BodyRecord* b = impl_->bodies.Get(id);
  return b && b->useGravity;
}

void BulletWorld::SetUseGravity(BodyId id, bool useGravity) {
  BodyRecord* b = impl_->bodies.Get(id);
  if (!b || b->useGravity == useGravity) return;
  b->useGravity = useGravity;
  // A sleeping body would otherwise stay hanging after gravity is switched on.
  impl_->Wake(*b);
}

float BulletWorld::MaxDepenetrationVelocity(BodyId id) const {
  const BodyRecord* b = impl_->bodies.Get(id);
  return b ? b->maxDepenetrationVelocity : kNoDepenetrationLimit;
}

void BulletWorld::SetMaxDepenetrationVelocity(BodyId id, float metresPerSecond) {
  WorldImpl& w = *impl_;
  BodyRecord* b = w.bodies.Get(id);
  if (!b) return;
  float limit = metresPerSecond > 0 ? metresPerSecond : kNoDepenetrationLimit;
  // The old limit leaves the count before the new one enters it, so replacing one finite limit
  // with another changes nothing.
  if (std::isfinite(b->maxDepenetrationVelocity)) --w.limitedDepenetrationBodies;
  b->maxDepenetrationVelocity = limit;
  if (std::isfinite(limit)) ++w.limitedDepenetrationBodies;
}

Vector3 BulletWorld::CenterOfMass(BodyId id) const {
  const BodyRecord* b = impl_->bodies.Get(id);
  return b ? b->centerOfMass : Vector3{0, 0, 0};
}

void BulletWorld::SetCenterOfMass(BodyId id, const Vector3& local) {
  BodyRecord* b = impl_->bodies.Get(id);
  if (!b || !Finite(local)) return;
  // Read before the centre changes, because BodyPose subtracts the stored centre. With an
  // unrotated body at y = 5 and the centre moving from 0 to y = 1, reading afterwards would give
  // 4.
  Pose pose = impl_->BodyPose(*b);
  b->explicitCenterOfMass = true;
  b->centerOfMass = local;
  impl_->RebuildBody(*b, pose);
}

void BulletWorld::ResetCenterOfMass(BodyId id) {
  BodyRecord* b = impl_->bodies.Get(id);
  if (!b) return;
  b->explicitCenterOfMass = false;
  impl_->RebuildBody(*b);
}

Vector3 BulletWorld::WorldCenterOfMass(BodyId id) const {
  const BodyRecord* b = impl_->bodies.Get(id);
  if (!b) return {0, 0, 0};
  if (b->rigid) return ToVec(b->rigid->getCenterOfMassPosition());
  return b->staticPose.position + b->staticPose.rotation * b->centerOfMass;
}

// Moments about the centre of mass along the body's axes. They come from the record, so a
// kinematic body reports its own values although Bullet holds zero for it.
Vector3 BulletWorld::InertiaTensor(BodyId id) const {
  const BodyRecord* b = impl_->bodies.Get(id);
  return b ? b->inertiaPerMass * b->mass : Vector3{0, 0, 0};
}

void BulletWorld::Sleep(BodyId id) {
  BodyRecord* b = impl_->bodies.Get(id);
  if (!b || b->type != BodyType::Dynamic) return;
  // Velocities and queued pushes are cleared first, so that a body woken later starts from rest
  // and does not resume its old motion.
  b->rigid->setLinearVelocity(btVector3(0, 0, 0));
  b->rigid->setAngularVelocity(btVector3(0, 0, 0));
  b->pendingForce = b->pendingTorque = {0, 0, 0};
  b->pendingAcceleration = b->pendingAngularAcceleration = {0, 0, 0};
  b->pendingImpulse = b->pendingAngularImpulse = {0, 0, 0};
  b->pendingVelocityChange = b->pendingAngularVelocityChange = {0, 0, 0};
  b->rigid->setActivationState(ISLAND_SLEEPING);
}

void BulletWorld::WakeUp(BodyId id) {
  BodyRecord* b = impl_->bodies.Get(id);
  if (b) impl_->Wake(*b);
}

bool BulletWorld::IsSleeping(BodyId id) const {
  const BodyRecord* b = impl_->bodies.Get(id);
  // The type test comes before the rigid body is touched, since only static bodies lack one.
  return b && b->type == BodyType::Dynamic && b->rigid->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine::physics
