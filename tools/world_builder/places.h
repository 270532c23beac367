#pragma once
// The helipads (each with its "PointToSpawnHuman"), the secret parking spot and the point lists
// the mission objectives index.
#include "tools/world_builder/district.h"
#include "tools/world_builder/world_layout.h"

namespace worldbuilder {

// "Helipads": "Helipad00".."Helipad07" in index order, each an object at its pad's top surface
// with its slab's collider; the striped markings are drawn by `marks`.
Json BuildHelipads(const Layout& layout, District& marks);
// "SecretSpot": where the second helicopter is parked, on a pad of its own.
Json BuildSecretSpot(const Layout& layout, District& marks);
// A pad beside the harbour heliport where a scripted helicopter lands and departs, over and
// over, for the player to watch.
Json BuildLandingTraffic(const Layout& layout, District& marks);
// A root of named empty points: "RescuePoints" with "RescuePoint00", ...
Json BuildPointList(const std::string& root, const std::string& item,
                    const std::vector<V3>& points);
// Paths of the entries of a point list, for the controller's reference lists.
Json PointPaths(const std::string& root, const std::string& item, std::size_t count);

std::string Numbered(const std::string& prefix, std::size_t index);

}  // namespace worldbuilder
