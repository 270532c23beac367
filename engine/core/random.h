#pragma once
// The engine's random numbers. The generator (PCG32) and every conversion to floats and vectors
// are our own code, so one seed gives the same sequence on every compiler, standard library and
// platform; that is what lets a scenario run repeat exactly from `--seed N`.
#include <cstdint>
#include <type_traits>

#include "engine/math/math.h"

namespace engine {

// A generator the caller owns: tests and tools that want a stream of their own, independent of
// the process-wide one. Copying it copies its position in the stream.
class RandomGenerator {
 public:
  explicit RandomGenerator(std::uint64_t seed = 0) { InitState(seed); }

  // Restarts the stream; the same seed always gives the same draws.
  void InitState(std::uint64_t seed);

  // The next 32 raw bits.
  std::uint32_t NextUInt();

  // A whole number in [min, max): the top is never drawn. min >= max gives min.
  int Range(int min, int max);
  // A real number in [min, max], both ends included. min > max draws between them just the same.
  float Range(float min, float max);
  // Mixed or double arguments (Range(0, 2.5f), Range(0.3, 1.0)) are real ranges, as a script
  // writer expects; only two whole numbers make a whole-number range.
  template <typename A, typename B>
  requires(std::is_arithmetic_v<A>&& std::is_arithmetic_v<B> &&
           !(std::is_integral_v<A> &&
             std::is_integral_v<B>)&&!(std::is_same_v<A, float> &&
                                       std::is_same_v<B, float>)) float Range(A min, B max) {
    return Range(static_cast<float>(min), static_cast<float>(max));
  }

  // A real number in [0, 1], both ends included (24 bits of resolution).
  float Value();
  // A point inside or on the unit sphere, uniformly over its volume.
  Vector3 InsideUnitSphere();
  // A point inside or on the unit circle, uniformly over its area.
  Vector2 InsideUnitCircle();
  // A point on the unit sphere (length 1), uniformly over its surface.
  Vector3 OnUnitSphere();
  // A rotation drawn uniformly over all rotations (unit quaternion).
  Quaternion RotationUniform();

 private:
  std::uint64_t state_ = 0;
  std::uint64_t increment_ = 1;
};

// The one process-wide generator. The app seeds it once from the command line; until then it
// runs from seed 0, so an unseeded run is still repeatable.
namespace Random {
RandomGenerator& Shared();
inline void InitState(std::uint64_t seed) {
  Shared().InitState(seed);
}
inline int Range(int min, int max) {
  return Shared().Range(min, max);
}
inline float Range(float min, float max) {
  return Shared().Range(min, max);
}
template <typename A, typename B>
requires(std::is_arithmetic_v<A>&& std::is_arithmetic_v<B> &&
         !(std::is_integral_v<A> &&
           std::is_integral_v<B>)&&!(std::is_same_v<A, float> &&
                                     std::is_same_v<B, float>)) float Range(A min, B max) {
  return Shared().Range(static_cast<float>(min), static_cast<float>(max));
}
inline float Value() {
  return Shared().Value();
}
inline Vector3 InsideUnitSphere() {
  return Shared().InsideUnitSphere();
}
inline Vector2 InsideUnitCircle() {
  return Shared().InsideUnitCircle();
}
inline Vector3 OnUnitSphere() {
  return Shared().OnUnitSphere();
}
inline Quaternion RotationUniform() {
  return Shared().RotationUniform();
}
}  // namespace Random

}  // namespace engine
