// PhysicsSystem: the registry of physics components, building their simulation objects, and
// the step itself.
#include "engine/physics/physics_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// Limits at least this large mean "no limit", as data files write it.
constexpr float kUnlimited = 1e20f;

}  // namespace

// The item remembers its place in the list, which lets RemoveFrom find it without a search.
template <class T>
void PhysicsSystem::AddTo(std::vector<T*>& list, T& item) {
  item.registryIndex_ = static_cast<int>(list.size());
  list.push_back(&item);
}

template <class T>
void PhysicsSystem::RemoveFrom(std::vector<T*>& list, T& item) {
  int i = item.registryIndex_;
  if (i < 0 || i >= static_cast<int>(list.size()) || list[i] != &item) return;
  // The last item fills the gap: removing B from [A, B, C, D] gives [A, D, C] with D's index now
  // 1. Order is not kept, so nothing may rely on it.
  list[i] = list.back();
  list[i]->registryIndex_ = i;
  list.pop_back();
  // Comes last because an item at the end of the list is its own replacement and has just been
  // given index i again.
  item.registryIndex_ = -1;
}

namespace {

// Files a component under its handle's slot, growing the table as needed: slot 7 needs 8 entries.
// A reused slot simply gets its new owner, so lookups must compare the whole handle as well.
// Invalid handles are ignored.
template <class T, class Id>
void Remember(std::vector<Ref<T>>& bySlot, Id id, T* item) {
  if (!id.IsValid()) return;
  if (bySlot.size() <= id.slot) bySlot.resize(id.slot + 1);
  bySlot[id.slot].Reset(item);
}

bool Near(const Vector3& a, const Vector3& b) {
  return glm::length(a - b) <= 1e-5f;
}
// q and -q are the same rotation, hence the absolute value. The tolerance is roughly a thousandth
// of a radian, enough to absorb rounding when a relative pose is computed again.
bool Near(const Quaternion& a, const Quaternion& b) {
  return std::fabs(glm::dot(a, b)) >= 1 - 1e-7f;
}

// Zero, negative and NaN values mean no limit, as do those from kUnlimited up: 10 stays 10, while
// 0 and 1e20 both give kNoDepenetrationLimit.
float DepenetrationLimit(float v) {
  return v > 0 && v < kUnlimited ? v : physics::kNoDepenetrationLimit;
}

physics::Pose TransformPose(const Transform& t) {
  return {t.Position(), t.Rotation()};
}

}  // namespace

PhysicsSystem::PhysicsSystem() : world_(std::make_unique<physics::BulletWorld>()) {}

PhysicsSystem::~PhysicsSystem() {
  // Components that outlive the system forget it, and their handles into its world.
  for (Rigidbody* b : bodies_) {
    // With system_ null, a later Unregister() returns at its first test and does not reach into
    // the destroyed world.
    b->system_ = nullptr;
    b->body_ = {};
    b->registryIndex_ = -1;
  }
  for (Collider* c : colliders_) {
    c->system_ = nullptr;
    c->id_ = {};
    c->attachedTo_ = nullptr;
    c->registryIndex_ = -1;
  }
  for (Joint* j : joints_) {
    j->system_ = nullptr;
    j->id_ = {};
    j->registryIndex_ = -1;
  }
}

PhysicsSystem& PhysicsSystem::Current() {
  Engine& engine = Engine::Current();
  if (auto* system = engine.GetSystem<PhysicsSystem>()) return *system;
  return *engine.AddSystem(std::make_unique<PhysicsSystem>());
}

Collider* PhysicsSystem::ColliderFor(physics::ColliderId id) const {
  if (!id.IsValid() || id.slot >= colliderBySlot_.size()) return nullptr;
  Collider* c = colliderBySlot_[id.slot].Get();
  // The slot may have passed to a newer collider since the handle was issued. Comparing the whole
  // handle turns such an old one into null instead of the wrong component.
  return c && c->id_ == id ? c : nullptr;
}

