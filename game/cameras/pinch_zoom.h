#pragma once
// Two fingers pinch the main camera's field of view: spreading them narrows it (zooms in),
// closing them widens it, half a degree per pixel, never outside [0.1, 179.9].
#include "engine/core/core.h"

namespace game {

class CameraManager;

class PinchZoom final : public engine::Component {
  RC_COMPONENT(PinchZoom)
 public:
  float perspectiveZoomSpeed = 0.5f;
  engine::Ref<CameraManager> cameraManager;

  static constexpr float kMinFieldOfView = 0.1f, kMaxFieldOfView = 179.9f;

  // The field of view after a pinch from `previousGap` to `gap` pixels between the fingers.
  static float Zoomed(float fieldOfView, float previousGap, float gap, float speed);

  void Describe(engine::Fields& f) override;

 protected:
  void Update() override;
};

}  // namespace game
