#pragma once
// The main scene: the world, and the controllers of the menu and of the flight that live in it
// for the whole run.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/world_builder/scene_json.h"

namespace worldbuilder {

struct WorldFiles {
  Json scene;                                        // scenes/Main.json: {"objects": [...]}
  std::vector<std::pair<std::string, Json>> meshes;  // meshes/<name>.json, one per district
};

// Every file of the main scene for one seed.
WorldFiles BuildMainScene(std::uint64_t seed);

}  // namespace worldbuilder
