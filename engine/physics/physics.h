#pragma once
// Scene queries and global settings of the current engine's physics world.
// Layer masks: bit n set = layer n is seen.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/physics/collision.h"

namespace engine {

class Collider;

class Physics {
 public:
  static constexpr int kAllLayers = -1;
  // Everything but layer 2, the layer of objects that rays should not see.
  static constexpr int kDefaultRaycastLayers = ~(1 << 2);
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The nearest collider along the ray within maxDistance; a ray that starts inside a collider
  // does not see that collider. Triggers count unless QueriesHitTriggers() is false.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers);
  static bool Raycast(const Vector3& origin, const Vector3& direction,
                      float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers);
  // Every collider touching or inside the sphere, in creation order.
  static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                              int layerMask = kAllLayers);

  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  static Vector3 Gravity();
  static void SetGravity(const Vector3& gravity);
  static bool QueriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);

  // Takes Transform writes made since the last step now, so that queries see them.
  static void SyncTransforms();
};

}  // namespace engine
