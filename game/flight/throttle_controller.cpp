/*
 * Passes the HUD slider's value to the helicopter once per frame. getPlane and getSlider supply
 * the two ends, and until both are set Update returns early and sends nothing. ReadSlider keeps no
 * state, so the test pilot also uses it to read the lever.
 */
#include "game/flight/throttle_controller.h"

#include "engine/ui/slider.h"
#include "game/flight/helicopter.h"
#include "game/flight/joystick_manche.h"
#include "game/hud/hud_widgets.h"

namespace game {

RC_REGISTER_COMPONENT(ThrottleController);

namespace {
const bool registered [[maybe_unused]] = [] {
  engine::RegisterStaticField("ThrottleController.actualThrottle",
                              ThrottleController::actualThrottle);
  return true;
}();
}  // namespace

void ThrottleController::Describe(engine::Fields& f) {
  f.Field("slider", slider);
  f.Field("aircraft", aircraft);
  f.Field("throttle", throttle);
  f.Field("oldInput", oldInput);
  f.Field("input0To1", input0To1);
  f.Method("onValueChange", &ThrottleController::onValueChange);
}

void ThrottleController::getPlane(engine::Transform* plane) {
  // A null plane clears the aircraft, which stops the relay in Update.
  aircraft = plane ? plane->gameObject().GetComponent<Helicopter>() : nullptr;
  indiceOnFire = -1;
}

void ThrottleController::getSlider(engine::GameObject* throttleSlider) {
  slider = throttleSlider;
}

void ThrottleController::onValueChange() {
  JoystickController::touchCounter = 2;
}

// The Slider widget wins when an object has both kinds. value is left untouched on false, so
// callers must check the result before using it.
bool ThrottleController::ReadSlider(const engine::GameObject* throttleSlider, float& value) {
  if (!throttleSlider) return false;
  if (const auto* widget = throttleSlider->GetComponent<engine::ui::Slider>()) {
    value = widget->Value();
    return true;
  }
  if (const auto* standIn = throttleSlider->GetComponent<HudSlider>()) {
    value = standIn->value;
    return true;
  }
  return false;
}

void ThrottleController::Update() {
  if (!aircraft) return;
  float value = 0;
  if (!ReadSlider(slider.Get(), value)) return;
  throttle = value;
  actualThrottle = throttle;
  aircraft->setThrottle(throttle);
  oldInput = input0To1 = throttle;
}

}  // namespace game
