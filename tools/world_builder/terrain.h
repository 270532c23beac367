#pragma once
// Land, beach, sea and the island: the ground everything else stands on.
#include "tools/world_builder/district.h"
#include "tools/world_builder/world_layout.h"

namespace worldbuilder {

// The land strips with their beaches and quays, and the terraced hills inland.
void BuildTerrain(const Layout& layout, engine::RandomGenerator& random, District& land);
// The water surfaces, each named with "Water" and tagged "Water".
void BuildSea(const Layout& layout, District& sea);
// The offshore island with its palms.
void BuildIsland(const Layout& layout, engine::RandomGenerator& random, District& island);

}  // namespace worldbuilder
