#pragma once
// The throttle relay on the helicopter's child "ThrottleController": once per frame it hands
// the HUD throttle slider's value (0..1) to Helicopter.setThrottle. The flight model gives it
// the helicopter and the slider when it starts (getPlane, getSlider; Init does both).
//
// The slider is the object holding the HUD's Slider widget (or the HUD's HudSlider stand-in).
#include "engine/core/core.h"

namespace game {

class Helicopter;

class ThrottleController : public engine::Component {
  RC_COMPONENT(ThrottleController)
 public:
  engine::Ref<engine::GameObject> slider;  // the HUD throttle slider
  engine::Ref<Helicopter> aircraft;
  float throttle = 0;
  float oldInput = 0;
  float input0To1 = 0;

  static inline float actualThrottle = 0;  // the last slider value, process-wide
  static inline int indiceOnFire = -1;

  // Takes the Helicopter component of the given object; indiceOnFire = -1.
  void getPlane(engine::Transform* plane);
  void getSlider(engine::GameObject* throttleSlider);
  void Init(engine::Transform& helicopterRoot, engine::GameObject* throttleSlider) {
    getPlane(&helicopterRoot);
    getSlider(throttleSlider);
  }
  // Bound to the slider's change event: marks the touch-pad counter, nothing for flight.
  void onValueChange();

  // The value of a slider object (Slider widget or stand-in); false when it has neither.
  static bool ReadSlider(const engine::GameObject* throttleSlider, float& value);

  void Describe(engine::Fields& f) override;

 protected:
  void Update() override;
};

}  // namespace game
