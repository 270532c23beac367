/*
 * Runs the autopilot panel and flies the helicopter by it. The set methods mark a dial as held,
 * and Update steps held dials at a quickening pace until stopUpdate. Once Engage succeeds, Fly
 * turns the dial values into a goal for the flight director, hands back the stick commands and
 * moves the HUD throttle lever itself. The lever is also a way out: if it is not where Fly last
 * left it, the autopilot lets go.
 */
#include "game/hud/hud_auto_pilot.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "game/flight/flight_readout.h"
#include "game/hud/hud_canvas_script.h"
#include "game/hud/hud_digital.h"
#include "game/hud/hud_widgets.h"
#include "game/missions/mission_controller.h"
#include "toolkit/ui_bitmap_font.h"

namespace game {

RC_REGISTER_COMPONENT(HUDAutoPilot);

namespace {
void Show(const engine::Ref<HUDDigital>& display, int value) {
  if (display) display->setNumber(value);
}

// The airspeed indicator reads 2.5 per m/s (MissionController.heliVelocity).
constexpr float kReadoutPerMetrePerSecond = 2.5f;
// A dialled 500 becomes 2.54 m/s.
constexpr float kMetresPerSecondPerFootPerMinute = 0.3048f / 60;
// The throttle lever moves no faster than a held throttle key moves it (units per second).
constexpr float kLeverRate = 0.6f;
// A lever this far from where the autopilot left it was moved by the player.
constexpr float kLeverTouched = 1e-3f;
const engine::Color kEngagedColour{0.13f, 0.55f, 0.26f, 0.95f};
const engine::Color kIdleColour{0.1f, 0.17f, 0.25f, 0.85f};

// Tries the widgets in the same order as WriteLever, so reading and writing reach the same one.
// value is untouched when this returns false.
bool ReadLever(const engine::GameObject* lever, float& value) {
  if (!lever) return false;
  if (const auto* widget = lever->GetComponent<engine::ui::Slider>()) {
    value = widget->Value();
    return true;
  }
  if (const auto* standIn = lever->GetComponent<HudSlider>()) {
    value = standIn->value;
    return true;
  }
  return false;
}

void WriteLever(engine::GameObject* lever, float value) {
  if (auto* widget = lever->GetComponent<engine::ui::Slider>())
    widget->SetValue(value);
  else if (auto* standIn = lever->GetComponent<HudSlider>())
    standIn->value = value;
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
  f.Field("engaged", engaged);
  f.Field("engageButton", engageButton);
  f.Method("setIAS", &HUDAutoPilot::setIAS);
  f.Method("setHeading", &HUDAutoPilot::setHeading);
  f.Method("setVerticalSpeed", &HUDAutoPilot::setVerticalSpeed);
  f.Method("setAltitude", &HUDAutoPilot::setAltitude);
  f.Method("stopUpdate", &HUDAutoPilot::stopUpdate);
  f.Method("toggleEngage", &HUDAutoPilot::toggleEngage);
  f.Method("Engage", &HUDAutoPilot::Engage);
  f.Method("Disengage", &HUDAutoPilot::Disengage);
}

int HUDAutoPilot::StepIAS(int value, bool up) {
  return std::max(0, value + (up ? 1 : -1));
}

// Adding 360 before the second remainder keeps the result in 0..359, since C++ gives -1 % 360 as
// -1: one step down from 0 gives 359.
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
  ShowEngaged();
}

// With ctd at 0 the next Update steps at once instead of waiting a full interval, and the pace
// drops back to slow after an earlier fast run.
void HUDAutoPilot::Press(bool& update, bool& direction, bool up) {
  direction = up;
  update = true;
  ctd = 0;
  timing = originalTiming;
}

void HUDAutoPilot::setIAS(bool up) {
  // Engage reads this mark, so a value dialled to 0 on purpose is kept rather than replaced by the
  // current speed.
  dialled_[0] = true;
  Press(updateIAS, upIAS, up);
}
void HUDAutoPilot::setHeading(bool up) {
  dialled_[1] = true;
  Press(updateHeading, upHeading, up);
}
void HUDAutoPilot::setVerticalSpeed(bool up) {
  dialled_[2] = true;
  Press(updateVerticalSpeed, upVerticalSpeed, up);
}
void HUDAutoPilot::setAltitude(bool up) {
  dialled_[3] = true;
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
  // With originalTiming 20, steps fall on ctd 0 and 20, then every 10 from 40, then every 5 from
  // 80. Below 4 the last division gives 0, which the guard above raises to 1.
  if (ctd == 2 * originalTiming) timing = originalTiming / 2;
  if (ctd == 4 * originalTiming) timing = originalTiming / 4;
}

MissionController* HUDAutoPilot::Missions() {
  if (!missions_) missions_ = engine::FindObjectOfType<MissionController>();
  return missions_.Get();
}

// Null when a link in the chain is missing; Fly then steers without touching the throttle.
engine::GameObject* HUDAutoPilot::Lever() {
  MissionController* missions = Missions();
  HudCanvasScript* hud = missions ? missions->hudCanvasScript.Get() : nullptr;
  return hud ? hud->SliderThrottle.Get() : nullptr;
}

void HUDAutoPilot::ShowEngaged() {
  if (!engageButton) return;
  if (auto* image = engageButton->GetComponent<engine::ui::Image>())
    image->color = engaged ? kEngagedColour : kIdleColour;
  if (auto* caption = engageButton->GetComponentInChildren<toolkit::UIBitmapFont>(true))
    caption->SetText(engaged ? "ENGAGED" : "ENGAGE");
}

void HUDAutoPilot::toggleEngage() {
  if (engaged)
    Disengage();
  else
    Engage();
}

// A failed readout returns before anything changes. Vertical speed is not filled in, since 0 there
// means Fly sets no climb rate.
void HUDAutoPilot::Engage() {
  MissionController* missions = Missions();
  engine::GameObject* heli = missions ? missions->HelicopterInGame.Get() : nullptr;
  FlightState state;
  Airframe airframe;
  if (!heli || !ReadFlight(*heli, state, airframe)) {
    engine::Log::Info("autopilot: nothing to engage (no helicopter in flight)");
    return;
  }
  // What was never dialled holds what the helicopter does now.
  if (!dialled_[0] && iasValue == 0) {
    // 30 m/s over the ground fills in 75.
    const float forward = std::hypot(state.velocity.x, state.velocity.z);
    Show(IAS, iasValue = static_cast<int>(std::lround(forward * kReadoutPerMetrePerSecond)));
  }
  // The remainder turns 359.6, rounded to 360, back into 0.
  if (!dialled_[1] && headingValue == 0)
    Show(heading, headingValue = static_cast<int>(std::lround(state.heading)) % 360);
  // Rounded to the nearest 100 and no lower than 100: 340 gives 300, and 30 gives 100.
  if (!dialled_[3] && altitudeValue == 0)
    Show(altitude, altitudeValue =
                       std::max(100, static_cast<int>(std::lround(state.position.y / 100) * 100)));
  engaged = true;
  // Forgets the lever position of an earlier engagement; otherwise the first Fly would take a
  // movement made since then for the player's hand and disengage.
  leverSet_ = false;
  director_.Reset();
  ShowEngaged();
}

// Does nothing when already off, so the chime sounds only on a real change.
void HUDAutoPilot::Disengage() {
  if (!engaged) return;
  engaged = false;
  ShowEngaged();
  if (engageButton)
    if (auto* chime = engageButton->GetComponent<engine::AudioSource>()) chime->Play();
}

// Returns false, with roll, pitch and yaw untouched, when the autopilot is not flying. The lever
// is compared before it is written, because the write also updates the position it is compared
// with.
bool HUDAutoPilot::Fly(engine::GameObject& helicopter, float dt, float& roll, float& pitch,
                       float& yaw) {
  if (!engaged) return false;
  engine::GameObject* lever = Lever();
  float position = 0;
  const bool haveLever = ReadLever(lever, position);
  if (haveLever && leverSet_ && std::fabs(position - lastLever_) > kLeverTouched) {
    Disengage();
    return false;
  }
  FlightState state;
  Airframe airframe;
  if (!ReadFlight(helicopter, state, airframe)) {
    Disengage();
    return false;
  }
  FlightGoal goal;
  goal.heading = static_cast<float>(headingValue);
  goal.airspeed = static_cast<float>(iasValue) / kReadoutPerMetrePerSecond;
  goal.altitude = static_cast<float>(altitudeValue);
  if (verticalSpeedValue != 0)
    goal.verticalSpeed = static_cast<float>(verticalSpeedValue) * kMetresPerSecondPerFootPerMinute;
  const FlightCommand command = director_.Steer(state, airframe, goal, FlightLimits{}, dt);
  roll = command.roll;
  pitch = command.pitch;
  yaw = command.yaw;
  // At dt 0.02 s the lever moves at most 0.012. Recording what was written lets the next frame
  // tell the player's hand from the autopilot's own movement.
  if (haveLever && command.throttle) {
    position = engine::Math::MoveTowards(position, *command.throttle, kLeverRate * dt);
    WriteLever(lever, position);
    lastLever_ = position;
    leverSet_ = true;
  }
  return true;
}

}  // namespace game
