/*
 * Stores position, rotation and scale relative to the parent and computes world values on demand
 * by walking up the tree. World setters convert into the parent's space and end in the local
 * setters, which call Touch. SetParent relinks the tree, updating the child's parent pointer and
 * both child lists together. Paths, sibling order and the version sum are worked out from the same
 * links.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/field_traits.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  Touch();
}
void Transform::SetLocalRotation(const Quaternion& q) {
  localRotation_ = Quat::Normalize(q);
  Touch();
}
void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  Touch();
}

// The parent's matrix stands on the left, so a point goes through this transform first and then
// through each ancestor up to the root.
Matrix4 Transform::LocalToWorldMatrix() const {
  Matrix4 local = TRS(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->LocalToWorldMatrix() * local : local;
}
Matrix4 Transform::WorldToLocalMatrix() const {
  return glm::inverse(LocalToWorldMatrix());
}

// The local position is already in the parent's space, so this transform's own rotation and scale
// play no part.
Vector3 Transform::Position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}
void Transform::SetPosition(const Vector3& p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}
Quaternion Transform::Rotation() const {
  return parent_ ? Quat::Normalize(parent_->Rotation() * localRotation_) : localRotation_;
}
// Solves parent * local = q for local, hence the inverse on the left.
void Transform::SetRotation(const Quaternion& q) {
  SetLocalRotation(parent_ ? Quat::Inverse(parent_->Rotation()) * q : q);
}
// Multiplies the scales axis by axis and ignores rotation, so under a rotated parent with uneven
// scale it is only an approximation.
Vector3 Transform::LossyScale() const {
  return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

// Multiplying on the right turns about the object's own axes, on the left about the world's axes.
void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
  Quaternion q = Quat::Euler(eulerDegrees);
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * Rotation());
}
void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
  Quaternion q = Quat::AngleAxis(degrees, axis);
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * Rotation());
}
// Swings the offset from the point and turns the object by the same angle, so it keeps the same
// side towards the point. About the origin, 180 degrees around Y takes (1, 0, 0) to (-1, 0, 0).
void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  Quaternion q = Quat::AngleAxis(degrees, axis);
  SetPosition(point + q * (Position() - point));
  SetRotation(q * Rotation());
}
void Transform::Translate(const Vector3& delta, Space space) {
  SetPosition(Position() + (space == Space::Self ? TransformDirection(delta) : delta));
}
void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
  Vector3 d = worldPoint - Position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation is kept.
  if (glm::dot(d, d) < 1e-12f) return;
  SetRotation(Quat::LookRotation(d, worldUp));
}

// The fourth component of 1 brings in the translation; TransformVector passes 0, so only rotation
// and scale act on it.
Vector3 Transform::TransformPoint(const Vector3& local) const {
  return Vector3(LocalToWorldMatrix() * Vector4(local, 1.0f));
}
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  return Vector3(WorldToLocalMatrix() * Vector4(world, 1.0f));
}
// Undoes rotation alone, so the length is kept; InverseTransformVector undoes scale as well.
Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
  return Quat::Inverse(Rotation()) * world;
}
Vector3 Transform::TransformVector(const Vector3& local) const {
  return Vector3(LocalToWorldMatrix() * Vector4(local, 0.0f));
}
Vector3 Transform::InverseTransformVector(const Vector3& world) const {
  return Vector3(WorldToLocalMatrix() * Vector4(world, 0.0f));
}

// The checks come before any change, so a refused call leaves the tree as it was. The upward walk
// starts at the new parent itself, so it also catches an object being parented to itself. With
// worldPositionStays false the local values are kept, and the object moves with its new parent.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  for (Transform* p = parent; p; p = p->parent_) {
    if (p == this) {
      Log::Error("Cannot parent " + Name() + " under its own descendant");
      return;
    }
  }
  if (parent && &parent->gameObject().world() != &gameObject().world()) {
    Log::Error("Cannot parent " + Name() + " to an object of another world");
    return;
  }
  // Read before relinking, because these are computed through parent_ and would otherwise give
  // values under the new parent.
  Vector3 pos = Position();
  Quaternion rot = Rotation();
  Vector3 scale = LossyScale();
  Transform* old = parent_;
  if (old) old->children_.erase(std::find(old->children_.begin(), old->children_.end(), this));
  parent_ = parent;
  if (parent) parent->children_.push_back(this);
  if (worldPositionStays) {
    localPosition_ = parent ? parent->InverseTransformPoint(pos) : pos;
    localRotation_ = parent ? Quat::Normalize(Quat::Inverse(parent->Rotation()) * rot) : rot;
    Vector3 ps = parent ? parent->LossyScale() : Vec::kOne;
    // A world scale of 2 under a parent scale of 4 becomes a local 0.5. Where the parent's scale
    // is zero, the world scale is stored as it is to avoid dividing by zero.
    for (int i = 0; i < 3; ++i)
      localScale_[i] = ps[i] != 0 ? scale[i] / ps[i] : scale[i];
  }
  Touch();
  // Told last, when the links are final; the old parent is passed along because the transform no
  // longer knows it.
  gameObject().world().OnParentChanged(&gameObject(), old);
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_)
    t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) {
    Log::Error("Transform child index out of range on " + Name());
    return nullptr;
  }
  return children_[static_cast<std::size_t>(index)];
}

// Goes down one level per segment, taking the first child with that name and never backtracking:
// with two children "A" of which only the second has a "B", "A/B" finds nothing. Empty segments
// are skipped, so "A//B" equals "A/B", and a path without any name returns null, not this
// transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (segment.empty()) continue;
    const Transform* next = nullptr;
    for (Transform* c : current->children_)
      if (c->gameObject().Name() == segment) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    current = next;
  }
  return current == this ? nullptr : const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

// A root has no parent list, so its place is looked up among the world's roots; one not listed
// there reports 0.
int Transform::GetSiblingIndex() const {
  if (parent_) {
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
  }
  const auto& roots = gameObject().world().Roots();
  auto it = std::find(roots.begin(), roots.end(), &gameObject());
  return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;  // root order is creation order
  auto& list = parent_->children_;
  list.erase(std::find(list.begin(), list.end(), this));
  // Clamped after the removal, so the size counts only the other siblings: of three children,
  // index 9 becomes 2, the last place.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

void Transform::DetachChildren() {
  // Each SetParent call removes the child from children_, so the loop ends by emptying the list; a
  // range-for would walk a list that changes under it. Children are detached last to first.
  while (!children_.empty())
    children_.back()->SetParent(nullptr, true);
}

// Sums the counters up to the root, so a change to an ancestor's counter shows here as well.
// Compare it for equality, not order: under another parent the sum may be lower.
unsigned long long Transform::Version() const {
  unsigned long long v = 0;
  for (const Transform* t = this; t; t = t->parent_)
    v += t->version_;
  return v;
}

void Transform::Describe(Fields& f) {
  f.Field("localPosition", localPosition_);
  f.Field("localRotation", localRotation_);
  f.Field("localScale", localScale_);
  // From here on the entries have no storage of their own; reads and writes go through the world
  // or angle methods.
  f.Property<Vector3>(
      "position", [this] { return Position(); }, [this](const Vector3& v) { SetPosition(v); });
  f.Property<Vector3>(
      "eulerAngles", [this] { return EulerAngles(); },
      [this](const Vector3& v) { SetEulerAngles(v); });
  f.Property<Vector3>(
      "localEulerAngles", [this] { return LocalEulerAngles(); },
      [this](const Vector3& v) { SetLocalEulerAngles(v); });
  f.Property<Vector3>(
      "forward", [this] { return Forward(); }, [this](const Vector3& v) { SetForward(v); });
  f.Property<Vector3>(
      "up", [this] { return Up(); }, [this](const Vector3& v) { SetUp(v); });
}

}  // namespace engine
