#include "game/flight/joystick_manche.h"

#include <cmath>

#include "engine/input/input.h"
#include "game/flight/calibration_manager.h"
#include "game/flight/device_info.h"
#include "game/flight/helicopter.h"
#include "game/missions/mission_controller.h"

namespace game {

RC_REGISTER_COMPONENT(JoystickManche);

namespace {
// Scales the calibrated tilt (g, per step) into commands.
constexpr float kTiltGain = 40;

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
  if (!DeviceInfo::IsMobile()) {
    usingAccelerometer = false;
    manualX = engine::Input::GetAxis("Roll");
    manualY = engine::Input::GetAxis("Pitch");
    manualZ = engine::Input::GetAxis("yaw");
    axis = {manualX, manualY};
  } else if (usingAccelerometer) {
    const engine::Vector3 v = CalibrationManager::FixedAcceleration() * (dt * kTiltGain);
    accel = v;
    manualY = v.y;
    manualX = -v.x;
    axis = {-v.x, v.y};
  }

  manualX = engine::Math::Clamp(manualX, -max, max);
  manualY = engine::Math::Clamp(manualY, -max, max);
  manualZ = engine::Math::Clamp(manualZ, -max, max);
  if (std::fabs(manualX) < min) manualX = 0;
  if (std::fabs(manualZ) < min) manualZ = 0;

  aircraft->inputAileron = manualX;
  aircraft->inputNose = manualY;
  aircraft->inputRudder = manualZ;
}

}  // namespace game
