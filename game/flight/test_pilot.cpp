/*
 * Flies a helicopter to a target as a state machine stepped once per frame. Fly advances the
 * clocks, refreshes the helicopter and target readings, applies the time limit and the crash and
 * progress checks, and only then lets Steer act on the current phase. Steer turns the phase into a
 * goal for the flight director, and Feed writes the resulting command to the named input axes.
 * Plan measures the roofs along the route, and the transit height and speed gate rest on that
 * table. GiveUp and Finish both return the axes to zero.
 */
#include "game/flight/test_pilot.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input_state.h"
#include "game/flight/chopper_controller.h"
#include "game/flight/chopper_health.h"
#include "game/flight/desktop_throttle.h"
#include "game/flight/device_info.h"
#include "game/flight/flight_readout.h"
#include "game/flight/throttle_controller.h"
#include "game/missions/mission_controller.h"

namespace game {

namespace {

// The planned line is cut into pieces this long, each knowing its highest roof (m).
constexpr float kRoofSpacing = 20;
// Width either side of the line that must be clear, and the height kept above the roofs (m).
constexpr float kCorridor = 25;
// Keep this at or above kGateClearance + kGateRamp (27 m); with less, the speed gate could stay
// partly shut over the highest roof even at the planned transit height.
constexpr float kRoofClearance = 30;
// The transit slows to a stop while the roofs just ahead come closer than this below it (m),
// and is back at full speed this much higher.
constexpr float kGateClearance = 12;
constexpr float kGateRamp = 15;
// Rays look down from this height (m); nothing in the world reaches it.
constexpr float kCeiling = 1500;
// A PATH target is hovered over this high above its origin unless an altitude is given (m).
constexpr float kAboveObject = 15;
// Distances (m) and speeds (m/s) that move the flight from phase to phase.
constexpr float kApproachWithin = 30;
constexpr float kBackToTransitBeyond = 80;
constexpr float kArriveWithin = 10, kArriveHeightWithin = 6;
constexpr float kHoverWithin = 5, kHoverHeightWithin = 3;
constexpr float kHoverKeepWithin = 10;
constexpr float kDescendWithin = 4, kDescendSpeedBelow = 2;
constexpr float kDescentHoldBeyond = 6;
constexpr float kLandedWithin = 8;
constexpr float kSettleSeconds = 1;
// No closer by this much in this long, and the flight counts as stuck.
constexpr float kProgressStep = 5;
constexpr double kProgressSeconds = 60;
// On its side or worse: a crash, whatever the damage model says.
constexpr float kCrashUpY = 0.3f;
constexpr float kUprightUpY = 0.85f;

float Horizontal(const engine::Vector3& a, const engine::Vector3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

std::string Metres(float m) {
  return std::to_string(static_cast<int>(std::lround(m))) + " m";
}

}  // namespace

// Refreshes state_ and airframe_; false when no helicopter is flown or it cannot be read. A change
// of helicopter resets the director, so the new one is not steered by what was left from the old.
bool TestPilot::FindHelicopter() {
  if (!missions_) missions_ = engine::FindObjectOfType<MissionController>();
  engine::GameObject* flown = missions_ ? missions_->HelicopterInGame.Get() : nullptr;
  if (flown != helicopter_.Get()) {
    helicopter_ = flown;
    director_.Reset();
  }
  return helicopter_ && ReadFlight(*helicopter_, state_, airframe_);
}

bool TestPilot::FindTarget(float dt) {
  engine::Vector3 at;
  if (flight_.targetPoint) {
    at = *flight_.targetPoint;
  } else {
    engine::GameObject* go = engine::Engine::Current().Scene().FindByPath(flight_.targetPath);
    if (!go) return false;
    at = go->transform().Position();
  }
  // The target's own motion, smoothed over a few frames, so a moving pad is met at its speed.
  if (targetSeen_ && dt > 0) {
    // Each frame closes min(1, 4 dt) of the gap to the measured speed: a fifth of it at dt 0.05 s.
    // The first sighting is skipped, since target_ still holds the origin and the jump would look
    // like a huge speed.
    const engine::Vector3 seen = (at - target_) / dt;
    targetVelocity_ += (seen - targetVelocity_) * std::min(1.0f, dt * 4);
  }
  target_ = at;
  targetSeen_ = true;
  return true;
}

// Fixes the arrival height, then measures the roofs between here and the target to set the transit
// height. It reads state_ and target_, so both must be fresh. A highest roof of 40 m puts the
// transit at 70 m; an arrival height of 100 m raises that to 100, except when landing with no
// altitude asked.
void TestPilot::Plan() {
  plannedFrom_ = state_.position;
  plannedTo_ = target_;
  if (flight_.altitude)
    arrivalHeight_ = *flight_.altitude;
  else
    arrivalHeight_ = flight_.targetPoint ? target_.y : target_.y + kAboveObject;

  const engine::GameObject* self = helicopter_.Get();
  const float length = Horizontal(plannedFrom_, plannedTo_);
  // At least one piece, so a target straight below does not divide by zero; a 50 m line gives 3
  // pieces of about 16.7 m.
  const int pieces = std::max(1, static_cast<int>(std::ceil(length / kRoofSpacing)));
  const engine::Vector3 step = (engine::Vector3{plannedTo_.x, 0, plannedTo_.z} -
                                engine::Vector3{plannedFrom_.x, 0, plannedFrom_.z}) /
                               static_cast<float>(pieces);
  roofs_.assign(static_cast<std::size_t>(pieces), 0);
  float highest = 0;
  for (int i = 0; i < pieces; ++i) {
    const engine::Vector3 a = plannedFrom_ + step * static_cast<float>(i);
    roofs_[static_cast<std::size_t>(i)] =
        HighestAlong(a, a + step, kCorridor, kRoofSpacing / 2, kCeiling, 0, self);
    highest = std::max(highest, roofs_[static_cast<std::size_t>(i)]);
  }
  transitHeight_ = std::max(highest + kRoofClearance, flight_.land ? 0.0f : arrivalHeight_);
  if (flight_.altitude) transitHeight_ = std::max(transitHeight_, *flight_.altitude);
}

// Returns the share of cruise speed allowed, 0 to 1, from the highest roof near the helicopter's
// place on the planned line. Being 12 m or less above that roof gives 0, 19.5 m gives 0.5, and 27
// m or more gives 1.
float TestPilot::TransitSpeedGate() const {
  if (roofs_.empty()) return 1;
  const engine::Vector3 line{plannedTo_.x - plannedFrom_.x, 0, plannedTo_.z - plannedFrom_.z};
  const float length = glm::length(line);
  const engine::Vector3 dir = length > 1e-3f ? line / length : engine::Vector3{0, 0, 1};
  const float along = glm::dot(state_.position - plannedFrom_, dir);
  const float speed = glm::length(engine::Vector3{state_.velocity.x, 0, state_.velocity.z});
  // The look-ahead grows with the square of the speed: 40 m at rest, about 263 m at 25 m/s.
  const float ahead = 40 + speed * speed / 2.8f;
  const int last = static_cast<int>(roofs_.size()) - 1;
  // Starts one spacing behind, so a roof just passed still counts, and clamps to the table when
  // the helicopter is before or beyond the line.
  const int first =
      std::clamp(static_cast<int>(std::floor((along - kRoofSpacing) / kRoofSpacing)), 0, last);
  const int end = std::clamp(static_cast<int>(std::ceil((along + ahead) / kRoofSpacing)), 0, last);
  float roof = 0;
  for (int i = first; i <= end; ++i)
    roof = std::max(roof, roofs_[static_cast<std::size_t>(i)]);
  return engine::Math::Clamp01((state_.position.y - roof - kGateClearance) / kGateRamp);
}

std::string TestPilot::Doing() const {
  const float away = Horizontal(state_.position, target_);
  switch (phase_) {
    case Phase::Engine:
      return "waiting for the engine to reach idle";
    case Phase::Transit:
    case Phase::Approach:
      return "on the way, " + Metres(away) + " to go at " + Metres(state_.position.y) + " high";
    case Phase::Hover:
      return "hovering, " + Metres(away) + " off the point";
    case Phase::Descend:
    case Phase::Settle:
      return "coming down at " + Metres(state_.position.y) + " high, " + Metres(away) +
             " off the point";
  }
  return "";
}

PilotStatus TestPilot::GiveUp(const std::string& reason) {
  outcome_ = reason;
  Release();
  return PilotStatus::GaveUp;
}

PilotStatus TestPilot::Finish(const std::string& outcome) {
  outcome_ = outcome;
  Release();
  return PilotStatus::Done;
}

bool TestPilot::CheckTrouble() {
  const auto* health = helicopter_->GetComponent<ChopperHealth>();
  if (health && health->chopperDestroied) {
    GiveUp("crash: the helicopter is destroyed");
    return true;
  }
  if (state_.upY < kCrashUpY) {
    GiveUp("crash: the helicopter lies on its side");
    return true;
  }
  if (phase_ == Phase::Transit || phase_ == Phase::Approach) {
    // The height error counts too, so a climb on the spot is progress: 500 m away and 70 m too low
    // is 570, and dropping below 565 restarts the clock.
    const float distance =
        Horizontal(state_.position, target_) + std::fabs(state_.position.y - transitHeight_);
    if (distance < bestDistance_ - kProgressStep) {
      bestDistance_ = distance;
      sinceProgress_ = 0;
    } else if (sinceProgress_ > kProgressSeconds) {
      GiveUp("unreachable: no progress toward the target for " +
             std::to_string(static_cast<int>(kProgressSeconds)) + " s");
      return true;
    }
  }
  return false;
}

void TestPilot::Feed(const FlightCommand& command, float dt) {
  command_ = command;
  engine::InputState& input = engine::CurrentInput();
  input.SetAxisValue("Roll", command.roll);
  input.SetAxisValue("Pitch", command.pitch);
  input.SetAxisValue("yaw", command.yaw);
  float lever = 0;
  auto* relay = helicopter_->GetComponentInChildren<ThrottleController>(true);
  auto* keys = helicopter_->GetComponentInChildren<DesktopThrottle>(true);
  float axis = 0;
  // The throttle axis is a rate while the command is a lever position, so the gap is divided by
  // what the lever can move in one frame. At 0.6 units per second and dt 0.02 s that is 0.012: a
  // gap of 0.006 gives 0.5, and one above 0.012 saturates at 1. If a condition here fails, the
  // axis stays 0.
  if (command.throttle && relay && keys && keys->unitsPerSecond > 0 && dt > 0 &&
      ThrottleController::ReadSlider(relay->slider.Get(), lever))
    axis =
        engine::Math::Clamp((*command.throttle - lever) / (keys->unitsPerSecond * dt), -1.0f, 1.0f);
  input.SetAxisValue("Throttle", axis);
}

void TestPilot::Release() {
  engine::InputState& input = engine::CurrentInput();
  for (const char* axis : {"Roll", "Pitch", "yaw", "Throttle"})
    input.SetAxisValue(axis, 0);
}

PilotStatus TestPilot::Fly(float dt) {
  flown_ += dt;
  phaseTime_ += dt;
  sinceProgress_ += dt;
  if (!FindHelicopter()) return GiveUp("unreachable: no helicopter is being flown");
  if (!FindTarget(dt)) return GiveUp("unreachable: no object " + flight_.targetPath);
  // Worked out once, on the first frame with both readings; 0 means not set yet. 500 m at 25 m/s
  // gives 90 + 50 = 140 s, and landing makes it 200. Waiting for the engine uses up the same
  // allowance.
  if (limit_ == 0) {
    const float distance = glm::length(target_ - state_.position);
    limit_ = flight_.timeout > 0 ? flight_.timeout
                                 : 90 + 2.5 * distance / std::max(1.0f, flight_.speed) +
                                       flight_.hover.value_or(0) + (flight_.land ? 60 : 0);
  }
  if (flown_ > limit_)
    return GiveUp("timeout: " + std::to_string(static_cast<int>(limit_)) + " s went by " + Doing());
  if (CheckTrouble()) return PilotStatus::GaveUp;
  return Steer(dt);
}

// A phase entered here takes effect on the next frame, except that Engine falls through into
// Transit. Branches that feed the axes themselves or end the flight return early; the rest leave
// their goal to the director call at the bottom.
PilotStatus TestPilot::Steer(float dt) {
  const auto* chopper = helicopter_->GetComponent<ChopperController>();
  auto enter = [&](Phase next) {
    phase_ = next;
    phaseTime_ = 0;
  };
  FlightGoal goal;
  goal.point = target_;
  goal.pointVelocity = targetVelocity_;
  FlightLimits limits;
  const float distance = Horizontal(state_.position, target_);

  switch (phase_) {
    case Phase::Engine:
      if (missions_ && missions_->joystickenabled)
        return GiveUp("unreachable: stick mode steers by the on-screen stick, not the axes");
      if (DeviceInfo::IsMobile())
        return GiveUp("unreachable: a mobile build steers by tilt, not the axes");
      if (!chopper->engineRunning || chopper->PropellerRPM < chopper->PropellerRPMIdle) {
        Feed({}, dt);
        return PilotStatus::Flying;
      }
      Plan();
      if (flight_.land) {
        const auto ground = SurfaceBelow(target_ + engine::Vector3{0, kCeiling, 0}, kCeiling + 200,
                                         helicopter_.Get());
        if (!ground) return GiveUp("unreachable: nothing to land on under the target");
        if (ground->water) return GiveUp("unreachable: the target is over water");
      }
      enter(Phase::Transit);
      [[fallthrough]];

    case Phase::Transit:
      if (Horizontal(plannedTo_, target_) > kRoofSpacing) Plan();  // the target moved
      goal.cruiseSpeed = flight_.speed * TransitSpeedGate();
      goal.altitude = transitHeight_;
      if (distance < kApproachWithin) enter(Phase::Approach);
      break;

    case Phase::Approach:
    case Phase::Hover:
      goal.cruiseSpeed = std::min(flight_.speed, 8.0f);
      goal.altitude = flight_.land && !flight_.hover ? transitHeight_ : arrivalHeight_;
      if (distance > kBackToTransitBeyond) {
        enter(Phase::Transit);
        break;
      }
      if (phase_ == Phase::Approach) {
        const float height = std::fabs(state_.position.y - arrivalHeight_);
        // Speed relative to the target, so a landing on a moving pad waits until the helicopter
        // keeps pace with it.
        const float slip = glm::length(engine::Vector3{state_.velocity.x - targetVelocity_.x, 0,
                                                       state_.velocity.z - targetVelocity_.z});
        if (flight_.hover) {
          if (distance < kHoverWithin && height < kHoverHeightWithin) {
            hovered_ = 0;
            enter(Phase::Hover);
          }
        } else if (flight_.land) {
          // Height is not tested, because this approach is still at transit height and Descend
          // works down from wherever it starts.
          if (distance < kDescendWithin && slip < kDescendSpeedBelow) enter(Phase::Descend);
        } else if (distance < kArriveWithin && height < kArriveHeightWithin) {
          return Finish("arrived");
        }
      } else {
        const bool over = distance < kHoverKeepWithin &&
                          std::fabs(state_.position.y - arrivalHeight_) < kArriveHeightWithin;
        // Time off the point pauses the count rather than clearing it; entering Hover again from
        // Approach restarts it at 0.
        if (over) hovered_ += dt;
        // Reading hover is valid here because Hover is entered only from the branch that found it
        // set.
        if (hovered_ >= *flight_.hover) {
          if (!flight_.land) return Finish("hovered");
          enter(Phase::Descend);
        }
      }
      break;

    case Phase::Descend: {
      if (chopper->isLanded) {
        enter(Phase::Settle);
        Feed({0, 0, 0, 0.0f}, dt);
        return PilotStatus::Flying;
      }
      const auto ground =
          SurfaceBelow(state_.position + engine::Vector3{0, 1, 0}, kCeiling, helicopter_.Get());
      const float height = ground ? state_.position.y - ground->point.y : 50;
      // Down fast from high up, gently for the last metres; hold while drifting off the point.
      float sink = engine::Math::Clamp(0.45f * height, 0.8f, 6.0f);
      // At 10 m high the sink is 4.5 m/s, above about 13.3 m it is capped at 6, and below about
      // 1.8 m it stays at 0.8. A sink of 0 leaves the helicopter matching the target's own
      // vertical speed.
      if (distance > kDescentHoldBeyond) sink = 0;
      goal.cruiseSpeed = 5;
      goal.verticalSpeed = targetVelocity_.y - sink;
      limits.maxTilt = 10;
      break;
    }

    case Phase::Settle: {
      Feed({0, 0, 0, 0.0f}, dt);
      // Losing contact in the first 0.2 s is tolerated; later it means going back to Descend, and
      // the next touchdown starts the settle time afresh.
      if (!chopper->isLanded && phaseTime_ > 0.2) {
        enter(Phase::Descend);  // bounced
        return PilotStatus::Flying;
      }
      if (phaseTime_ < kSettleSeconds) return PilotStatus::Flying;
      if (state_.upY < kUprightUpY) return GiveUp("crash: came down tilted over");
      if (distance > kLandedWithin)
        return GiveUp("unreachable: came down " + Metres(distance) + " from the target");
      return Finish("landed");
    }
  }
  Feed(director_.Steer(state_, airframe_, goal, limits, dt), dt);
  return PilotStatus::Flying;
}

}  // namespace game
