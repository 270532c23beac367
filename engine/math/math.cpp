/*
 * Implements the interpolation, angle, vector and rotation helpers declared in the header. The
 * scalar functions in Math are the base: Vec and Quat reuse its clamps and constants, and the
 * rotation builders rely on Vec::Normalized returning an exact zero vector for input too short to
 * have a direction. Public angles are in degrees and are converted to radians only around the
 * trigonometric and GLM calls. The functions keep no state; SmoothDamp leaves its velocity with
 * the caller, who passes the same variable back on the next call.
 */
#include "engine/math/math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Color Lerp(const Color& a, const Color& b, float t) {
  t = Math::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

namespace Math {
float Clamp(float value, float min, float max) {
  return value < min ? min : (value > max ? max : value);
}
float Clamp01(float value) {
  return Clamp(value, 0.0f, 1.0f);
}
int Clamp(int value, int min, int max) {
  return value < min ? min : (value > max ? max : value);
}
float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}
// Not limited to a < b: InverseLerp(10, 0, 4) is -6 / -10 = 0.6. Equal ends would divide by zero,
// so they give 0.
float InverseLerp(float a, float b, float value) {
  return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}
float Repeat(float t, float length) {
  if (length == 0.0f) return 0.0f;
  // floor rounds toward minus infinity, so negative input wraps upward: Repeat(-30, 360) is -30 +
  // 360 = 330. With a tiny negative t, rounding can give length itself, which the clamp still
  // admits.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
float Repeat360(float degrees) {
  float r = Repeat(degrees, 360.0f);
  // Turns the rounded-up 360 that Repeat may return into 0, to keep the range half open.
  return r >= 360.0f ? 0.0f : r;
}
float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  // From 10 to 350 the wrapped difference is 340, which becomes -20; from 350 to 10 it is 20
  // already. Exactly half a turn stays +180.
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}
float LerpAngle(float a, float b, float t) {
  return a + DeltaAngle(a, b) * Clamp01(t);
}
float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}
float MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  // Within reach, the target comes back as given, not wrapped. Otherwise the result continues from
  // current: from 350 toward 10 with a step of 5 gives 355, and a later step may pass 360.
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}
float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // Repeat runs over a full there-and-back cycle and this folds the second half: for t = 5 and
  // length 3 it gives 3 - |5 - 3| = 1.
  return length - std::fabs(t - length);
}
float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  // Critically damped spring, the usual closed-form approximation.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  change = Clamp(change, -maxChange, maxChange);
  // Works toward a target pulled in to the clamped distance, which is how maxSpeed limits the
  // motion; originalTo keeps the real one for the overshoot test.
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // True when output has reached or passed the real target from the side current started on. It
  // then snaps there and the velocity becomes 0; the deltaTime test avoids 0 / 0.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : 0.0f;
  }
  return output;
}
bool Approximately(float a, float b) {
  // The tolerance is a millionth of the larger magnitude, so 0 and 1e-7 are not equal. The tiny
  // second term lets two zeros pass the strict comparison.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), kEpsilon * 8.0f);
}
float Sign(float value) {
  return value >= 0.0f ? 1.0f : -1.0f;
}
}  // namespace Math

namespace Vec {
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
  return a + (b - a) * Math::Clamp01(t);
}
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
  return a + (b - a) * t;
}
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
  Vector3 d = target - current;
  float dist = glm::length(d);
  // The zero test matters when maxDistance is negative: the first test then fails and d / dist
  // would divide by zero.
  if (dist <= maxDistance || dist == 0.0f) return target;
  return current + d / dist * maxDistance;
}
Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
  return a + (b - a) * Math::Clamp01(t);
}
Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistance) {
  Vector2 d = target - current;
  float dist = glm::length(d);
  if (dist <= maxDistance || dist == 0.0f) return target;
  return current + d / dist * maxDistance;
}
Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
  float len = glm::length(v);
  return len > maxLength && len > 0.0f ? v / len * maxLength : v;
}
Vector3 Normalized(const Vector3& v) {
  float len = glm::length(v);
  return len > 1e-5f ? v / len : Vector3{0, 0, 0};
}
float Magnitude(const Vector3& v) {
  return glm::length(v);
}
float SqrMagnitude(const Vector3& v) {
  return glm::dot(v, v);
}
float Distance(const Vector3& a, const Vector3& b) {
  return glm::length(a - b);
}
float Angle(const Vector3& from, const Vector3& to) {
  float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1, where acos returns NaN.
  float d = Math::Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(d) * Math::kRad2Deg;
}
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  float angle = Angle(from, to);
  // Positive when the turn from from to to is positive about axis: forward to right about up gives
  // +90.
  return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -angle : angle;
}
Vector3 Project(const Vector3& v, const Vector3& onNormal) {
  float sq = glm::dot(onNormal, onNormal);
  // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto (2, 0,
  // 0) is 6 / 4 * (2, 0, 0) = (3, 0, 0).
  return sq < Math::kEpsilon ? Vector3{0, 0, 0} : onNormal * (glm::dot(v, onNormal) / sq);
}
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
  return v - Project(v, planeNormal);
}
Vector3 Scale(const Vector3& a, const Vector3& b) {
  return a * b;
}
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                   float smoothTime, float deltaTime, float maxSpeed) {
  Vector3 out;
  // Each component is damped by itself, so maxSpeed limits the speed per axis and not the length
  // of the movement.
  for (int i = 0; i < 3; ++i)
    out[i] = Math::SmoothDamp(current[i], target[i], velocity[i], smoothTime, deltaTime, maxSpeed);
  return out;
}
}  // namespace Vec

