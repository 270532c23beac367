#pragma once
// The plan of the city-and-coast world, drawn once from the seed: the sea to the south, a
// coastline that wanders across the map, the harbour basin cut into it, the downtown towers,
// the hospital, the helipads and the points objectives use. Metres; x east, y up, z north.
// Everything the player can reach lies inside the flying area of +-4500 m.
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "tools/world_builder/scene_json.h"

namespace worldbuilder {

constexpr double kFlyingArea = 4500;  // |x| and |z| of the flying area
constexpr double kWorldEdge = 6000;   // land and sea reach a little beyond it
constexpr double kSeaLevel = 8.5;     // under the 9 m crash height: water is never a pad
constexpr double kGroundLevel = 10;   // the land surface, above the crash height
constexpr double kColumnWidth = 250;  // land is laid in north-south strips this wide

struct Rect {
  double minX, maxX, minZ, maxZ;
  bool Contains(double x, double z) const {
    return x >= minX && x <= maxX && z >= minZ && z <= maxZ;
  }
};

struct Helipad {
  std::string name;
  V3 position;  // the pad's top surface
  double yaw = 0;
};

struct Layout {
  std::vector<double> coastZ;  // shoreline per land strip, west to east
  Rect harbourBasin;           // water cut into the land
  Rect downtown;
  V3 hospital;  // foot of the hospital building
  double hospitalHeight = 30;
  V3 island;  // centre of the offshore island
  double islandRadius = 260;
  V3 secretSpot;
  double secretYaw = 0;
  std::vector<Helipad> helipads;
  int hospitalHelipad = 4;
  std::vector<V3> rescuePoints, waterPoints, hardPoints;

  // The shoreline's z at x: land lies north of it.
  double CoastAt(double x) const;
  bool IsLand(double x, double z) const;
  // Whether a footprint of the given radius around (x, z) stays clear of the helipads and of the
  // objective points, so nothing is built on top of them.
  bool KeepsClear(double x, double z, double radius) const;
};

Layout PlanLayout(engine::RandomGenerator& random);

}  // namespace worldbuilder
