#include "game/hud/hud_auto_pilot.h"

#include <algorithm>

#include "game/hud/hud_digital.h"

namespace game {

RC_REGISTER_COMPONENT(HUDAutoPilot);

namespace {
void Show(const engine::Ref<HUDDigital>& display, int value) {
  if (display) display->setNumber(value);
}
}  // namespace

void HUDAutoPilot::Describe(engine::Fields& f) {
  f.Field("IAS", IAS);
  f.Field("heading", heading);
  f.Field("verticalSpeed", verticalSpeed);
  f.Field("altitude", altitude);
  f.Field("iasValue", iasValue);
  f.Field("headingValue", headingValue);
  f.Field("verticalSpeedValue", verticalSpeedValue);
  f.Field("altitudeValue", altitudeValue);
  f.Field("updateIAS", updateIAS);
  f.Field("updateHeading", updateHeading);
  f.Field("updateVerticalSpeed", updateVerticalSpeed);
  f.Field("updateAltitude", updateAltitude);
  f.Field("upIAS", upIAS);
  f.Field("upHeading", upHeading);
  f.Field("upVerticalSpeed", upVerticalSpeed);
  f.Field("upAltitude", upAltitude);
  f.Field("ctd", ctd);
  f.Field("originalTiming", originalTiming);
  f.Field("timing", timing);
  f.Method("setIAS", &HUDAutoPilot::setIAS);
  f.Method("setHeading", &HUDAutoPilot::setHeading);
  f.Method("setVerticalSpeed", &HUDAutoPilot::setVerticalSpeed);
  f.Method("setAltitude", &HUDAutoPilot::setAltitude);
  f.Method("stopUpdate", &HUDAutoPilot::stopUpdate);
}

int HUDAutoPilot::StepIAS(int value, bool up) {
  return std::max(0, value + (up ? 1 : -1));
}

int HUDAutoPilot::StepHeading(int value, bool up) {
  return ((value + (up ? 1 : -1)) % 360 + 360) % 360;
}

int HUDAutoPilot::StepVerticalSpeed(int value, bool up) {
  return std::clamp(value + (up ? 100 : -100), -kMaxVerticalSpeed, kMaxVerticalSpeed);
}

int HUDAutoPilot::StepAltitude(int value, bool up) {
  return std::max(0, value + (up ? 100 : -100));
}

void HUDAutoPilot::init() {
  timing = originalTiming;
  Show(IAS, 0);
  Show(heading, 0);
  Show(verticalSpeed, 0);
  Show(altitude, 0);
}

void HUDAutoPilot::Press(bool& update, bool& direction, bool up) {
  direction = up;
  update = true;
  ctd = 0;
  timing = originalTiming;
}

void HUDAutoPilot::setIAS(bool up) {
  Press(updateIAS, upIAS, up);
}
void HUDAutoPilot::setHeading(bool up) {
  Press(updateHeading, upHeading, up);
}
void HUDAutoPilot::setVerticalSpeed(bool up) {
  Press(updateVerticalSpeed, upVerticalSpeed, up);
}
void HUDAutoPilot::setAltitude(bool up) {
  Press(updateAltitude, upAltitude, up);
}

void HUDAutoPilot::stopUpdate() {
  updateIAS = updateHeading = updateVerticalSpeed = updateAltitude = false;
}

void HUDAutoPilot::Update() {
  // A bad interval from the data would divide by zero; one frame is the fastest pace.
  const bool due = ctd % std::max(1, timing) == 0;
  if (due) {
    if (updateIAS) Show(IAS, iasValue = StepIAS(iasValue, upIAS));
    if (updateHeading) Show(heading, headingValue = StepHeading(headingValue, upHeading));
    if (updateVerticalSpeed)
      Show(verticalSpeed,
           verticalSpeedValue = StepVerticalSpeed(verticalSpeedValue, upVerticalSpeed));
    if (updateAltitude) Show(altitude, altitudeValue = StepAltitude(altitudeValue, upAltitude));
  }
  ++ctd;
  if (ctd == 2 * originalTiming) timing = originalTiming / 2;
  if (ctd == 4 * originalTiming) timing = originalTiming / 4;
}

}  // namespace game
