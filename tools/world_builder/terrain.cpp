#include "tools/world_builder/terrain.h"

#include <algorithm>

#include "tools/world_builder/palette.h"

namespace worldbuilder {

namespace {

constexpr double kBeachDepth = 70;    // m of sand between the sea and the grass
constexpr double kLandBottom = 0;     // land blocks reach down under the sea surface

Json Water(const std::string& name, const V3& center, const V3& size, const std::string& material) {
  Json o = SolidBox(name, center, size, material);
  o["tag"] = "Water";
  return o;
}

}  // namespace

Json BuildTerrain(const Layout& l, engine::RandomGenerator& random) {
  Json terrain = Empty("Terrain");
  const double height = kGroundLevel - kLandBottom;
  for (std::size_t c = 0; c < l.coastZ.size(); ++c) {
    const double x0 = -kWorldEdge + c * kColumnWidth;
    const double cx = x0 + kColumnWidth / 2;
    double shore = l.coastZ[c];
    // The harbour basin is cut out of the strips it crosses: their quay starts north of it.
    const bool harbour = cx > l.harbourBasin.minX && cx < l.harbourBasin.maxX;
    if (harbour) shore = std::max(shore, l.harbourBasin.maxZ);
    const std::string id = std::to_string(c);
    if (harbour) {
      terrain["children"].push_back(SolidBox("Quay" + id, {cx, height / 2, shore + 30},
                                             {kColumnWidth, height, 60}, "world_quay"));
    } else {
      terrain["children"].push_back(SolidBox("Beach" + id, {cx, height / 2, shore + kBeachDepth / 2},
                                             {kColumnWidth, height, kBeachDepth}, "world_sand"));
    }
    const double grassFrom = shore + (harbour ? 60 : kBeachDepth);
    const double grassDepth = kWorldEdge - grassFrom;
    terrain["children"].push_back(SolidBox("Land" + id, {cx, height / 2, grassFrom + grassDepth / 2},
                                           {kColumnWidth, height, grassDepth},
                                           c % 2 ? "world_grass" : "world_grass_dark"));
  }
  // Terraced hills in the north, low-poly: each a stack of shrinking slabs.
  Json hills = Empty("Hills");
  for (int h = 0; h < 9; ++h) {
    const double x = -4000 + h * 1000 + random.Range(-200.0f, 200.0f);
    const double z = 3300 + random.Range(0.0f, 900.0f);
    if (std::abs(x - l.helipads[6].position.x) < 500 && std::abs(z - l.helipads[6].position.z) < 500)
      continue;
    double size = random.Range(380.0f, 620.0f);
    if (!l.KeepsClear(x, z, size * 0.65)) continue;
    double base = kGroundLevel;
    const int tiers = 2 + static_cast<int>(random.Range(0, 3));
    const double yaw = random.Range(0.0f, 90.0f);
    for (int t = 0; t < tiers; ++t) {
      const double rise = random.Range(18.0f, 40.0f);
      hills["children"].push_back(SolidBox("Hill" + std::to_string(h) + "_" + std::to_string(t),
                                           {x, base + rise / 2, z}, {size, rise, size * 0.8},
                                           t == tiers - 1 ? "world_rock" : "world_hill", yaw));
      base += rise;
      size *= 0.62;
    }
  }
  AddChild(terrain, std::move(hills));
  return terrain;
}

Json BuildSea(const Layout& l) {
  Json sea = Empty("Sea");
  const double span = 2 * kWorldEdge + 4000;
  sea["children"].push_back(
      Water("Water", {0, kSeaLevel - 1, 0}, {span, 2, span}, "world_sea"));
  // Lighter shallows along the shore, just above the open sea.
  for (std::size_t c = 0; c < l.coastZ.size(); ++c) {
    const double cx = -kWorldEdge + (c + 0.5) * kColumnWidth;
    if (cx > l.harbourBasin.minX && cx < l.harbourBasin.maxX) continue;
    sea["children"].push_back(Water("WaterShallows" + std::to_string(c),
                                    {cx, kSeaLevel - 0.45, l.coastZ[c] - 60},
                                    {kColumnWidth, 1, 120}, "world_sea_shallow"));
  }
  const Rect& b = l.harbourBasin;
  sea["children"].push_back(Water("WaterHarbour", {(b.minX + b.maxX) / 2, kSeaLevel - 0.48, (b.minZ + b.maxZ) / 2},
                                  {b.maxX - b.minX, 1, b.maxZ - b.minZ}, "world_sea"));
  return sea;
}

Json BuildIsland(const Layout& l, engine::RandomGenerator& random) {
  Json island = Empty("Island", {l.island.x, 0, l.island.z});
  const double d = 2 * l.islandRadius;
  const double height = kGroundLevel - kLandBottom;
  // An octagon of two crossed slabs, sand round a green middle.
  island["children"].push_back(SolidBox("IslandSand", {0, height / 2, 0}, {d * 0.83, height, d * 0.83}, "world_sand"));
  island["children"].push_back(SolidBox("IslandSand45", {0, height / 2, 0}, {d * 0.83, height, d * 0.83}, "world_sand", 45));
  island["children"].push_back(SolidBox("IslandGrass", {0, height / 2 + 0.15, 0}, {d * 0.6, height, d * 0.6}, "world_grass"));
  island["children"].push_back(SolidBox("IslandGrass45", {0, height / 2 + 0.15, 0}, {d * 0.6, height, d * 0.6}, "world_grass", 45));
  for (int i = 0; i < 14; ++i) {
    const double a = i * 0.45 + random.Range(0.0f, 0.3f);
    const double r = random.Range(90.0f, 150.0f);
    const V3 at{r * std::cos(a), kGroundLevel + 0.3, r * std::sin(a)};
    Json palm = Empty("Palm" + std::to_string(i), at);
    const double h = random.Range(7.0f, 11.0f);
    AddChild(palm, Shape("Trunk", "Cylinder", {0, h / 2, 0}, {0.5, h / 2, 0.5}, "world_trunk"));
    AddChild(palm, Shape("Leaves", "Sphere", {0, h, 0}, {5, 1.6, 5}, "world_tree_light"));
    island["children"].push_back(std::move(palm));
  }
  return island;
}

}  // namespace worldbuilder
