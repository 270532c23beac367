#pragma once
// The throttle relay on the helicopter's child "ThrottleController". The flight model hands it
// the helicopter and the HUD throttle slider when it starts; relaying the slider's value to
// Helicopter.setThrottle every frame comes with the flight controls.
#include "engine/core/core.h"

namespace game {

class Helicopter;

class ThrottleController : public engine::Component {
  RC_COMPONENT(ThrottleController)
 public:
  engine::Ref<engine::Transform> helicopterTransform;
  engine::Ref<Helicopter> helicopter;
  engine::Ref<engine::GameObject> sliderThrottle;  // the HUD's throttle slider, may be null

  void Describe(engine::Fields& f) override;
  void Init(engine::Transform& helicopterRoot, engine::GameObject* slider);
};

}  // namespace game
