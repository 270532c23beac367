/*
 * Shapes a fraction of time into progress, by fixed formulas or by a curve through keys. The
 * formulas do not clamp their input, while the curve holds its end values outside the keys.
 */
#include "game/cameras/cinematic_easing.h"

#include <cmath>
#include <numbers>

namespace game {

namespace Easing {
float Linear(float t) {
  return t;
}
float Sinerp(float t) {
  return std::sin(t * std::numbers::pi_v<float> / 2);
}
float Coserp(float t) {
  return 1 - std::cos(t * std::numbers::pi_v<float> / 2);
}
float ExponentialMovement(float t) {
  return t * t;
}
float Smoothstep(float t) {
  return t * t * (3 - 2 * t);
}
float Smootherstep(float t) {
  return t * t * t * (t * (6 * t - 15) + 10);
}
float Gambiarra(float t) {
  return 2 * std::sin(t * std::numbers::pi_v<float> / 2);
}
}  // namespace Easing

float LerpDecente(float a, float b, float t) {
  return (b - a) * t + a;
}

// Keys must be in ascending time, as the first segment ending at or after t is used. No keys gives
// 0.
float CinematicCurve::Evaluate(float t) const {
  if (keys.empty()) return 0;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    const CurveKey& a = keys[i];
    const CurveKey& b = keys[i + 1];
    if (t > b.time) continue;
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    const float s = (t - a.time) / span, s2 = s * s, s3 = s2 * s;
    // Tangents are slopes per unit of time, so they are scaled by the span to match s, which runs
    // from 0 to 1. The default keys at t = 0.25 give 0.15625.
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outTangent +
           (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * span * b.inTangent;
  }
  return keys.back().value;
}

}  // namespace game
