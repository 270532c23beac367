// BulletWorld: colliders, layers and the rules for which pairs meet.
#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/bullet_shapes.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/bullet_world_impl.h"

namespace engine::physics {
namespace {

constexpr float kFriction = 0.6f;

// The result is used as a shift count and as an index into layerMatrix, so it must lie in 0..31.
int CheckedLayer(int layer) {
  if (layer >= 0 && layer < kLayerCount) return layer;
  Log::Warning("physics: layer " + std::to_string(layer) + " is outside 0..31; using layer 0");
  return 0;
}

bool FinitePose(const Pose& p) {
  return std::isfinite(p.position.x) && std::isfinite(p.position.y) &&
         std::isfinite(p.position.z) && std::isfinite(p.rotation.w) &&
         std::isfinite(p.rotation.x) && std::isfinite(p.rotation.y) && std::isfinite(p.rotation.z);
}

Pose CleanPose(const Pose& p) {
  // One bad component discards the whole pose, position included. A finite pose whose quaternion
  // is too short to normalise loses only its rotation.
  if (!FinitePose(p)) {
    Log::Warning("physics: collider with a non-finite pose; using the identity");
    return {};
  }
  float len = glm::length(p.rotation);
  return {p.position, len > 1e-6f ? p.rotation / len : Quaternion(1, 0, 0, 0)};
}

}  // namespace

// Decides which of two forms a collider takes. Triggers, colliders without a body and those on a
// body that does not move get a Bullet object of their own; a solid collider on a moving body
// becomes a child of that body's compound shape.
bool ColliderRecord::Standalone() const {
  return isTrigger || !body || !body->Moving();
}

// A collider's pose is relative to its body, or a world pose when it has none.
btTransform WorldImpl::ColliderWorldTransform(const ColliderRecord& c) const {
  if (!c.body) return ToBt(c.pose);
  return ToBt(BodyPose(*c.body)) * ToBt(c.pose);
}

void WorldImpl::AddStandalone(ColliderRecord& c) {
  // These tests let callers invoke this unconditionally: it does nothing for a collider already in
  // the world, disabled, without a shape, or belonging in a compound.
  if (c.objectInWorld || !c.enabled || !c.shape || !c.Standalone()) return;
  if (!c.object) {
    c.object = std::make_unique<btCollisionObject>();
    // Bullet keeps a raw pointer to the record, so the record must stay at its address for as long
    // as the object lives.
    c.object->setUserPointer(&c);
    c.object->setUserIndex(kKindCollider);
  }
  btCollisionObject& o = *c.object;
  o.setCollisionShape(c.shape.get());
  o.setFriction(kFriction);
  bool moving = c.body && c.body->Moving();
  // A collider riding on a body is moved by the world every step: kinematic to Bullet, and
  // never asleep so that it keeps seeing what it overlaps.
  int flags = moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  btTransform t = ColliderWorldTransform(c);
  o.setWorldTransform(t);
  // Kept equal to the world transform so that Bullet sees no leftover motion from an earlier
  // place.
  o.setInterpolationWorldTransform(t);
  world->addCollisionObject(&o);
  o.forceActivationState(moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  c.objectInWorld = true;
}

// Leaves c.object alive, so AddStandalone can put the same object back, as RefilterAllPairs does.
void WorldImpl::RemoveStandalone(ColliderRecord& c) {
  if (!c.objectInWorld) return;
  world->removeCollisionObject(c.object.get());
  c.objectInWorld = false;
}

void WorldImpl::DetachFromBody(ColliderRecord& c) {
  if (!c.body) return;
  auto& list = c.body->colliders;
  // Only the body's list changes; c.body still points to the body.
  list.erase(std::remove(list.begin(), list.end(), &c), list.end());
}

void WorldImpl::ForgetPairsOf(const ColliderRecord& c) {
  auto involves = [&](const TouchingPair& p) { return p.a == c.id || p.b == c.id; };
  previousPairs.erase(std::remove_if(previousPairs.begin(), previousPairs.end(), involves),
                      previousPairs.end());
}

bool WorldImpl::LayerBitsMeet(std::uint32_t a, std::uint32_t b) const {
  while (a) {
    // Visits the set bits from the lowest up, clearing each with a & (a - 1): for 0b1010 it checks
    // layer 1, then layer 3. An empty mask meets nothing.
    int layer = std::countr_zero(a);
    if (layerMatrix[layer] & b) return true;
    a &= a - 1;
  }
  return false;
}

bool WorldImpl::PairAllowed(const ColliderRecord* a, const BodyRecord* bodyA, std::uint32_t layersA,
                            const ColliderRecord* b, const BodyRecord* bodyB,
                            std::uint32_t layersB) const {
  // Colliders of one body never meet each other. The null test keeps two colliders without a body
  // from counting as the same body.
  if (bodyA && bodyA == bodyB) return false;
  bool trigger = (a && a->isTrigger) || (b && b->isTrigger);
  if (trigger) {
    bool movingA = bodyA && bodyA->Moving();
    bool movingB = bodyB && bodyB->Moving();
    // A trigger pair needs a moving body on at least one side, whereas a solid pair needs a
    // dynamic one, so solid pairs without a dynamic body are dropped here.
    if (!movingA && !movingB) return false;
  } else {
    bool dynamicA = bodyA && bodyA->type == BodyType::Dynamic;
    bool dynamicB = bodyB && bodyB->type == BodyType::Dynamic;
    if (!dynamicA && !dynamicB) return false;
  }
  return LayerBitsMeet(layersA, layersB);
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                         btBroadphaseProxy* proxy1) const {
  auto* o0 = static_cast<btCollisionObject*>(proxy0->m_clientObject);
  auto* o1 = static_cast<btCollisionObject*>(proxy1->m_clientObject);
  const ColliderRecord* c0 = ColliderOf(o0);
  const ColliderRecord* c1 = ColliderOf(o1);
  // An object stands either for one collider, whose body may be null, or for a rigid body with its
  // compound. Objects that are neither are let through.
  const BodyRecord* b0 = c0 ? c0->body : BodyOf(o0);
  const BodyRecord* b1 = c1 ? c1->body : BodyOf(o1);
  if (!c0 && !b0) return true;
  if (!c1 && !b1) return true;
  // A rigid body brings the layer bits of its solids together, since the broad phase sees one box
  // for the compound and cannot tell which child would be hit. One permitted layer pair is enough.
  std::uint32_t layers0 = c0 ? 1u << c0->layer : b0->solidLayerBits;
  std::uint32_t layers1 = c1 ? 1u << c1->layer : b1->solidLayerBits;
  return world->PairAllowed(c0, b0, layers0, c1, b1, layers1);
}

void WorldImpl::RefilterAllPairs() {
  // Pairs are filtered when they form; re-adding every object forms them again under the new
  // rules, for resting objects too.
  bodies.ForEach([&](BodyRecord& b) {
    if (!b.rigidInWorld) return;
    RemoveRigidFromWorld(b);
    AddRigidToWorld(b);
  });
  colliders.ForEach([&](ColliderRecord& c) {
    if (!c.objectInWorld) return;
    RemoveStandalone(c);
    AddStandalone(c);
  });
}

ColliderRecord* WorldImpl::Resolve(const btCollisionObject* object, const btCollisionShape* shape,
                                   int childIndex) const {
  if (shape) {
    // The shape's own pointer is the most exact answer, so it is tried first, and accepted only if
    // the record belongs to this world. After that come the object's collider, the child index
    // into the body's solids, and finally the body's first solid.
    auto* own = static_cast<ColliderRecord*>(shape->getUserPointer());
    if (own && own->world == this) return own;
  }
  if (ColliderRecord* c = ColliderOf(object)) return c;
  if (BodyRecord* b = BodyOf(object)) {
    if (childIndex >= 0 && childIndex < static_cast<int>(b->solids.size())) {
      return b->solids[childIndex];
    }
    if (!b->solids.empty()) return b->solids.front();
  }
  return nullptr;
}

// Moves a collider to where its current settings say it belongs: a compound child of its body
// or an object of its own, or nowhere while disabled.
static void Refresh(WorldImpl& w, ColliderRecord& c) {
  // The object must leave the world before it is destroyed. The body is rebuilt even for a
  // trigger, because SetTrigger may just have taken the collider out of the compound;
  // AddStandalone then does nothing if the collider is now a child or disabled.
  w.RemoveStandalone(c);
  c.object.reset();
  if (c.body && c.body->Moving()) w.RebuildBody(*c.body);
  w.AddStandalone(c);
}

// ---------------------------------------------------------------------------------------------
// BulletWorld: colliders and layers

ColliderId BulletWorld::AddCollider(BodyId bodyId, const ColliderDesc& desc) {
  WorldImpl& w = *impl_;
  BodyRecord* body = nullptr;
  if (bodyId.IsValid()) {
    body = w.bodies.Get(bodyId);
    // An invalid id asks for a collider without a body, but a valid-looking id whose body is gone
    // makes the call fail.
    if (!body) return {};
  }
  ColliderId id;
  ColliderRecord& c = w.colliders.Create(id);
  c.world = &w;
  c.id = id;
  c.serial = w.nextSerial++;
  c.body = body;
  c.shapeDesc = desc.shape;
  c.pose = CleanPose(desc.pose);
  c.isTrigger = desc.isTrigger;
  c.layer = CheckedLayer(desc.layer);
  c.userData = desc.userData;
  // Runs before the collider is entered in its body's list, so a failed build can destroy the
  // record without leaving a dangling pointer there.
  if (!BuildShape(c, body && body->Moving())) {
    w.colliders.Destroy(id);
    return {};
  }
  if (body) body->colliders.push_back(&c);
  if (c.Standalone()) {
    w.AddStandalone(c);
  } else {
    w.RebuildBody(*body);
  }
  return id;
}

void BulletWorld::RemoveCollider(ColliderId id) {
  WorldImpl& w = *impl_;
  ColliderRecord* c = w.colliders.Get(id);
  if (!c) return;
  w.ForgetPairsOf(*c);
  w.RemoveStandalone(*c);
  // The order matters: the collider leaves the body's list before the rebuild, so the new compound
  // is made without it, and the record goes last because the earlier steps still use it.
  BodyRecord* body = c->body;
  w.DetachFromBody(*c);
  bool wasChild = c->childIndex >= 0;
  if (body && wasChild) w.RebuildBody(*body);
  w.colliders.Destroy(id);
}

bool BulletWorld::IsValid(ColliderId id) const {
  return impl_->colliders.Get(id) != nullptr;
}

BodyId BulletWorld::ColliderBody(ColliderId id) const {
  const ColliderRecord* c = impl_->colliders.Get(id);
  return c && c->body ? c->body->id : BodyId{};
}

std::uint64_t BulletWorld::UserData(ColliderId id) const {
  const ColliderRecord* c = impl_->colliders.Get(id);
  return c ? c->userData : 0;
}

bool BulletWorld::IsTrigger(ColliderId id) const {
  const ColliderRecord* c = impl_->colliders.Get(id);
  return c && c->isTrigger;
}

int BulletWorld::Layer(ColliderId id) const {
  const ColliderRecord* c = impl_->colliders.Get(id);
  return c ? c->layer : 0;
}

bool BulletWorld::IsEnabled(ColliderId id) const {
  const ColliderRecord* c = impl_->colliders.Get(id);
  return c && c->enabled;
}

void BulletWorld::SetEnabled(ColliderId id, bool enabled) {
  WorldImpl& w = *impl_;
  ColliderRecord* c = w.colliders.Get(id);
  // Returning early on an unchanged value avoids a needless rebuild of the body's compound.
  if (!c || c->enabled == enabled) return;
  c->enabled = enabled;
  if (!enabled) w.ForgetPairsOf(*c);
  Refresh(w, *c);
}

void BulletWorld::SetTrigger(ColliderId id, bool isTrigger) {
  WorldImpl& w = *impl_;
  ColliderRecord* c = w.colliders.Get(id);
  if (!c || c->isTrigger == isTrigger) return;
  w.ForgetPairsOf(*c);
  c->isTrigger = isTrigger;
  Refresh(w, *c);
}

void BulletWorld::SetLayer(ColliderId id, int layer) {
  WorldImpl& w = *impl_;
  ColliderRecord* c = w.colliders.Get(id);
  if (!c) return;
  // Checked before the comparison, so an out-of-range layer warns and then counts as layer 0,
  // which changes nothing for a collider already there.
  layer = CheckedLayer(layer);
  if (c->layer == layer) return;
  c->layer = layer;
  Refresh(w, *c);
}

void BulletWorld::SetColliderPose(ColliderId id, const Pose& pose) {
  WorldImpl& w = *impl_;
  ColliderRecord* c = w.colliders.Get(id);
  if (!c) return;
  c->pose = CleanPose(pose);
  // A child's pose is part of the compound, so the body has to be rebuilt. Without a place in the
  // world the new pose is just stored, and AddStandalone applies it later.
  if (c->childIndex >= 0) {
    w.RebuildBody(*c->body);
    return;
  }
  if (!c->objectInWorld) return;
  btTransform t = w.ColliderWorldTransform(*c);
  c->object->setWorldTransform(t);
  c->object->setInterpolationWorldTransform(t);
  // Refreshes the broad-phase box at once instead of leaving the old one in place until a later
  // update.
  w.world->updateSingleAabb(c->object.get());
  // Bodies resting on a static collider that moves away must not hang in the air asleep.
  if (!c->body || !c->body->Moving()) {
    for (const TouchingPair& p : w.previousPairs) {
      if (p.a != id && p.b != id) continue;
      for (BodyId other : {p.bodyA, p.bodyB}) {
        // The pairs hold ids, so a body destroyed since then is simply not found.
        if (BodyRecord* b = w.bodies.Get(other)) w.Wake(*b);
      }
    }
  }
}

bool BulletWorld::SetShape(ColliderId id, const ShapeDesc& shape) {
  WorldImpl& w = *impl_;
  ColliderRecord* c = w.colliders.Get(id);
  if (!c) return false;
  ColliderRecord trial;
  trial.shapeDesc = shape;
  bool moving = c->body && c->body->Moving();
  // Builds the shape on a scratch record first, so a description that fails leaves the collider as
  // it was. The later build repeats the same input.
  if (!BuildShape(trial, moving)) return false;
  // Take the collider out of Bullet before its old shape goes away.
  w.RemoveStandalone(*c);
  c->object.reset();
  bool wasChild = c->childIndex >= 0;
  if (wasChild) {
    // Disabled for the length of one rebuild, so the compound lets go of the old shape before
    // BuildShape replaces it. Refresh then rebuilds the body with the new one.
    c->enabled = false;
    w.RebuildBody(*c->body);
    c->enabled = true;
  }
  c->shapeDesc = shape;
  BuildShape(*c, moving);
  Refresh(w, *c);
  return true;
}

Pose BulletWorld::ColliderWorldPose(ColliderId id) const {
  const ColliderRecord* c = impl_->colliders.Get(id);
  return c ? ToPose(impl_->ColliderWorldTransform(*c)) : Pose{};
}

Vector3 BulletWorld::ClosestPoint(ColliderId id, const Vector3& worldPoint) const {
  const ColliderRecord* c = impl_->colliders.Get(id);
  // An unknown collider returns the query point itself, which a caller would read as a distance of
  // 0.
  if (!c || !c->shape) return worldPoint;
  return ClosestPointOnCollider(*c, impl_->ColliderWorldTransform(*c), worldPoint);
}

void BulletWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
  WorldImpl& w = *impl_;
  if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) {
    Log::Warning("physics: layer collision setting for a layer outside 0..31 ignored");
    return;
  }
  // The matrix is kept symmetric: for layers 2 and 5, bit 5 changes in row 2 and bit 2 in row 5.
  // LayersCollide and LayerBitsMeet depend on this, as they read one row per question.
  std::uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
  bool now = (w.layerMatrix[layerA] & bitB) != 0;
  // Refiltering takes each object out of the world and adds it again, so an unchanged setting
  // stops here.
  if (now == collide) return;
  if (collide) {
    w.layerMatrix[layerA] |= bitB;
    w.layerMatrix[layerB] |= bitA;
  } else {
    w.layerMatrix[layerA] &= ~bitB;
    w.layerMatrix[layerB] &= ~bitA;
  }
  w.RefilterAllPairs();
}

bool BulletWorld::LayersCollide(int layerA, int layerB) const {
  if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) return false;
  return (impl_->layerMatrix[layerA] & (1u << layerB)) != 0;
}

}  // namespace engine::physics
