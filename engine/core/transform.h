#pragma once
// Position, rotation and scale of a GameObject relative to its parent, and the object tree.
// Children keep their order (the sibling index); world values are derived from the chain of
// parents on each read.
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

enum class Space {
  World,
  Self
};

class Transform final : public Component {
  RC_COMPONENT(Transform)

 public:
  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p);
  Quaternion LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q);
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s);
  Vector3 LocalEulerAngles() const { return Quat::ToEuler(localRotation_); }
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quat::Euler(e)); }

  Vector3 Position() const;
  void SetPosition(const Vector3& p);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 EulerAngles() const { return Quat::ToEuler(Rotation()); }
  void SetEulerAngles(const Vector3& e) { SetRotation(Quat::Euler(e)); }
  // Product of the scales up the chain (exact only without rotated, non-uniform parents).
  Vector3 LossyScale() const;

  Vector3 Forward() const { return Rotation() * Vec::kForward; }
  Vector3 Up() const { return Rotation() * Vec::kUp; }
  Vector3 Right() const { return Rotation() * Vec::kRight; }
  void SetForward(const Vector3& forward) { SetRotation(Quat::LookRotation(forward, Vec::kUp)); }
  void SetUp(const Vector3& up) { SetRotation(Quat::FromToRotation(Vec::kUp, up)); }

  // Composes a rotation given as Euler degrees (z, then x, then y) onto this one, about the
  // object's own axes (Self) or the world's.
  void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
  void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
  void Translate(const Vector3& delta, Space space = Space::Self);
  void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vec::kUp);
  void LookAt(const Transform& target, const Vector3& worldUp = Vec::kUp) {
    LookAt(target.Position(), worldUp);
  }
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
  Vector3 InverseTransformDirection(const Vector3& world) const;
  Vector3 TransformVector(const Vector3& local) const;
  Vector3 InverseTransformVector(const Vector3& world) const;
  Matrix4 LocalToWorldMatrix() const;
  Matrix4 WorldToLocalMatrix() const;

  Transform* Parent() const { return parent_; }
  // With worldPositionStays the object keeps its world pose; otherwise its local values.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& Root();
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& Children() const { return children_; }
  // A child by name, or a path of names joined by '/'; inactive children are found too.
  Transform* Find(std::string_view nameOrPath) const;
  bool IsChildOf(const Transform& ancestor) const;  // true for itself as well
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  void DetachChildren();

  // Bumped on every write to this transform or any ancestor's: lets physics and rendering
  // notice moves made by game code.
  unsigned long long Version() const;

  void Describe(Fields& f) override;

 private:
  void Touch() { ++version_; }

  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  unsigned long long version_ = 0;

  friend class GameObject;
  friend class World;
};

}  // namespace engine