namespace Quat {
Quaternion Identity() {
  return Quaternion(1, 0, 0, 0);
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  Vector3 n = Vec::Normalized(axis);
  if (n == Vector3{0, 0, 0}) return Identity();
  return glm::angleAxis(degrees * Math::kDeg2Rad, n);
}

Quaternion Euler(const Vector3& d) {
  // The rightmost factor acts first, giving the z, x, y order. ToEuler reads its matrix elements
  // on that assumption, so the two must change together.
  return AngleAxis(d.y, Vec::kUp) * AngleAxis(d.x, Vec::kRight) * AngleAxis(d.z, Vec::kForward);
}

Vector3 ToEuler(const Quaternion& q) {
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m[col][row]. For R = Ry * Rx * Rz: m(1,2) = -sin x, m(0,2) = sin y cos x,
  // m(2,2) = cos y cos x, m(1,0) = sin z cos x, m(1,1) = cos z cos x.
  float m12 = m[2][1];
  float x, y, z;
  // Near 90 degrees of pitch cos x approaches 0 and both atan2 calls would work on noise. Away
  // from it, a pitch of 30 gives m12 = -0.5 and asin(0.5) = 30 degrees.
  if (m12 < 0.9999f && m12 > -0.9999f) {
    x = std::asin(-m12);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: the roll folds into the yaw.
    x = m12 <= -0.9999f ? Math::kPi / 2 : -Math::kPi / 2;
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Math::Repeat360(x * Math::kRad2Deg), Math::Repeat360(y * Math::kRad2Deg),
          Math::Repeat360(z * Math::kRad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = Vec::Normalized(forward);
  if (f == Vector3{0, 0, 0}) return Identity();
  Vector3 r = glm::cross(up, f);
  if (glm::dot(r, r) < 1e-10f) {
    // Forward along up: any right perpendicular to forward will do.
    r = glm::cross(std::fabs(f.x) < 0.9f ? Vec::kRight : Vec::kForward, f);
    // The second cross product leaves r perpendicular to f. For f = (0, 1, 0) the first gives (0,
    // 0, 1) and this one (1, 0, 0).
    r = glm::cross(f, r);
  }
  // up need be neither unit length nor perpendicular to f, so r has to be normalised before it can
  // serve as a matrix column; u then comes out as a unit vector by itself.
  r = glm::normalize(r);
  Vector3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = Vec::Normalized(from), b = Vec::Normalized(to);
  if (a == Vector3{0, 0, 0} || b == Vector3{0, 0, 0}) return Identity();
  float d = glm::dot(a, b);
  if (d >= 1.0f - 1e-6f) return Identity();
  if (d <= -1.0f + 1e-6f) {
    // Opposite directions have no single rotation axis, since their cross product vanishes. An
    // axis perpendicular to a is used for a half turn, built from up when a lies along x.
    Vector3 axis = glm::cross(Vec::kRight, a);
    if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(Vec::kUp, a);
    return glm::angleAxis(Math::kPi, glm::normalize(axis));
  }
  Vector3 c = glm::cross(a, b);
  // s is twice the cosine of the half angle, so s / 2 is w and c / s is the axis times the sine of
  // the half angle. At 90 degrees d = 0, s = 1.414 and w = 0.707.
  float s = std::sqrt((1.0f + d) * 2.0f);
  return glm::normalize(Quaternion(s * 0.5f, c.x / s, c.y / s, c.z / s));
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  return glm::normalize(glm::slerp(a, b, t));
}
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Math::Clamp01(t));
}
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Math::Clamp01(t);
  // q and -q are the same rotation; flipping b when the dot product is negative makes the blend
  // take the short way.
  Quaternion bb = glm::dot(a, b) < 0.0f ? -b : b;
  return glm::normalize(Quaternion(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t,
                                   a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t));
}
float Angle(const Quaternion& a, const Quaternion& b) {
  float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  // Differences below about 0.16 degrees count as 0, because acos is unreliable so close to 1.
  // RotateTowards then returns its target exactly and avoids dividing by zero.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Math::kRad2Deg;
}
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}
Quaternion Inverse(const Quaternion& q) {
  return glm::inverse(q);
}
Quaternion Normalize(const Quaternion& q) {
  return glm::normalize(q);
}
}  // namespace Quat

Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  Matrix4 m = glm::mat4_cast(rotation);
  // Scaling the columns applies the scale along the object's own axes, before the rotation.
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = Vector4(position, 1.0f);
  return m;
}

}  // namespace engine
