#pragma once
// What the flight director reads of a live helicopter (attitude, velocity, its flight model's
// numbers) and of the world around it (the surface under a point, the highest roof along a
// line). Reads only: nothing here writes the flight state.
#include <optional>

#include "engine/core/core.h"
#include "game/flight/flight_director.h"

namespace game {

class ChopperController;

// The state and airframe of a helicopter object with a ChopperController and a Rigidbody;
// false when it has neither.
bool ReadFlight(const engine::GameObject& helicopter, FlightState& state, Airframe& airframe);

// The first solid surface straight down from `from` within `depth` metres, passing through
// triggers and the colliders of `skip`'s object tree. Its point and whether it is water.
struct Surface {
  engine::Vector3 point{0, 0, 0};
  bool water = false;
};
std::optional<Surface> SurfaceBelow(const engine::Vector3& from, float depth,
                                    const engine::GameObject* skip);

// The highest solid surface (world height) within `halfWidth` metres either side of the
// horizontal line from `from` to `to`, sampled every `spacing` metres; looked for from
// `ceiling` down. The lowest value it returns is `floor`.
float HighestAlong(const engine::Vector3& from, const engine::Vector3& to, float halfWidth,
                   float spacing, float ceiling, float floor, const engine::GameObject* skip);

}  // namespace game