Rigidbody* PhysicsSystem::RigidbodyFor(physics::BodyId id) const {
  if (!id.IsValid() || id.slot >= bodyBySlot_.size()) return nullptr;
  Rigidbody* b = bodyBySlot_[id.slot].Get();
  return b && b->body_ == id ? b : nullptr;
}

// --- registration -----------------------------------------------------------------------------

void PhysicsSystem::Register(Rigidbody& body) {
  // A second registration does nothing, so a component appears in the list once.
  if (body.system_) return;
  body.system_ = this;
  AddTo(bodies_, body);
  dirty_ = true;
  writeOrderStale_ = true;
  // Colliders below may have been static or on a body further up.
  MarkCollidersUnder(body.transform());
}

void PhysicsSystem::Unregister(Rigidbody& body) {
  if (body.system_ != this) return;
  // Its colliders become static, or join a body further up, at the next flush.
  RemoveBody(body);
  RemoveFrom(bodies_, body);
  // From here OwnerOf() passes over this body, which is how its colliders find their next owner.
  body.system_ = nullptr;
  // writeOrder_ still holds the pointer. SyncTransforms() sorts again before WriteBack() reads the
  // list, and that order must stay.
  writeOrderStale_ = true;
}

void PhysicsSystem::Register(Collider& collider) {
  if (collider.system_) return;
  collider.system_ = this;
  collider.dirty_ = true;
  AddTo(colliders_, collider);
  dirty_ = true;
}

void PhysicsSystem::Unregister(Collider& collider) {
  if (collider.system_ != this) return;
  RemoveColliderFromWorld(collider);
  RemoveFrom(colliders_, collider);
  collider.system_ = nullptr;
}

void PhysicsSystem::Register(Joint& joint) {
  if (joint.system_) return;
  joint.system_ = this;
  // Forgets the last attempt, so the joint is made again even if none of its settings changed
  // while it was off.
  joint.applied_ = {};
  joint.attempted_ = false;
  AddTo(joints_, joint);
  dirty_ = true;
}

void PhysicsSystem::Unregister(Joint& joint) {
  if (joint.system_ != this) return;
  world_->DestroyJoint(joint.id_);
  joint.id_ = {};
  RemoveFrom(joints_, joint);
  joint.system_ = nullptr;
}

// For callers that need the handle at once instead of at the next step. The flush builds whatever
// else is pending too.
physics::BodyId PhysicsSystem::EnsureBody(Rigidbody& body) {
  if (!body.system_) Register(body);
  Flush();
  return body.body_;
}

void PhysicsSystem::MarkCollidersUnder(Transform& root) {
  for (Collider* c : root.gameObject().GetComponentsInChildren<Collider>(true)) {
    if (c->system_ == this) {
      c->dirty_ = true;
      dirty_ = true;
    }
  }
}

// --- building ---------------------------------------------------------------------------------

void PhysicsSystem::Flush() {
  if (!dirty_) return;
  // Cleared before the work, so a mark set while building is kept for the next flush and not lost.
  dirty_ = false;
  // Bodies come first, because a collider is added to its body's handle and a joint needs the
  // handles of the bodies it connects.
  for (Rigidbody* b : bodies_) {
    if (!b->body_.IsValid()) CreateBody(*b);
  }
  for (Collider* c : colliders_) {
    if (c->dirty_) RebuildCollider(*c);
  }
  for (Joint* j : joints_)
    SyncJoint(*j);
  if (writeOrderStale_) SortWriteOrder();
}

