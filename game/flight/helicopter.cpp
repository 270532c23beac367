/*
 * Passes the controls' values on to the flight controller: the three stick values wait here until
 * Update copies them, while setThrottle writes through at once.
 */
#include "game/flight/helicopter.h"

#include "game/flight/chopper_controller.h"

namespace game {

RC_REGISTER_COMPONENT(Helicopter);

void Helicopter::Describe(engine::Fields& f) {
  f.Field("chopper", chopper);
  f.Field("inputAileron", inputAileron);
  f.Field("inputRudder", inputRudder);
  f.Field("inputNose", inputNose);
  f.Field("ThisTransform", ThisTransform);
  f.Method("setThrottle", &Helicopter::setThrottle);
}

void Helicopter::Start() {
  chopper = GetComponent<ChopperController>();
  ThisTransform = &transform();
}

void Helicopter::setThrottle(float value) {
  // The throttle relay may run before this component has started.
  if (!chopper) chopper = GetComponent<ChopperController>();
  // Without a controller on the object the value is dropped, not kept for later.
  if (chopper) chopper->motorInputNext = value;
}

void Helicopter::Update() {
  if (!chopper) return;
  chopper->pitchInput = inputNose;
  chopper->rollInput = inputAileron;
  chopper->yawInput = inputRudder;
}

}  // namespace game
