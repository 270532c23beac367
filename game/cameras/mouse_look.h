#pragma once
// The clear view's free look: dragging on the world turns the head, within limits (no looking
// more than 50 degrees down or 70 up, nor more than 115 degrees to the right or 130 to the
// left); `centerView` eases it back to the rest rotation.
#include "engine/core/core.h"

namespace game {

class MouseLook final : public engine::Component {
  RC_COMPONENT(MouseLook)
 public:
  bool FirstClick = true;
  engine::Vector3 MouseStart{0, 0, 0};
  float CameraAngleX = 0;  // yaw rate offset, zero at rest
  float CameraAngleY = 0;  // pitch rate offset
  float speedOfRotationX = 0.16f;
  float speedOfRotationY = 0.1f;
  engine::Quaternion resetQuaternion = engine::Quat::Identity();
  int ctdReset = 0;
  int ctdLook = 0;
  int ctdCenterView = 0;
  bool canCenterView = false;
  engine::Ref<engine::Transform> ThisTransform;

  static constexpr int kMaxCentringFrames = 31;
  static constexpr float kCentringRate = 5;  // slerp factor per second
  static constexpr float kSnap = 0.005f;     // quaternion component tolerance

  void centerView() { canCenterView = true; }
  // Local Euler angles (degrees, [0, 360)) with pitch and yaw kept out of the forbidden ranges.
  static engine::Vector3 Limit(engine::Vector3 angles);

  void Describe(engine::Fields& f) override;

 protected:
  void Awake() override { ThisTransform = &transform(); }
  void LateUpdate() override;

 private:
  bool pressed_ = false;
};

}  // namespace game