void PhysicsSystem::CreateBody(Rigidbody& b) {
  physics::BodyDesc d;
  d.type = b.isKinematic ? physics::BodyType::Kinematic : physics::BodyType::Dynamic;
  d.pose = TransformPose(b.transform());
  d.mass = b.mass;
  d.drag = b.drag;
  d.angularDrag = b.angularDrag;
  d.useGravity = b.useGravity;
  d.maxDepenetrationVelocity = DepenetrationLimit(b.maxDepenetrationVelocity);
  b.body_ = world_->CreateBody(d);
  Remember(bodyBySlot_, b.body_, &b);
  // An automatic centre depends on the colliders, which are not attached yet; RebuildCollider()
  // reads it back as they are added.
  if (!b.automaticCenterOfMass) world_->SetCenterOfMass(b.body_, b.centerOfMass);
  // Read back what the world took (it refuses a bad mass, for one).
  b.mass = world_->Mass(b.body_);
  // applied_ records what the world now has. SyncBody() compares the fields with it to find game
  // code's edits, so a new synced field needs an entry here as well.
  b.applied_ = {b.mass,        b.drag,        b.angularDrag,           b.maxDepenetrationVelocity,
                b.useGravity,  b.isKinematic, b.automaticCenterOfMass, b.detectCollisions,
                b.centerOfMass};
  // The pose just sent is the current one; noting its version keeps SyncBody() from sending it
  // again.
  b.syncedVersion_ = b.transform().Version();
  b.pendingMove_.reset();
  writeOrderStale_ = true;
  // Colliders below may belong to this body now, so they are rebuilt against it.
  MarkCollidersUnder(b.transform());
}

void PhysicsSystem::RemoveBody(Rigidbody& b) {
  if (!b.body_.IsValid()) return;
  // The world removes the body's colliders with it.
  for (Collider* c : colliders_) {
    if (c->attachedTo_ == &b) {
      // The handle is cleared before the rebuild, which would otherwise ask the world to remove a
      // collider that went with the body.
      c->id_ = {};
      c->attachedTo_ = nullptr;
      c->dirty_ = true;
      dirty_ = true;
    }
  }
  world_->DestroyBody(b.body_);
  b.body_ = {};
  b.pendingMove_.reset();
}

void PhysicsSystem::RemoveColliderFromWorld(Collider& c) {
  if (c.id_.IsValid()) world_->RemoveCollider(c.id_);
  c.id_ = {};
  c.attachedTo_ = nullptr;
}

// Walks from the collider's own object to the root and stops at the first body registered here.
// With a switched-off body on the parent and an active one on the grandparent, the grandparent's
// is returned; null means the collider is static.
Rigidbody* PhysicsSystem::OwnerOf(const Collider& c) const {
  for (Transform* t = &c.transform(); t; t = t->Parent()) {
    Rigidbody* owner = nullptr;
    t->gameObject().ForEachComponent<Rigidbody>([&](Rigidbody* b) {
      if (!owner && b->system_ == this) owner = b;
    });
    if (owner) return owner;
  }
  return nullptr;
}

static physics::Pose ColliderPose(const Collider& c, const Rigidbody* body, const Vector3& center) {
  const Transform& t = c.transform();
  Vector3 position = t.TransformPoint(center);
  Quaternion rotation = t.Rotation();
  if (!body) return {position, rotation};
  const Transform& bt = body->transform();
  Quaternion inverse = Quat::Inverse(bt.Rotation());
  // The pose in the body's own axes, in world units: an unrotated body at (10, 0, 0) and a
  // collider centre at (12, 0, 0) give (2, 0, 0). It stays the same while both move together.
  return {inverse * (position - bt.Position()), inverse * rotation};
}

