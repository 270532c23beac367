#pragma once
// The bridge between the flight controls and the flight model: the controls write the three
// stick values here every physics step and the throttle every frame; once per frame they are
// handed to the ChopperController on the same object.
#include "engine/core/core.h"

namespace game {

class ChopperController;

class Helicopter : public engine::Component {
  RC_COMPONENT(Helicopter)
 public:
  engine::Ref<ChopperController> chopper;
  float inputAileron = 0;  // roll
  float inputRudder = 0;   // yaw
  float inputNose = 0;     // pitch
  engine::Ref<engine::Transform> ThisTransform;

  void Describe(engine::Fields& f) override;
  // The throttle target, 0..1, taken by the flight model on its next frame.
  void setThrottle(float value);

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
