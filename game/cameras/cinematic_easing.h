#pragma once
// Easing functions of the cinematic movers: t in [0, 1] to a progress, normally in [0, 1].
// `Gambiarra` overshoots to 2 and serves the showcase mover only.
#include <functional>
#include <vector>

#include "engine/core/fields.h"

namespace game {

using InterpolationMethod = std::function<float(float)>;

namespace Easing {
float Linear(float t);
float Sinerp(float t);               // sin(t π/2): fast start, gentle end
float Coserp(float t);               // 1 - cos(t π/2): gentle start, fast end
float ExponentialMovement(float t);  // t²
float Smoothstep(float t);           // t² (3 - 2t)
float Smootherstep(float t);         // t³ (t (6t - 15) + 10)
float Gambiarra(float t);            // 2 sin(t π/2)
}  // namespace Easing

// (b - a) t + a, not clamped.
float LerpDecente(float a, float b, float t);

// One key of an editor curve: where it is, and its slopes in and out.
struct CurveKey {
  float time = 0, value = 0, inTangent = 0, outTangent = 0;
  void Describe(engine::Fields& f) {
    f.Field("time", time);
    f.Field("value", value);
    f.Field("inTangent", inTangent);
    f.Field("outTangent", outTangent);
  }
};

// A curve drawn through keys (cubic Hermite between neighbours, flat outside the keys). The
// default runs from (0, 0) to (1, 1) with flat ends, which is Smoothstep.
struct CinematicCurve {
  std::vector<CurveKey> keys{{0, 0, 0, 0}, {1, 1, 0, 0}};
  void Describe(engine::Fields& f) { f.Field("keys", keys); }
  float Evaluate(float t) const;
};

}  // namespace game
