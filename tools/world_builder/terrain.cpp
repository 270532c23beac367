/*
 * Lays the ground as boxes added to the district it is given: shore and grass strips, hills, water
 * sheets and the island. Land and sea walk the same columns of coastZ, so each beach meets its
 * shallows at one shoreline, with the sea on the lower z side. Boxes are placed by their centre,
 * hence the halved heights and depths. Hills and palms draw from the caller's random generator, so
 * adding, removing or reordering a draw changes what is drawn after it.
 */
#include "tools/world_builder/terrain.h"

#include <algorithm>
#include <cmath>

namespace worldbuilder {

namespace {

constexpr double kBeachDepth = 70;  // m of sand between the sea and the grass
constexpr double kLandBottom = 0;   // land blocks reach down under the sea surface
const Place kWorld{};

}  // namespace

void BuildTerrain(const Layout& l, engine::RandomGenerator& random, District& land) {
  const double height = kGroundLevel - kLandBottom;
  for (std::size_t c = 0; c < l.coastZ.size(); ++c) {
    const double cx = -kWorldEdge + (c + 0.5) * kColumnWidth;
    double shore = l.coastZ[c];
    // The harbour basin is cut out of the strips it crosses: their quay starts north of it.
    const bool harbour = cx > l.harbourBasin.minX && cx < l.harbourBasin.maxX;
    // The coast is clamped to -1150..-350 and the basin ends at z = -60, so max picks -60: the
    // quay covers -60 to 0 and the grass starts at 0.
    if (harbour) shore = std::max(shore, l.harbourBasin.maxZ);
    const std::string id = std::to_string(c);
    if (harbour)
      land.Named(kWorld, "Quay" + id, {cx, height / 2, shore + 30}, {kColumnWidth, height, 60},
                 "world_quay");
    else
      land.Named(kWorld, "Beach" + id, {cx, height / 2, shore + kBeachDepth / 2},
                 {kColumnWidth, height, kBeachDepth}, "world_sand");
    // These depths must match the boxes above, or a gap or overlap opens. A beach from z = -750
    // ends at -680, where the grass begins.
    const double grassFrom = shore + (harbour ? 60 : kBeachDepth);
    const double grassDepth = kWorldEdge - grassFrom;
    land.Named(kWorld, "Land" + id, {cx, height / 2, grassFrom + grassDepth / 2},
               {kColumnWidth, height, grassDepth}, "world_grass");
  }
  // Terraced hills in the north, low-poly: each a stack of shrinking slabs.
  for (int h = 0; h < 9; ++h) {
    const double x = -4000 + h * 1000 + random.Range(-200.0f, 200.0f);
    const double z = 3300 + random.Range(0.0f, 900.0f);
    double size = random.Range(380.0f, 620.0f);
    // The slab is size by 0.8 size, so its corners lie 0.64 size from the centre and a circle of
    // 0.65 size covers it at any yaw. A skipped hill leaves its number unused and makes no further
    // draws.
    if (!l.KeepsClear(x, z, size * 0.65)) continue;
    double base = kGroundLevel;
    const int tiers = 2 + random.Range(0, 3);
    const double yaw = random.Range(0.0f, 90.0f);
    for (int t = 0; t < tiers; ++t) {
      const double rise = random.Range(18.0f, 40.0f);
      land.Named(kWorld, "Hill" + std::to_string(h) + "_" + std::to_string(t),
                 {x, base + rise / 2, z}, {size, rise, size * 0.8},
                 t == tiers - 1 ? "world_rock" : "world_hill", yaw);
      // The next slab rests on this one and is narrower: 500 m wide, then 310, then about 192.
      base += rise;
      size *= 0.62;
    }
  }
}

void BuildSea(const Layout& l, District& sea) {
  const double span = 2 * kWorldEdge + 4000;
  // Centred 1 m down and 2 m thick, the sheet has its top exactly at sea level.
  sea.Named(kWorld, "Water", {0, kSeaLevel - 1, 0}, {span, 2, span}, "world_sea", 0, "Water");
  // Lighter shallows along the shore, just above the open sea.
  for (std::size_t c = 0; c < l.coastZ.size(); ++c) {
    const double cx = -kWorldEdge + (c + 0.5) * kColumnWidth;
    if (cx > l.harbourBasin.minX && cx < l.harbourBasin.maxX) continue;
    // The top comes 0.05 m above the open sea and the harbour's 0.02 m above it, since faces at
    // equal height would flicker.
    sea.Named(kWorld, "WaterShallows" + std::to_string(c), {cx, kSeaLevel - 0.45, l.coastZ[c] - 60},
              {kColumnWidth, 1, 120}, "world_sea_shallow", 0, "Water");
  }
  const Rect& b = l.harbourBasin;
  sea.Named(kWorld, "WaterHarbour",
            {(b.minX + b.maxX) / 2, kSeaLevel - 0.48, (b.minZ + b.maxZ) / 2},
            {b.maxX - b.minX, 1, b.maxZ - b.minZ}, "world_sea", 0, "Water");
}

void BuildIsland(const Layout& l, engine::RandomGenerator& random, District& island) {
  const Place at{l.island, 0};
  const double d = 2 * l.islandRadius;
  const double height = kGroundLevel - kLandBottom;
  // Subtracting the island's own height cancels the one in its place, so the slab rises from
  // kLandBottom to ground level.
  const V3 slab{0, height / 2 - l.island.y, 0};
  // An octagon of two crossed slabs, sand round a green middle.
  for (double yaw : {0.0, 45.0}) {
    const std::string turn = yaw == 0 ? "" : "45";
    island.Named(at, "IslandSand" + turn, slab, {d * 0.83, height, d * 0.83}, "world_sand", yaw);
    island.Named(at, "IslandGrass" + turn, {0, slab.y + 0.15, 0}, {d * 0.6, height, d * 0.6},
                 "world_grass", yaw);
  }
  for (int i = 0; i < 14; ++i) {
    // Fourteen steps of 0.45 rad make about one full turn, and the jitter stays below a step, so
    // palms keep their order round the island.
    const double a = i * 0.45 + random.Range(0.0f, 0.3f);
    const double r = random.Range(90.0f, 150.0f);
    const Place palm = at.Then({r * std::cos(a), 0.15, r * std::sin(a)});
    const double h = random.Range(7.0f, 11.0f);
    island.Visual(palm, "Cylinder", {0, h / 2, 0}, {0.5, h / 2, 0.5}, "world_trunk");
    island.Visual(palm, "Sphere", {0, h, 0}, {5, 1.6, 5}, "world_tree_light");
  }
}

}  // namespace worldbuilder
