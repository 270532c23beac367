#pragma once
// The main scene: the world, and the controllers of the menu and of the flight that live in it
// for the whole run.
#include <cstdint>

#include "tools/world_builder/scene_json.h"

namespace worldbuilder {

// The whole scene file for one seed: {"objects": [...]}.
Json BuildMainScene(std::uint64_t seed);

}  // namespace worldbuilder
