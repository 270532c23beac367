#pragma once
// The tilt filter and its calibration. The state is process-wide: every instance filters the
// same reading, and anyone may calibrate or read the calibrated tilt. Once per physics step the
// device acceleration (normalised) is smoothed into `accel`; `Calibrate` takes the way the
// device is held at that moment as neutral; `FixedAcceleration` gives the tilt relative to it.
//
// Until the first calibration the matrix is all zero, so the calibrated pitch reads 0 and only
// the roll acts, which is the filtered raw reading and never calibrated.
#include "engine/core/core.h"

namespace game {

class CalibrationManager : public engine::Component {
  RC_COMPONENT(CalibrationManager)
 public:
  static inline engine::Vector3 accel{0, 0, 0};  // filtered acceleration, unit length or less
  static inline engine::Vector3 prev{0, 0, 0};   // the filtered value of the step before
  static inline float kFilterFactor = 0.5f;      // weight of the new reading
  static inline engine::Vector3 accelerationSnapshot{0, 0, 0};
  static inline engine::Matrix4 calibrationMatrix{0.0f};

  // Tilts smaller than this (in g) on x and y are damped by the step length x 25.
  static constexpr float kSmallTilt = 0.1f;

  static void Calibrate();
  // Calibrate, callable by name ("Calibrate") from events and scenarios.
  void CalibrateNow() { Calibrate(); }
  // The calibrated tilt: x the filtered roll reading, y and z through the calibration; small
  // x and y damped.
  static engine::Vector3 FixedAcceleration();
  // One step of the filter with a device reading in g.
  static void Filter(const engine::Vector3& reading);
  // Back to the state of a fresh process (tests, a new flight session).
  static void ResetState();

  void Describe(engine::Fields& f) override;

 protected:
  void FixedUpdate() override;

 private:
  static inline double lastFilteredStep_ = -1;  // game time of the step last filtered
};

}  // namespace game
