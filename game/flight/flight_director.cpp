#include "game/flight/flight_director.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

using engine::Math::Clamp;
using engine::Math::kDeg2Rad;
using engine::Math::kRad2Deg;

// Attitude: command per degree of error (deg per step per deg), a time constant of 0.25 s.
constexpr float kAttitudeGain = 0.08f;
// Heading: turn per degree of error (deg per step per deg), about 0.5 s.
constexpr float kHeadingGain = 0.04f;
// Velocity loop: m/s^2 per m/s of error, and the integrator's rate and reach.
constexpr float kVelocityGain = 0.45f;
constexpr float kVelocityIntegralGain = 0.12f;
constexpr float kVelocityIntegralMax = 3;
// Toward a point: the braking the approach plans for (m/s^2) and the final closing rate (1/s).
constexpr float kBraking = 1.4f;
constexpr float kClosingGain = 0.35f;
// Beyond this the nose turns the way to the point; closer, the heading is held.
constexpr float kFaceTheWayBeyond = 40;
// Height: climb per metre of error (1/s); climb rate loop gain and integrator.
constexpr float kAltitudeGain = 0.35f;
constexpr float kClimbGain = 1.2f;
constexpr float kClimbIntegralGain = 0.4f;
constexpr float kClimbIntegralMax = 3;
// Below this upward share of the lift, the throttle would divide by nearly nothing.
constexpr float kMinUpShare = 0.3f;
// Keep the climb this far under the rate at which the flight model cuts the lift.
constexpr float kClimbCapMargin = 3;

engine::Vector3 Flat(const engine::Vector3& v) {
  return {v.x, 0, v.z};
}

engine::Vector3 ClampLength(const engine::Vector3& v, float max) {
  const float length = glm::length(v);
  return length > max ? v * (max / length) : v;
}

float HeadingOf(const engine::Vector3& v) {
  return engine::Math::Repeat360(std::atan2(v.x, v.z) * kRad2Deg);
}

}  // namespace

float Airframe::HoverThrottle() const {
  return engineTorque > 0 ? mass * gravity / engineTorque : 1;
}

void AttitudeOf(const engine::Quaternion& rotation, float& bank, float& pitch, float& heading,
                float& upY) {
  const engine::Vector3 forward = rotation * engine::Vector3{0, 0, 1};
  const engine::Vector3 right = rotation * engine::Vector3{1, 0, 0};
  const engine::Vector3 up = rotation * engine::Vector3{0, 1, 0};
  pitch = std::asin(Clamp(-forward.y, -1.0f, 1.0f)) * kRad2Deg;
  bank = std::atan2(right.y, up.y) * kRad2Deg;
  // Nose straight up or down: the belly shows the way the helicopter faces.
  const engine::Vector3 way = std::hypot(forward.x, forward.z) > 1e-3f ? forward : -up * forward.y;
  heading = HeadingOf(way);
  upY = up.y;
}

void FlightDirector::Reset() {
  velocityIntegral_ = {0, 0, 0};
  climbIntegral_ = 0;
  heldHeading_.reset();
}

float FlightDirector::RollToward(float bank, float targetBank, const Airframe& airframe,
                                 const FlightLimits& limits) {
  const float wanted = Clamp(kAttitudeGain * engine::Math::DeltaAngle(bank, targetBank),
                             -limits.maxRoll, limits.maxRoll);
  // The flight model adds the storm and trim bias to roll: take it back out.
  return Clamp(wanted - airframe.rollYawBias, -1.0f, 1.0f);
}

float FlightDirector::PitchToward(float pitch, float targetPitch, const FlightLimits& limits) {
  return Clamp(kAttitudeGain * (targetPitch - pitch), -limits.maxPitch, limits.maxPitch);
}

engine::Vector3 FlightDirector::WantedVelocity(const FlightState& state, const FlightGoal& goal,
                                               float& headingTarget) {
  if (!heldHeading_) heldHeading_ = state.heading;
  engine::Vector3 wanted{0, 0, 0};
  if (goal.point) {
    const engine::Vector3 toPoint = Flat(*goal.point - state.position);
    const float distance = glm::length(toPoint);
    const float beyond = std::max(0.0f, distance - goal.arriveRadius);
    const float speed =
        std::min({goal.cruiseSpeed, std::sqrt(2 * kBraking * beyond), kClosingGain * beyond});
    if (distance > 1e-3f) wanted = toPoint * (speed / distance);
    wanted += Flat(goal.pointVelocity);
    if (!goal.heading && distance > kFaceTheWayBeyond) heldHeading_ = HeadingOf(toPoint);
  } else if (goal.velocity) {
    wanted = Flat(*goal.velocity);
    if (!goal.heading && glm::length(wanted) > 5) heldHeading_ = HeadingOf(wanted);
  }
  headingTarget = goal.heading ? *goal.heading : *heldHeading_;
  if (!goal.point && !goal.velocity && goal.airspeed) {
    const float h = headingTarget * kDeg2Rad;
    wanted = engine::Vector3{std::sin(h), 0, std::cos(h)} * *goal.airspeed;
  }
  return wanted;
}

