#pragma once
// The helipads (each with its "PointToSpawnHuman"), the secret parking spot and the point lists
// the mission objectives index.
#include "tools/world_builder/scene_json.h"
#include "tools/world_builder/world_layout.h"

namespace worldbuilder {

// "Helipads": "Helipad00".."Helipad07" in index order.
Json BuildHelipads(const Layout& layout);
// "SecretSpot": where the second helicopter is parked, on its own pad.
Json BuildSecretSpot(const Layout& layout);
// A root of named empty points: "RescuePoints" with "RescuePoint00", ...
Json BuildPointList(const std::string& root, const std::string& item, const std::vector<V3>& points);
// Paths of the entries of a point list, for the controller's reference lists.
Json PointPaths(const std::string& root, const std::string& item, std::size_t count);

std::string Numbered(const std::string& prefix, std::size_t index);

}  // namespace worldbuilder
