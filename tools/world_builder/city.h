#pragma once
// What people built: the downtown towers, the suburbs and woods, the harbour with its cranes
// and containers, the hospital with the red cross on its roof, and the lighthouse.
#include "tools/world_builder/district.h"
#include "tools/world_builder/world_layout.h"

namespace worldbuilder {

void BuildDowntown(const Layout& layout, engine::RandomGenerator& random, District& city);
void BuildSuburbs(const Layout& layout, engine::RandomGenerator& random, District& suburbs);
void BuildHarbour(const Layout& layout, engine::RandomGenerator& random, District& harbour);
void BuildHospital(const Layout& layout, District& hospital);
void BuildLighthouse(const Layout& layout, District& lighthouse);

}  // namespace worldbuilder
