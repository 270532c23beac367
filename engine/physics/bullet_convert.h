/*
 * Converts vectors, quaternions and poses between the engine's GLM types and Bullet's by copying
 * components; the pose and translation helpers are built from the vector and quaternion ones.
 */
#pragma once
// Internal to engine/physics: conversions between the engine's GLM types and Bullet's.
#include <LinearMath/btTransform.h>

#include "engine/physics/physics_types.h"

namespace engine::physics {

inline btVector3 ToBt(const Vector3& v) {
  return {v.x, v.y, v.z};
}
inline Vector3 ToVec(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quaternion& q) {
  return {q.x, q.y, q.z, q.w};
}
// Quaternion's constructor takes w first, while btQuaternion's takes it last.
inline Quaternion ToQuat(const btQuaternion& q) {
  return Quaternion(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBt(const Pose& pose) {
  return btTransform(ToBt(pose.rotation), ToBt(pose.position));
}
inline Pose ToPose(const btTransform& t) {
  return {ToVec(t.getOrigin()), ToQuat(t.getRotation())};
}
inline btTransform Translation(const Vector3& v) {
  return btTransform(btQuaternion::getIdentity(), ToBt(v));
}

}  // namespace engine::physics
