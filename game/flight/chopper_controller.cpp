#include "game/flight/chopper_controller.h"

#include <cmath>

#include "game/flight/joystick.h"
#include "game/flight/throttle_controller.h"
#include "game/hud/hud_canvas_script.h"
#include "game/missions/mission_controller.h"
#include "game/state/control_settings.h"

namespace game {

RC_REGISTER_COMPONENT(ChopperController);

namespace {

// Throttle changes beyond this are taken in steps of kThrottleStep per frame.
constexpr float kThrottleSnap = 0.2f;
constexpr float kThrottleStep = 0.1f;
// Bank angles up to this many degrees do not turn the helicopter.
constexpr float kBankDeadZone = 2.5f;

// A local Euler angle (0..360) as a signed angle, -180..180.
float Signed(float degrees) {
  return degrees < 180 ? degrees : degrees - 360;
}

bool IsPilot(const engine::Collision& collision) {
  return collision.gameObject && collision.gameObject->CompareTag("Player");
}

}  // namespace

void ChopperController::Describe(engine::Fields& fields) {
  fields.Field("CameraPoint", CameraPoint);
  fields.Field("engineRunning", engineRunning);
  fields.Field("motorInput", motorInput);
  fields.Field("rollInput", rollInput);
  fields.Field("yawInput", yawInput);
  fields.Field("pitchInput", pitchInput);
  fields.Field("pitchRate", pitchRate);
  fields.Field("altitudeSpeed", altitudeSpeed);
  fields.Field("fallG", fallG);
  fields.Field("COM", COM);
  fields.Field("EngineTorque", EngineTorque);
  fields.Field("idleEngineTorque", idleEngineTorque);
  fields.Field("StallMultiplier", StallMultiplier);
  fields.Field("MaxRaisingSpeed", MaxRaisingSpeed);
  fields.Field("PropellerRPM", PropellerRPM);
  fields.Field("PropellerRPMNext", PropellerRPMNext);
  fields.Field("PropellerRPMIdle", PropellerRPMIdle);
  fields.Field("propellerIdle", propellerIdle);
  fields.Field("motorInputNext", motorInputNext);
  fields.Field("joystick", joystick);
  fields.Field("yawHurricane", yawHurricane);
  fields.Field("yawRudderTrim", yawRudderTrim);
  fields.Field("yawFuelBalance", yawFuelBalance);
  fields.Field("missionController", missionController);
  fields.Field("layerMaskNotCargo", layerMaskNotCargo);
  fields.Field("f", f);
  fields.Field("r", r);
  fields.Field("u", u);
  fields.Field("myBody", myBody);
  fields.Field("ThisTransform", ThisTransform);
  fields.Field("isLanded", isLanded);
  fields.Method("breakAircraft", &ChopperController::breakAircraft);
  fields.Method("stopafterland", &ChopperController::stopafterland);
  DescribeEngine(fields);
}

void ChopperController::Start() {
  myBody = GetComponent<engine::Rigidbody>();
  ThisTransform = &transform();
  PropellerRPMIdle = 60;
  PropellerRPM = 0;
  PropellerRPMNext = 3;

  missionController = engine::FindObjectOfType<MissionController>();
  HudCanvasScript* hud = missionController ? missionController->hudCanvasScript.Get() : nullptr;
  if (hud && hud->Manche) joystick = hud->Manche->GetComponentInChildren<Joystick>(true);

  if (COM && myBody)
    myBody->SetCenterOfMass(engine::Vec::Scale(COM->LocalPosition(), transform().LocalScale()));
  layerMaskNotCargo = -16385;

  if (auto* throttle = GetComponentInChildren<ThrottleController>(true))
    throttle->Init(transform(), hud ? hud->SliderThrottle.Get() : nullptr);
}

void ChopperController::Update() {
  FollowThrottle();
  UpdateRotorSpeed(engine::Time::DeltaTime());
}

void ChopperController::FollowThrottle() {
  // No power until the rotor has reached idle speed.
  if (PropellerRPM < PropellerRPMIdle) {
    motorInput = 0;
    return;
  }
  if (std::fabs(motorInput - motorInputNext) > kThrottleSnap) {
    motorInput += motorInputNext > motorInput ? kThrottleStep : -kThrottleStep;
    motorInput = engine::Math::Clamp01(motorInput);
  } else {
    motorInput = motorInputNext;
  }
}

void ChopperController::UpdateRotorSpeed(float dt) {
  float rate;
  if (engineRunning) {
    PropellerRPMNext = std::max(motorInput * 100, PropellerRPMIdle);
    rate = 0.1f;
  } else {
    // A rotor without power slows more gently as it loses speed.
    rate = PropellerRPM / 100;
  }
  const float b = std::max(rate, 0.01f);
  if (b == 0.01f) PropellerRPMNext = -0.1f;  // a stopping rotor settles just below zero
  if (propellerIdle) PropellerRPMNext = PropellerRPMIdle * 0.2f;
  const float step = b * dt * 200;
  // Spinning down is ten times slower than spinning up.
  if (PropellerRPM < PropellerRPMNext)
    PropellerRPM += step;
  else
    PropellerRPM -= step / 10;
  if (std::fabs(PropellerRPM - PropellerRPMNext) < 2 * step) PropellerRPM = PropellerRPMNext;
}

void ChopperController::FixedUpdate() {
  const float dt = engine::Time::DeltaTime();
  EngineStep(dt);
  // The engine sound follows here, between the engine step and the pitch drag.
  PitchDragStep();
}

bool ChopperController::StickMode() const {
  return missionController && missionController->joystickenabled;
}

void ChopperController::EngineStep(float dt) {
  engine::Transform& t = transform();
  engine::Rigidbody* body = myBody.Get();
  if (body) altitudeSpeed = t.InverseTransformDirection(body->Velocity()).y;

  // Lift along the helicopter's own up axis.
  if (!engineRunning) {
    pitchInput = rollInput = yawInput = 0;
  } else if (body) {
    if (motorInput == 0)
      body->AddRelativeForce({0, idleEngineTorque, 0});
    else if (altitudeSpeed < MaxRaisingSpeed)
      body->AddRelativeForce({0, EngineTorque * motorInput, 0});
  }

  // A bank turns the helicopter toward the lower side and halves the pilot's own yaw.
  const float z = t.LocalEulerAngles().z;
  const float bank = z < 180 ? z : 360 - z;
  if (bank > kBankDeadZone) {
    if (z < 180)
      yawInput = -(z / 180) * 3 + yawInput * 0.5f;
    else
      yawInput = ((360 - z) / 180) * 3 + yawInput * 0.5f;
  }

  // Storm, rudder trim and fuel imbalance pull on yaw and roll alike.
  const float bias = yawHurricane + yawRudderTrim + yawFuelBalance;
  yawInput += bias;
  rollInput += bias;

  if (isLanded) {
    pitchInput = rollInput = yawInput = 0;
  } else {
    yawInput = engine::Math::Clamp(yawInput, -1.0f, 1.0f);
    rollInput = engine::Math::Clamp(rollInput, -1.0f, 1.0f);
    pitchInput = engine::Math::Clamp(pitchInput, -1.0f, 1.0f);
  }

  if (StickMode()) {
    // The stick acts as it is, on the ground too; its pitch term is per step, not per second.
    const engine::Vector3 knob = joystick ? joystick->newPos : engine::Vector3{0, 0, 0};
    const ControlSettings& settings = ControlSettings::Current();  // inversion, sensitivity
    f = {0, 0, -settings.ShapeRoll(knob.x, false) / 3 * dt};
    r = {settings.ShapePitch(knob.y, false) / 150, 0, 0};
  } else {
    f = {0, 0, rollInput};
    r = {pitchInput, 0, 0};
  }
  // Yaw about the world vertical as seen from the helicopter: weaker when tilted, reversed
  // upside down.
  u = {0, t.Up().y * yawInput, 0};

  t.Rotate(f, engine::Space::Self);
  t.Rotate(r, engine::Space::Self);
  t.Rotate(u, engine::Space::Self);
}

void ChopperController::PitchDragStep() {
  pitchRate = Signed(transform().LocalEulerAngles().x);
  fallG = std::fabs(pitchRate) * StallMultiplier;
  if (engine::Rigidbody* body = myBody.Get()) body->AddForce({0, -fallG, 0});
}

void ChopperController::OnCollisionEnter(const engine::Collision& collision) {
  // The pilot walking into the helicopter never counts as ground.
  if (!IsPilot(collision)) isLanded = true;
}

void ChopperController::OnCollisionExit(const engine::Collision& collision) {
  if (!IsPilot(collision)) isLanded = false;
}

void ChopperController::breakAircraft() {
  if (engine::Rigidbody* body = myBody.Get()) {
    body->SetVelocity({0, 0, 0});
    body->SetAngularVelocity({0, 0, 0});
  }
}

engine::Coroutine ChopperController::stopafterland() {
  for (;;) {
    breakAircraft();
    co_await engine::WaitForSeconds(0.05f);
  }
}

}  // namespace game
