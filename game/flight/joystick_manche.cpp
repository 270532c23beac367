#include "game/flight/joystick_manche.h"

#include <cmath>

#include "engine/input/input.h"
#include "game/flight/attitude_assist.h"
#include "game/flight/calibration_manager.h"
#include "game/flight/chopper_controller.h"
#include "game/flight/device_info.h"
#include "game/flight/helicopter.h"
#include "game/flight/joystick.h"
#include "game/hud/hud_auto_pilot.h"
#include "game/hud/hud_canvas_script.h"
#include "game/missions/mission_controller.h"
#include "game/state/control_settings.h"

namespace game {

RC_REGISTER_COMPONENT(JoystickManche);

namespace {
// Scales the calibrated tilt (g, per step) into commands.
constexpr float kTiltGain = 40;
// A tilt command beyond this counts as the player steering (a phone is never held still).
constexpr float kTiltHeld = 0.1f;

const bool registered [[maybe_unused]] = [] {
  engine::RegisterStaticField("JoystickManche.usingAccelerometer",
                              JoystickManche::usingAccelerometer);
  engine::RegisterStaticField("JoystickManche.axis", JoystickManche::axis);
  return true;
}();
}  // namespace

void JoystickManche::Describe(engine::Fields& f) {
  f.Field("manualX", manualX);
  f.Field("manualY", manualY);
  f.Field("manualZ", manualZ);
  f.Field("max", max);
  f.Field("min", min);
  f.Field("accel", accel);
  f.Field("aircraft", aircraft);
  f.Field("missionController", missionController);
}

void JoystickManche::Start() {
  missionController = engine::FindObjectOfType<MissionController>();
}

void JoystickManche::ChangeRef(Helicopter* helicopter) {
  aircraft = helicopter;
}

void JoystickManche::FixedUpdate() {
  if (!aircraft) {
    engine::Transform* parent = transform().Parent();
    aircraft = parent ? parent->gameObject().GetComponent<Helicopter>() : nullptr;
    return;
  }
  const float dt = engine::Time::DeltaTime();
  bool rollHeld = false, pitchHeld = false, yawHeld = false, throttleHeld = false;
  if (!DeviceInfo::IsMobile()) {
    usingAccelerometer = false;
    manualX = engine::Input::GetAxis("Roll");
    manualY = engine::Input::GetAxis("Pitch");
    manualZ = engine::Input::GetAxis("yaw");
    axis = {manualX, manualY};
    // Held means a key down or a stick out of its dead zone right now; the smoothed value
    // still fades for a moment after the key is let go.
    rollHeld = engine::Input::GetAxisRaw("Roll") != 0;
    pitchHeld = engine::Input::GetAxisRaw("Pitch") != 0;
    yawHeld = engine::Input::GetAxisRaw("yaw") != 0;
    throttleHeld = engine::Input::GetAxisRaw("Throttle") != 0;
    // The player's settings (pitch inversion, sensitivity) shape the commands before the
    // assist, which then levels from what the player actually asked for.
    manualX = ControlSettings::Current().ShapeRoll(manualX, false);
    manualY = ControlSettings::Current().ShapePitch(manualY, false);
  } else if (usingAccelerometer) {
    const engine::Vector3 v = CalibrationManager::FixedAcceleration() * (dt * kTiltGain);
    accel = v;
    manualY = ControlSettings::Current().ShapePitch(v.y, true);
    manualX = ControlSettings::Current().ShapeRoll(-v.x, true);
    axis = {-v.x, v.y};
    rollHeld = std::fabs(manualX) > kTiltHeld;
    pitchHeld = std::fabs(manualY) > kTiltHeld;
  }
  ApplyPilotAids(rollHeld, pitchHeld, yawHeld, throttleHeld, dt);

  manualX = engine::Math::Clamp(manualX, -max, max);
  manualY = engine::Math::Clamp(manualY, -max, max);
  manualZ = engine::Math::Clamp(manualZ, -max, max);
  if (std::fabs(manualX) < min) manualX = 0;
  if (std::fabs(manualZ) < min) manualZ = 0;

  aircraft->inputAileron = manualX;
  aircraft->inputNose = manualY;
  aircraft->inputRudder = manualZ;
}

void JoystickManche::ApplyPilotAids(bool rollHeld, bool pitchHeld, bool yawHeld, bool throttleHeld,
                                    float dt) {
  // Only the helicopter being flown: a parked one keeps its handler too.
  engine::GameObject& helicopter = aircraft->gameObject();
  if (!missionController || missionController->HelicopterInGame.Get() != &helicopter) return;
  HudCanvasScript* hud = missionController->hudCanvasScript.Get();
  if (!autopilot_ && hud) autopilot_ = hud->gameObject().GetComponentInChildren<HUDAutoPilot>(true);
  // With the pilot out of the seat the flight model is off: the autopilot lets go too.
  const ChopperController* flying = aircraft->chopper.Get();
  if (autopilot_ && autopilot_->engaged && flying && !flying->IsEnabled()) autopilot_->Disengage();
  if (missionController->joystickenabled) {
    // The flight model reads the on-screen stick itself: the autopilot moves its knob, as a
    // finger would, and the assist has no part.
    if (autopilot_ && autopilot_->engaged)
      FlyTheStick(yawHeld || throttleHeld, dt);
    else
      stickSet_ = false;
    return;
  }
  if (autopilot_ && autopilot_->engaged) {
    if (rollHeld || pitchHeld || yawHeld || throttleHeld)
      autopilot_->Disengage();
    else if (autopilot_->Fly(helicopter, dt, manualX, manualY, manualZ))
      return;
  }
  if (!AttitudeAssist::Enabled()) return;
  const ChopperController* chopper = aircraft->chopper.Get();
  const float bias =
      chopper ? chopper->yawHurricane + chopper->yawRudderTrim + chopper->yawFuelBalance : 0;
  AttitudeAssist::Apply(helicopter.transform().Rotation(), bias, rollHeld, pitchHeld, manualX,
                        manualY);
}

void JoystickManche::FlyTheStick(bool handsOnKeys, float dt) {
  const ChopperController* chopper = aircraft->chopper.Get();
  Joystick* stick = chopper ? chopper->joystick.Get() : nullptr;
  if (!stick) {
    autopilot_->Disengage();
    return;
  }
  // The knob eases home between steps when no finger holds it; anything else moving it is the
  // player's hand.
  const engine::Vector3 knob = stick->newPos;
  const bool moved =
      stickSet_ && glm::length(knob - stickKnob_) > 0.25f * glm::length(stickKnob_) + 2;
  float roll = 0, pitch = 0;
  if (handsOnKeys || moved || !autopilot_->Fly(aircraft->gameObject(), dt, roll, pitch, manualZ)) {
    autopilot_->Disengage();
    stickSet_ = false;
    return;
  }
  // The flight model turns by -knob.x / 3 * dt of roll and knob.y / 150 of pitch per step.
  const float range = static_cast<float>(stick->MovementRange);
  const float perRoll = dt > 0 ? 3 / dt : 0;
  stickKnob_ = {engine::Math::Clamp(-roll * perRoll, -range, range),
                engine::Math::Clamp(pitch * 150, -range, range), 0};
  stick->newPos = stickKnob_;
  stickSet_ = true;
}

}  // namespace game