// Drops the collider's old simulation object and makes a new one from its current state. It serves
// new colliders, changes of owner, and shapes the world refused before.
void PhysicsSystem::RebuildCollider(Collider& c) {
  RemoveColliderFromWorld(c);
  c.dirty_ = false;
  Rigidbody* body = OwnerOf(c);
  // A sync can get here before the owner's body has been built.
  if (body && !body->body_.IsValid()) CreateBody(*body);

  Collider::ShapeKey key = c.Key();
  Vector3 scale = c.transform().LossyScale();
  physics::ColliderDesc d;
  d.shape = c.MakeShape(scale);
  d.pose = ColliderPose(c, body, key.center);
  d.isTrigger = c.isTrigger;
  d.layer = c.gameObject().Layer();
  bool enabled = !body || body->detectCollisions;

  // An invalid body handle adds the collider as static.
  c.id_ = world_->AddCollider(body ? body->body_ : physics::BodyId{}, d);
  if (c.id_.IsValid() && !enabled) world_->SetEnabled(c.id_, false);
  c.attachedTo_ = c.id_.IsValid() ? body : nullptr;
  // The applied state is recorded even if the world refused the shape. SyncCollider() relies on
  // this to wait for a change instead of trying, and failing, each step.
  c.appliedKey_ = key;
  c.appliedScale_ = scale;
  c.appliedPose_ = d.pose;
  c.appliedTrigger_ = c.isTrigger;
  c.appliedEnabled_ = enabled;
  c.appliedLayer_ = d.layer;
  c.syncedVersion_ = c.transform().Version();
  Remember(colliderBySlot_, c.id_, &c);
  if (body && body->automaticCenterOfMass) {
    // The new collider may shift an automatic centre. Field and applied_ must be written together:
    // a difference would look to SyncBody() like game code setting the centre, and would switch
    // the automatic mode off.
    body->centerOfMass = body->applied_.centerOfMass = world_->CenterOfMass(body->body_);
  }
}

// Depth is the number of registered bodies above: for nested bodies A > B > C it is 0, 1 and 2.
// Writing a parent's Transform carries its children along, so WriteBack() must do parents first
// and then give each child its own pose.
void PhysicsSystem::SortWriteOrder() {
  writeOrderStale_ = false;
  for (Rigidbody* b : bodies_) {
    b->depth_ = 0;
    for (Transform* t = b->transform().Parent(); t; t = t->Parent()) {
      for (Rigidbody* above : t->gameObject().GetComponents<Rigidbody>()) {
        if (above->system_ == this) ++b->depth_;
      }
    }
  }
  writeOrder_ = bodies_;
  std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                   [](const Rigidbody* a, const Rigidbody* b) { return a->depth_ < b->depth_; });
}

// --- taking changes ---------------------------------------------------------------------------

void PhysicsSystem::SyncBody(Rigidbody& b) {
  if (!b.body_.IsValid()) return;
  physics::BulletWorld& w = *world_;
  Rigidbody::Applied& a = b.applied_;
  if (b.mass != a.mass) {
    w.SetMass(b.body_, b.mass);
    // Read back because the world may refuse the value; field and applied_ then agree and the same
    // mass is not sent again next step.
    b.mass = a.mass = w.Mass(b.body_);
  }
  if (b.drag != a.drag) w.SetDrag(b.body_, a.drag = b.drag);
  if (b.angularDrag != a.angularDrag) w.SetAngularDrag(b.body_, a.angularDrag = b.angularDrag);
  if (b.useGravity != a.useGravity) w.SetUseGravity(b.body_, a.useGravity = b.useGravity);
  if (b.isKinematic != a.isKinematic) {
    a.isKinematic = b.isKinematic;
    w.SetType(b.body_, b.isKinematic ? physics::BodyType::Kinematic : physics::BodyType::Dynamic);
  }
  if (b.maxDepenetrationVelocity != a.maxDepenetrationVelocity) {
    // The raw field value is kept, not the converted limit, because the comparison above is made
    // on raw values.
    a.maxDepenetrationVelocity = b.maxDepenetrationVelocity;
    w.SetMaxDepenetrationVelocity(b.body_, DepenetrationLimit(b.maxDepenetrationVelocity));
  }
  a.detectCollisions = b.detectCollisions;  // colliders pick it up themselves
  // Writing the centre of mass makes it explicit, as setting it does.
  if (b.centerOfMass != a.centerOfMass) b.automaticCenterOfMass = false;
  // Either the mode changed or an explicit centre did. Writing (0, -0.5, 0) over an automatic (0,
  // 0, 0) has just cleared the flag, so the explicit branch runs; setting the flag again with the
  // centre untouched takes the reset branch.
  if (b.automaticCenterOfMass != a.automaticCenterOfMass ||
      (!b.automaticCenterOfMass && b.centerOfMass != a.centerOfMass)) {
    a.automaticCenterOfMass = b.automaticCenterOfMass;
    if (b.automaticCenterOfMass) {
      w.ResetCenterOfMass(b.body_);
      b.centerOfMass = w.CenterOfMass(b.body_);
    } else {
      w.SetCenterOfMass(b.body_, b.centerOfMass);
    }
    a.centerOfMass = b.centerOfMass;
  }

  unsigned long long version = b.transform().Version();
  // WriteBack() stores the version after its own writes, so a difference here means that something
  // else moved the Transform, such as game code or a parent.
  if (version != b.syncedVersion_) {
    w.SetPose(b.body_, TransformPose(b.transform()));
    b.syncedVersion_ = version;
  }
  // Applied after a Transform write, so the move starts from the newly set pose. moved_ tells
  // WriteBack() to write the result even for a kinematic body.
  if (b.pendingMove_) {
    w.MovePose(b.body_, *b.pendingMove_);
    b.pendingMove_.reset();
    b.moved_ = true;
  }
}

