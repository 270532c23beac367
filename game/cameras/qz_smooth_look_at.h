#pragma once
// Keeps its object aimed just below the rig's look-at target (the helicopter's camera point),
// every physics step, as the helicopter moves.
#include "engine/core/core.h"

namespace game {

class CameraManager;

class QZSmoothLookAt final : public engine::Component {
  RC_COMPONENT(QZSmoothLookAt)
 public:
  engine::Ref<CameraManager> cameraManager;

  static constexpr float kExtraPitch = 6;  // degrees down past the target

  void Aim();
  void Describe(engine::Fields& f) override;

 protected:
  void FixedUpdate() override { Aim(); }
  // A view made current between physics steps is aimed at once, not a step later.
  void OnEnable() override { Aim(); }
};

}  // namespace game