float FlightDirector::YawToward(const FlightState& state, const Airframe& airframe,
                                float headingTarget, const FlightLimits& limits) const {
  const float turn = Clamp(kHeadingGain * engine::Math::DeltaAngle(state.heading, headingTarget),
                           -limits.maxTurnRate, limits.maxTurnRate);
  // The model turns by upY * yawInput per step; a bank adds its own turn toward the low side
  // and halves the pilot's command, and the biases are added on top.
  const float yawInput = turn / std::max(state.upY, kMinUpShare);
  float command;
  if (std::fabs(state.bank) > airframe.bankYawDeadZone) {
    const float bankTurn = -(state.bank / 180) * 3;
    command = 2 * (yawInput - bankTurn - airframe.rollYawBias);
  } else {
    command = yawInput - airframe.rollYawBias;
  }
  return Clamp(command, -limits.maxYaw, limits.maxYaw);
}

std::optional<float> FlightDirector::Throttle(const FlightState& state, const Airframe& airframe,
                                              const FlightGoal& goal, const FlightLimits& limits,
                                              float dt) {
  if (!goal.altitude && !goal.verticalSpeed) return std::nullopt;
  const float climbCap = std::max(1.0f, airframe.maxRaisingSpeed - kClimbCapMargin);
  float maxUp = std::min(limits.maxClimb, climbCap), maxDown = limits.maxDescent;
  float wantedClimb;
  if (goal.altitude) {
    if (goal.verticalSpeed) maxUp = maxDown = std::max(0.5f, std::fabs(*goal.verticalSpeed));
    maxUp = std::min(maxUp, climbCap);
    wantedClimb = Clamp(kAltitudeGain * (*goal.altitude - state.position.y), -maxDown, maxUp);
  } else {
    wantedClimb = Clamp(*goal.verticalSpeed, -maxDown, maxUp);
  }
  const float error = wantedClimb - state.velocity.y;
  const float accel = kClimbGain * error + climbIntegral_;
  // Lift that holds the weight, the pitch drag and the air's drag at the wanted climb, plus the
  // push toward it, shared out over the upward part of the rotor's lift.
  const float needed = airframe.mass * (airframe.gravity + accel + airframe.drag * wantedClimb) +
                       airframe.stallMultiplier * std::fabs(state.pitch);
  const float lift = airframe.engineTorque * std::max(state.upY, kMinUpShare);
  const float throttle = lift > 0 ? needed / lift : limits.maxThrottle;
  // Integrate only while the throttle can still follow, so a saturated climb does not wind up.
  const bool pinned = (throttle >= limits.maxThrottle && error > 0) ||
                      (throttle <= limits.minThrottle && error < 0);
  if (!pinned)
    climbIntegral_ = Clamp(climbIntegral_ + kClimbIntegralGain * error * dt, -kClimbIntegralMax,
                           kClimbIntegralMax);
  return Clamp(throttle, limits.minThrottle, limits.maxThrottle);
}

FlightCommand FlightDirector::Steer(const FlightState& state, const Airframe& airframe,
                                    const FlightGoal& goal, const FlightLimits& limits, float dt) {
  FlightCommand command;
  float bankTarget = goal.bank, pitchTarget = goal.pitch;
  if (goal.point || goal.velocity || goal.airspeed) {
    float headingTarget = state.heading;
    const engine::Vector3 wanted = WantedVelocity(state, goal, headingTarget);
    const engine::Vector3 error = wanted - Flat(state.velocity);
    velocityIntegral_ =
        ClampLength(velocityIntegral_ + error * (kVelocityIntegralGain * dt), kVelocityIntegralMax);
    // Hold the wanted speed against the air's drag, push toward it, and add what wind needs.
    const engine::Vector3 accel =
        error * kVelocityGain + wanted * airframe.drag + velocityIntegral_;
    const float h = state.heading * kDeg2Rad;
    const engine::Vector3 forward{std::sin(h), 0, std::cos(h)};
    const engine::Vector3 right{std::cos(h), 0, -std::sin(h)};
    // Tilting the lift by an angle pushes with gravity * tan(angle): nose down goes forward,
    // a bank to the left goes left.
    pitchTarget = std::atan2(glm::dot(accel, forward), airframe.gravity) * kRad2Deg;
    bankTarget = -std::atan2(glm::dot(accel, right), airframe.gravity) * kRad2Deg;
    command.yaw = YawToward(state, airframe, headingTarget, limits);
  } else if (goal.heading) {
    command.yaw = YawToward(state, airframe, *goal.heading, limits);
  }
  bankTarget = Clamp(bankTarget, -limits.maxTilt, limits.maxTilt);
  pitchTarget = Clamp(pitchTarget, -limits.maxTilt, limits.maxTilt);
  command.roll = RollToward(state.bank, bankTarget, airframe, limits);
  command.pitch = PitchToward(state.pitch, pitchTarget, limits);
  command.throttle = Throttle(state, airframe, goal, limits, dt);
  return command;
}

}  // namespace game
