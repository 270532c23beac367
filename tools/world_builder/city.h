#pragma once
// What people built: the downtown towers, the suburbs and parks, the harbour with its cranes and
// containers, the hospital with the red cross on its roof, and the lighthouse.
#include "tools/world_builder/scene_json.h"
#include "tools/world_builder/world_layout.h"

namespace worldbuilder {

Json BuildDowntown(const Layout& layout, engine::RandomGenerator& random);
Json BuildSuburbs(const Layout& layout, engine::RandomGenerator& random);
Json BuildHarbour(const Layout& layout, engine::RandomGenerator& random);
Json BuildHospital(const Layout& layout);
Json BuildLighthouse(const Layout& layout);

}  // namespace worldbuilder
