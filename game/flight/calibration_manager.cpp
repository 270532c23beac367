/*
 * Smooths the device's acceleration and expresses it relative to a chosen neutral hold.
 * FixedUpdate passes a reading to Filter, which updates accel; Calibrate turns the current accel
 * into a matrix, and FixedAcceleration applies that matrix to later values. All of this state is
 * static, so a calibration or reset acts on every instance.
 */
#include "game/flight/calibration_manager.h"

#include "engine/input/input.h"

namespace game {

RC_REGISTER_COMPONENT(CalibrationManager);

namespace {
const bool registered [[maybe_unused]] = [] {
  engine::RegisterStaticField("CalibrationManager.accel", CalibrationManager::accel);
  engine::RegisterStaticField("CalibrationManager.kFilterFactor",
                              CalibrationManager::kFilterFactor);
  engine::RegisterStaticField("CalibrationManager.accelerationSnapshot",
                              CalibrationManager::accelerationSnapshot);
  return true;
}();
}  // namespace

void CalibrationManager::Describe(engine::Fields& f) {
  f.Method("Calibrate", &CalibrationManager::CalibrateNow);
}

void CalibrationManager::FixedUpdate() {
  // The state is shared: with several managers in the scene the reading is still filtered once
  // per physics step.
  const double step = engine::Engine::Current().TimeData().fixedTime;
  if (step == lastFilteredStep_) return;
  lastFilteredStep_ = step;
  Filter(engine::Input::Acceleration());
}

void CalibrationManager::Filter(const engine::Vector3& reading) {
  // With a factor of 0.5 and a steady reading of (0, 0, -1), z goes from 0 to -0.5, -0.75, then
  // -0.875, so a calibration made in the first steps works from a short vector.
  accel = engine::Vec::Normalized(reading) * kFilterFactor + prev * (1 - kFilterFactor);
  prev = accel;
}

void CalibrationManager::Calibrate() {
  accelerationSnapshot = accel;
  // Before any reading the snapshot is zero: no direction to turn to, so hold as lying flat.
  const engine::Quaternion r = engine::Vec::SqrMagnitude(accelerationSnapshot) > 1e-12f
                                   ? engine::Quat::FromToRotation({0, 0, -1}, accelerationSnapshot)
                                   : engine::Quat::Identity();
  // r turns (0, 0, -1) to the held direction; its inverse brings that direction back, so the
  // neutral hold reads y = 0.
  calibrationMatrix = glm::inverse(engine::TRS({0, 0, 0}, r, {1, 1, 1}));
}

engine::Vector3 CalibrationManager::FixedAcceleration() {
  const engine::Vector4 c = calibrationMatrix * engine::Vector4(accel, 0.0f);
  // x bypasses the matrix, so calibration leaves the roll reading as filtered.
  engine::Vector3 result{accel.x, c.y, c.z};
  // At a step of 0.02 s the damping is 0.5: a tilt of 0.08 becomes 0.04, while 0.1 passes
  // unchanged.
  const float damping = engine::Time::FixedDeltaTime() * 25;
  if (result.x > -kSmallTilt && result.x < kSmallTilt) result.x *= damping;
  if (result.y > -kSmallTilt && result.y < kSmallTilt) result.y *= damping;
  return result;
}

void CalibrationManager::ResetState() {
  accel = prev = accelerationSnapshot = {0, 0, 0};
  // The factor is writable despite its k prefix, so it is restored along with the rest.
  kFilterFactor = 0.5f;
  calibrationMatrix = engine::Matrix4(0.0f);
  // No step has the time -1, so the next physics step is filtered even if the clock has not moved
  // on.
  lastFilteredStep_ = -1;
}

}  // namespace game
