#pragma once
// Look-ups of the named points on a helicopter that the flight views sit on or look at.
#include <string_view>

#include "engine/core/core.h"

namespace game::CameraAnchors {

// The first descendant of `root` (depth first, itself excluded) with this exact name.
engine::Transform* Search(engine::Transform& root, std::string_view name);
// A direct child of `root` with this exact name.
engine::Transform* Child(engine::Transform& root, std::string_view name);
// The first LightBlinking below `root` whose object name, lower-cased, contains `part`.
engine::Transform* BlinkingLight(engine::Transform& root, std::string_view part);
// The alien craft carries beacons instead of blinking lights.
bool IsUfo(const engine::Transform& helicopter);

}  // namespace game::CameraAnchors