void PhysicsSystem::SyncCollider(Collider& c) {
  if (c.dirty_) {
    RebuildCollider(c);
    return;
  }
  Collider::ShapeKey key = c.Key();
  unsigned long long version = c.transform().Version();
  if (!c.id_.IsValid()) {
    // A shape the world refused: try again only once something about it changed.
    if (!(key == c.appliedKey_) || c.isTrigger != c.appliedTrigger_) RebuildCollider(c);
    return;
  }
  physics::BulletWorld& w = *world_;
  // Static colliders have no body to switch their collisions off, so they count as enabled.
  bool enabled = !c.attachedTo_ || c.attachedTo_->detectCollisions;
  if (enabled != c.appliedEnabled_) w.SetEnabled(c.id_, c.appliedEnabled_ = enabled);
  if (c.isTrigger != c.appliedTrigger_) w.SetTrigger(c.id_, c.appliedTrigger_ = c.isTrigger);
  int layer = c.gameObject().Layer();
  if (layer != c.appliedLayer_) w.SetLayer(c.id_, c.appliedLayer_ = layer);

  bool keyChanged = !(key == c.appliedKey_);
  // The usual exit for a collider that was neither moved nor edited; the costlier owner search and
  // pose comparison lie below.
  if (version == c.syncedVersion_ && !keyChanged) return;
  if (version != c.syncedVersion_) {
    // Moved in the tree, perhaps onto another body or off one.
    if (OwnerOf(c) != c.attachedTo_) {
      RebuildCollider(c);
      return;
    }
    c.syncedVersion_ = version;
  }
  bool changed = false;
  Vector3 scale = c.transform().LossyScale();
  // The key does not contain the scale, so it is compared separately. The tolerance keeps rounding
  // in LossyScale() from rebuilding a shape that did not change.
  if (keyChanged || !Near(scale, c.appliedScale_)) {
    w.SetShape(c.id_, c.MakeShape(scale));
    c.appliedScale_ = scale;
    changed = true;
  }
  physics::Pose pose = ColliderPose(c, c.attachedTo_, key.center);
  // A changed version often means just that the body moved. If body and collider both go one unit
  // along x, the relative pose is equal and nothing is sent.
  if (!Near(pose.position, c.appliedPose_.position) ||
      !Near(pose.rotation, c.appliedPose_.rotation)) {
    w.SetColliderPose(c.id_, pose);
    c.appliedPose_ = pose;
    changed = true;
  }
  c.appliedKey_ = key;
  if (changed && c.attachedTo_ && c.attachedTo_->automaticCenterOfMass) {
    Rigidbody& b = *c.attachedTo_;
    // As in RebuildCollider(), both copies are written so that the world's new centre is not taken
    // for an edit.
    b.centerOfMass = b.applied_.centerOfMass = w.CenterOfMass(b.body_);
  }
}

