#include "engine/core/random.h"

#include <algorithm>
#include <cmath>

// Fusing a multiply and an add into one instruction changes the last bit on machines that have
// it; the draws must be bit-identical everywhere, so every rounding step here stays separate.
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#endif

namespace engine {
namespace {
// Spreads a small seed (0, 1, 2, a clock's milliseconds) over all 64 bits, so neighbouring seeds
// give unrelated streams.
std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// 2^24 - 1: the largest value of a 24-bit draw. Dividing by it maps 0 and the top exactly to 0
// and 1; every 24-bit integer is exact in a float, and IEEE division rounds the same everywhere.
constexpr float kValueScale = 16777215.0f;
}  // namespace

void RandomGenerator::InitState(std::uint64_t seed) {
  std::uint64_t mix = seed;
  const std::uint64_t initialState = SplitMix64(mix);
  const std::uint64_t sequence = SplitMix64(mix);
  // The reference PCG32 seeding procedure.
  state_ = 0;
  increment_ = (sequence << 1u) | 1u;
  NextUInt();
  state_ += initialState;
  NextUInt();
}

std::uint32_t RandomGenerator::NextUInt() {
  const std::uint64_t old = state_;
  state_ = old * 6364136223846793005ull + increment_;
  const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rotation = static_cast<std::uint32_t>(old >> 59u);
  return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int RandomGenerator::Range(int min, int max) {
  if (min >= max) return min;
  // The span can reach 2^32 - 1 (INT_MIN to INT_MAX), so it is computed in 64 bits.
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
  // Rejecting the few lowest raw values makes every result equally likely (no modulo bias).
  const std::uint32_t threshold = (0u - span) % span;
  std::uint32_t draw = NextUInt();
  while (draw < threshold)
    draw = NextUInt();
  return static_cast<int>(static_cast<std::int64_t>(min) + draw % span);
}

float RandomGenerator::Range(float min, float max) {
  if (std::isnan(min) || std::isnan(max)) return min;
  const float t = Value();
  // Weighted form: exact at t = 0 and t = 1 and free of overflow for the widest ranges; the
  // clamp removes the last rounding step that could leave [min, max].
  const float result = min * (1.0f - t) + max * t;
  return std::clamp(result, std::min(min, max), std::max(min, max));
}

float RandomGenerator::Value() {
  return static_cast<float>(NextUInt() >> 8) / kValueScale;
}

Vector3 RandomGenerator::InsideUnitSphere() {
  // Rejection from the enclosing cube: uniform, and no transcendental functions whose last bit
  // could differ between maths libraries.
  for (;;) {
    // One draw per statement: the order of evaluation of function arguments is unspecified
    // and differs between compilers.
    const float x = Range(-1.0f, 1.0f);
    const float y = Range(-1.0f, 1.0f);
    const float z = Range(-1.0f, 1.0f);
    const Vector3 p(x, y, z);
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
  }
}

Vector2 RandomGenerator::InsideUnitCircle() {
  for (;;) {
    const float x = Range(-1.0f, 1.0f);
    const float y = Range(-1.0f, 1.0f);
    const Vector2 p(x, y);
    if (p.x * p.x + p.y * p.y <= 1.0f) return p;
  }
}

Vector3 RandomGenerator::OnUnitSphere() {
  // Points too near the centre are redrawn so the direction stays well defined after scaling.
  for (;;) {
    const Vector3 p = InsideUnitSphere();
    const float lengthSquared = p.x * p.x + p.y * p.y + p.z * p.z;
    if (lengthSquared > 1e-6f) return p / std::sqrt(lengthSquared);
  }
}

Quaternion RandomGenerator::RotationUniform() {
  // A point uniform inside the 4D unit ball, scaled to the sphere, is a uniform unit quaternion.
  for (;;) {
    const float w = Range(-1.0f, 1.0f);
    const float x = Range(-1.0f, 1.0f);
    const float y = Range(-1.0f, 1.0f);
    const float z = Range(-1.0f, 1.0f);
    const float lengthSquared = w * w + x * x + y * y + z * z;
    if (lengthSquared > 1e-6f && lengthSquared <= 1.0f) {
      const float inverse = 1.0f / std::sqrt(lengthSquared);
      return Quaternion(w * inverse, x * inverse, y * inverse, z * inverse);
    }
  }
}

RandomGenerator& Random::Shared() {
  static RandomGenerator generator(0);
  return generator;
}

}  // namespace engine
