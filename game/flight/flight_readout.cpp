/*
 * Turns live engine objects into the plain numbers the flight director works with, and probes the
 * world below with rays. ReadFlight fills a state and an airframe from one helicopter.
 * HighestAlong runs SurfaceBelow over a grid of downward rays and keeps the highest hit. No state
 * is kept between calls.
 */
#include "game/flight/flight_readout.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/flight/chopper_controller.h"

namespace game {

namespace {
// Passing through a trigger or our own collider restarts the ray this far below it.
constexpr float kRayRestart = 0.05f;
constexpr int kMaxPassThroughs = 16;
}  // namespace

bool ReadFlight(const engine::GameObject& helicopter, FlightState& state, Airframe& airframe) {
  const auto* chopper = helicopter.GetComponent<ChopperController>();
  const auto* body = helicopter.GetComponent<engine::Rigidbody>();
  // Both components are required; returning here leaves state and airframe untouched.
  if (!chopper || !body) return false;
  const engine::Transform& t = helicopter.transform();
  state.position = t.Position();
  state.velocity = body->Velocity();
  AttitudeOf(t.Rotation(), state.bank, state.pitch, state.heading, state.upY);

  airframe.mass = body->mass;
  airframe.drag = body->drag;
  airframe.gravity = std::fabs(engine::Physics::Gravity().y);
  airframe.engineTorque = chopper->EngineTorque;
  airframe.stallMultiplier = chopper->StallMultiplier;
  airframe.maxRaisingSpeed = chopper->MaxRaisingSpeed;
  airframe.rollYawBias = chopper->yawHurricane + chopper->yawRudderTrim + chopper->yawFuelBalance;
  return true;
}

std::optional<Surface> SurfaceBelow(const engine::Vector3& from, float depth,
                                    const engine::GameObject* skip) {
  engine::Vector3 origin = from;
  float left = depth;
  // Sixteen skipped colliders, or no depth left, end the search without a surface.
  for (int i = 0; i < kMaxPassThroughs && left > 0; ++i) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, {0, -1, 0}, hit, left)) return std::nullopt;
    const engine::Collider* collider = hit.collider;
    const bool ours = skip && collider && collider->transform().IsChildOf(skip->transform());
    if (collider && !collider->isTrigger && !ours) {
      const bool water = collider->gameObject().CompareTag("Water") ||
                         (hit.transform && hit.transform->gameObject().CompareTag("Water"));
      return Surface{hit.point, water};
    }
    // A restart uses up depth too: a trigger hit 2 m down with 10 m left continues from 2.05 m
    // below with 7.95 m left.
    const float moved = hit.distance + kRayRestart;
    origin.y -= moved;
    left -= moved;
  }
  return std::nullopt;
}

float HighestAlong(const engine::Vector3& from, const engine::Vector3& to, float halfWidth,
                   float spacing, float ceiling, float floor, const engine::GameObject* skip) {
  const engine::Vector3 flat{to.x - from.x, 0, to.z - from.z};
  const float length = glm::length(flat);
  const engine::Vector3 along = length > 1e-3f ? flat / length : engine::Vector3{0, 0, 1};
  const engine::Vector3 side{along.z, 0, -along.x};
  // Rounding up keeps the steps no longer than spacing: 95 m at 20 m gives 5 steps of 19 m, hence
  // 6 rows of three rays. The minimum of one keeps the division below valid when both ends
  // coincide.
  const int samples = std::max(1, static_cast<int>(std::ceil(length / spacing)));
  float highest = floor;
  for (int i = 0; i <= samples; ++i) {
    const engine::Vector3 at = from + along * (length * static_cast<float>(i) / samples);
    for (float offset : {-halfWidth, 0.0f, halfWidth}) {
      const engine::Vector3 top{at.x + side.x * offset, ceiling, at.z + side.z * offset};
      // The extra metre lets a ray still reach a surface exactly at floor height; anything lower
      // loses to floor in the max.
      if (auto surface = SurfaceBelow(top, ceiling - floor + 1, skip))
        highest = std::max(highest, surface->point.y);
    }
  }
  return highest;
}

}  // namespace game