void PhysicsSystem::SyncJoint(Joint& j) {
  Rigidbody* own = nullptr;
  j.gameObject().ForEachComponent<Rigidbody>([&](Rigidbody* b) {
    if (b->system_ == this) own = b;
  });
  if (own && !own->body_.IsValid()) CreateBody(*own);
  if (!own || !own->body_.IsValid()) {
    if (!j.warnedNoBody_) {
      Log::Warning(std::string(j.TypeName()) + " on " + j.Name() +
                   " needs a switched-on Rigidbody on the same object; joint not made");
      // Warns once per spell without a body; the flag is cleared as soon as a body is found.
      j.warnedNoBody_ = true;
    }
    world_->DestroyJoint(j.id_);
    j.id_ = {};
    return;
  }
  j.warnedNoBody_ = false;
  Rigidbody* other = j.connectedBody.Get();
  physics::BodyId otherId;
  // A connected body that is unset or not registered here leaves otherId invalid.
  if (other && other->system_ == this) {
    if (!other->body_.IsValid()) CreateBody(*other);
    otherId = other->body_;
  }
  Joint::Key key = j.MakeKey();
  // The body handles are part of the key, so a body that was destroyed and created again gives a
  // different key and the joint is remade on the new one.
  key.body = own->body_;
  key.connectedBody = otherId;
  // attempted_ is set whether or not Create() succeeded, so a failed joint waits for a change of
  // key and is not tried each step.
  if (j.attempted_ && key == j.applied_) return;
  world_->DestroyJoint(j.id_);
  // Body poses carry no scale, so the anchor is scaled here: (1, 0, 0) on an object scaled by 2
  // becomes (2, 0, 0).
  Vector3 scaledAnchor = j.anchor * j.transform().LossyScale();
  j.id_ = j.Create(*world_, own->body_, otherId, scaledAnchor);
  j.applied_ = key;
  j.attempted_ = true;
}

void PhysicsSystem::SyncTransforms() {
  // New components need their simulation objects before their changes can be compared. Bodies are
  // then synced ahead of the colliders and joints that depend on them.
  Flush();
  for (Rigidbody* b : bodies_)
    SyncBody(*b);
  for (Collider* c : colliders_)
    SyncCollider(*c);
  for (Joint* j : joints_)
    SyncJoint(*j);
  // Repeated here because Flush() returns early when nothing is dirty, and because the syncs above
  // can create bodies.
  if (writeOrderStale_) SortWriteOrder();
}

// --- the step ---------------------------------------------------------------------------------

void PhysicsSystem::WriteBack() {
  for (Rigidbody* b : writeOrder_) {
    if (!b->body_.IsValid()) continue;
    Transform& t = b->transform();
    bool moved = b->moved_;
    b->moved_ = false;
    // A kinematic body takes its pose from the Transform, so it is written back just after a
    // requested move.
    if (b->isKinematic && !moved) continue;
    // A sleeping body has not moved, unless a body above it carried its Transform away.
    if (!b->isKinematic && world_->IsSleeping(b->body_) && t.Version() == b->syncedVersion_) {
      continue;
    }
    physics::Pose pose = world_->GetPose(b->body_);
    t.SetPositionAndRotation(pose.position, pose.rotation);
    // Marks the write as physics' own; otherwise the next SyncBody() would send the pose back as
    // if game code had set it.
    b->syncedVersion_ = t.Version();
    b->wroteBack_ = true;
  }
  // Colliders riding on those bodies moved with them, not by game code.
  for (Collider* c : colliders_) {
    // Without this, each collider on a moving body would look moved at the next sync and go
    // through the owner search and pose comparison for nothing.
    if (c->attachedTo_ && c->attachedTo_->wroteBack_) c->syncedVersion_ = c->transform().Version();
  }
  // Cleared in a separate pass, because the collider loop above still needs the flags.
  for (Rigidbody* b : writeOrder_)
    b->wroteBack_ = false;
}

// The order matters: game code's changes go in before the simulation advances, and poses are
// written back before contacts are sent, so handlers see Transforms that match the contacts they
// are told about.
void PhysicsSystem::FixedStep(float dt) {
  SyncTransforms();
  world_->Step(dt);
  WriteBack();
  DeliverContacts();
}

}  // namespace engine
