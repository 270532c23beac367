#pragma once
// Small motion components of the shot lists: a straight drift and a turn to face a target
// (the spin of a pivot is RotateNode's).
#include "engine/core/core.h"

namespace game {

// Every physics step, in the order z, y, x for each axis with a speed: along the world's axes,
// or (isLocal) along the object's own forward, up and right taken into its parent's space.
class LinearMove final : public engine::Component {
  RC_COMPONENT(LinearMove)
 public:
  engine::Vector3 linearSpeed{0, 0, 0};  // m per second along x, y, z
  bool isLocal = false;
  engine::Ref<engine::Transform> ThisTransform;

  void Describe(engine::Fields& f) override;

 protected:
  void FixedUpdate() override;
};

// After the others' per-frame work, faces `target` (when there is one).
class SmoothLookAt final : public engine::Component {
  RC_COMPONENT(SmoothLookAt)
 public:
  engine::Ref<engine::Transform> target;
  float damping = 6;
  bool smooth = false;
  float minDistance = 10;
  engine::Ref<engine::Transform> ThisTransform;

  void Describe(engine::Fields& f) override;

 protected:
  void Awake() override { smooth = false; }
  void LateUpdate() override;
};

}  // namespace game
