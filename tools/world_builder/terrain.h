#pragma once
// Land, beach, sea and the island: the ground everything else stands on.
#include "tools/world_builder/scene_json.h"
#include "tools/world_builder/world_layout.h"

namespace worldbuilder {

// "Terrain": the land strips with their beaches, and the hills inland.
Json BuildTerrain(const Layout& layout, engine::RandomGenerator& random);
// "Sea": the water surfaces, each named with "Water" and tagged "Water".
Json BuildSea(const Layout& layout);
// "Island": the offshore island with its lighthouse-free beach and palms.
Json BuildIsland(const Layout& layout, engine::RandomGenerator& random);

}  // namespace worldbuilder
