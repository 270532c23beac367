#include "tools/world_builder/city.h"

#include <cmath>

#include "tools/world_builder/palette.h"

namespace worldbuilder {

namespace {

const std::string& Pick(const std::vector<std::string>& list, engine::RandomGenerator& random) {
  return list[static_cast<std::size_t>(random.Range(0, static_cast<int>(list.size())))];
}

// A tower: a shaft, sometimes a glass upper part set back, a roof box.
Json Tower(const std::string& name, double x, double z, double w, double d, double h,
           engine::RandomGenerator& random) {
  Json tower = Empty(name, {x, kGroundLevel, z});
  const bool glass = random.Range(0, 3) > 0 && h > 50;
  const std::string& shaft = glass ? Pick(GlassShades(), random) : Pick(ConcreteShades(), random);
  const double lower = glass ? h * random.Range(0.25f, 0.45f) : h;
  AddChild(tower, SolidBox("Base", {0, lower / 2, 0}, {w, lower, d}, glass ? "world_concrete_light" : shaft));
  double top = lower;
  if (glass) {
    const double upper = h - lower;
    AddChild(tower, SolidBox("Glass", {0, lower + upper / 2, 0}, {w * 0.86, upper, d * 0.86}, shaft));
    top = h;
  }
  AddChild(tower, SolidBox("Roof", {0, top + 2, 0}, {w * 0.4, 4, d * 0.4}, "world_concrete_dark"));
  return tower;
}

Json House(const std::string& name, double x, double z, double yaw, engine::RandomGenerator& random) {
  Json house = Empty(name, {x, kGroundLevel, z});
  house["rotation"] = Json::array({0, Round(yaw), 0});
  const double w = random.Range(9.0f, 14.0f), d = random.Range(8.0f, 12.0f), h = random.Range(5.0f, 8.0f);
  AddChild(house, SolidBox("Walls", {0, h / 2, 0}, {w, h, d}, Pick(ConcreteShades(), random)));
  // A hipped roof read from the air: a squashed pyramid.
  Json roof = Shape("Roof", "Cone", {0, h + 1.4, 0}, {w * 1.3, 2.8, d * 1.3}, Pick(RoofShades(), random));
  roof["rotation"] = Json::array({0, 45, 0});
  AddChild(house, std::move(roof));
  return house;
}

Json Tree(const std::string& name, double x, double z, engine::RandomGenerator& random) {
  Json tree = Empty(name, {x, kGroundLevel, z});
  const double h = random.Range(6.0f, 12.0f);
  AddChild(tree, Shape("Trunk", "Cylinder", {0, h * 0.2, 0}, {0.6, h * 0.2, 0.6}, "world_trunk"));
  Json crown = Shape("Crown", "Cone", {0, h * 0.62, 0}, {h * 0.5, h * 0.85, h * 0.5}, Pick(TreeGreens(), random));
  AddComponent(crown, {{"type", "BoxCollider"}, {"size", Json::array({0.6, 1, 0.6})}});
  AddChild(tree, std::move(crown));
  return tree;
}

}  // namespace

Json BuildDowntown(const Layout& l, engine::RandomGenerator& random) {
  Json city = Empty("Downtown");
  // Blocks of 70 m between 30 m streets; towers grow taller toward the centre.
  const double block = 70, street = 30;
  const double cx = (l.downtown.minX + l.downtown.maxX) / 2, cz = (l.downtown.minZ + l.downtown.maxZ) / 2;
  const double reach = std::hypot(l.downtown.maxX - cx, l.downtown.maxZ - cz);
  int n = 0;
  for (double x = l.downtown.minX + block / 2; x < l.downtown.maxX; x += block + street) {
    for (double z = l.downtown.minZ + block / 2; z < l.downtown.maxZ; z += block + street) {
      // Streets stay clear for the roads, squares for the objectives.
      city["children"].push_back(Shape("Road" + std::to_string(n), "Cube", {x, kGroundLevel + 0.03, z + block / 2 + street / 2},
                                       {block + street, 0.06, street}, "world_road"));
      if (!l.KeepsClear(x, z, block / 2)) {
        city["children"].push_back(Shape("Plaza" + std::to_string(n), "Cube", {x, kGroundLevel + 0.05, z},
                                         {block, 0.1, block}, "world_plaza"));
        ++n;
        continue;
      }
      const double centrality = 1 - std::hypot(x - cx, z - cz) / reach;
      const double h = 24 + centrality * centrality * random.Range(80.0f, 170.0f) + random.Range(0.0f, 25.0f);
      if (random.Range(0, 4) == 0 && h < 60) {
        // Two lower buildings share the block.
        city["children"].push_back(Tower("Block" + std::to_string(n) + "a", x - 18, z, 30, 60, h, random));
        city["children"].push_back(Tower("Block" + std::to_string(n) + "b", x + 18, z, 30, 60, h * 0.7, random));
      } else {
        const double w = random.Range(40.0f, 62.0f), d = random.Range(40.0f, 62.0f);
        city["children"].push_back(Tower("Tower" + std::to_string(n), x, z, w, d, h, random));
      }
      ++n;
    }
  }
  return city;
}

Json BuildSuburbs(const Layout& l, engine::RandomGenerator& random) {
  Json suburbs = Empty("Suburbs");
  int houses = 0, trees = 0;
  // Rows of houses along the coast road and around the city, woods in between.
  for (int i = 0; i < 260; ++i) {
    const double x = random.Range(-4300.0f, 4300.0f);
    const double z = random.Range(-200.0f, 3000.0f);
    if (!l.IsLand(x, z - 120) || l.downtown.Contains(x, z)) continue;
    if (!l.KeepsClear(x, z, 12)) continue;
    if (std::abs(x - l.hospital.x) < 140 && std::abs(z - l.hospital.z) < 120) continue;
    if (x > l.harbourBasin.minX - 150 && x < l.harbourBasin.maxX + 150 && z < 300) continue;
    suburbs["children"].push_back(House("House" + std::to_string(houses++), x, z, random.Range(0, 4) * 90.0, random));
  }
  for (int i = 0; i < 320; ++i) {
    const double x = random.Range(-4400.0f, 4400.0f);
    const double z = random.Range(-300.0f, 4400.0f);
    if (!l.IsLand(x, z - 80) || l.downtown.Contains(x, z)) continue;
    if (!l.KeepsClear(x, z, 6)) continue;
    if (x > l.harbourBasin.minX - 100 && x < l.harbourBasin.maxX + 100 && z < 200) continue;
    suburbs["children"].push_back(Tree("Tree" + std::to_string(trees++), x, z, random));
  }
  return suburbs;
}

Json BuildHarbour(const Layout& l, engine::RandomGenerator& random) {
  Json harbour = Empty("Harbour");
  const Rect& b = l.harbourBasin;
  // Piers run south from the quay into the basin.
  const double pierLength = 380;
  for (int i = 0; i < 3; ++i) {
    const double x = b.minX + 180 + i * 320;
    harbour["children"].push_back(SolidBox("Pier" + std::to_string(i), {x, kGroundLevel / 2, b.maxZ - pierLength / 2},
                                           {36, kGroundLevel, pierLength}, "world_quay"));
    // Two cranes per pier: a tower, a boom reaching over the water and a counterweight.
    for (int k = 0; k < 2; ++k) {
      Json crane = Empty("Crane" + std::to_string(i) + std::to_string(k), {x + 10, kGroundLevel, b.maxZ - 90 - k * 150});
      const std::string colour = (i + k) % 2 ? "world_crane_red" : "world_crane_yellow";
      AddChild(crane, SolidBox("LegWest", {-6, 14, 0}, {2, 28, 2}, colour));
      AddChild(crane, SolidBox("LegEast", {6, 14, 0}, {2, 28, 2}, colour));
      AddChild(crane, SolidBox("Cabin", {0, 30, 0}, {16, 5, 6}, colour));
      AddChild(crane, SolidBox("Boom", {-22, 36, 0}, {64, 2.5, 3}, colour));
      AddChild(crane, SolidBox("Counterweight", {14, 34, 0}, {6, 4, 5}, "world_concrete_dark"));
      harbour["children"].push_back(std::move(crane));
    }
    // Stacks of containers along the pier.
    for (int s = 0; s < 6; ++s) {
      const int height = 1 + random.Range(0, 3);
      for (int h = 0; h < height; ++h)
        harbour["children"].push_back(SolidBox(
            "Container" + std::to_string(i) + "_" + std::to_string(s) + "_" + std::to_string(h),
            {x - 9, kGroundLevel + 1.3 + h * 2.6, b.maxZ - 40 - s * 50}, {2.5, 2.6, 12},
            ContainerColours()[static_cast<std::size_t>(random.Range(0, 4))]));
    }
  }
  // Warehouses on the quay, boats in the basin.
  for (int w = 0; w < 4; ++w)
    harbour["children"].push_back(SolidBox("Warehouse" + std::to_string(w),
                                           {b.minX + 120 + w * 230, kGroundLevel + 7, b.maxZ + 110},
                                           {110, 14, 50}, w % 2 ? "world_roof_grey" : "world_concrete"));
  for (int s = 0; s < 5; ++s) {
    Json boat = Empty("Boat" + std::to_string(s), {b.minX + 90 + s * 200 + random.Range(-20.0f, 20.0f), kSeaLevel, b.minZ + 300 + random.Range(0.0f, 500.0f)});
    boat["rotation"] = Json::array({0, Round(random.Range(0.0f, 360.0f)), 0});
    AddChild(boat, SolidBox("Hull", {0, 1, 0}, {8, 3, 30}, "world_boat"));
    AddChild(boat, SolidBox("Deckhouse", {0, 4, -4}, {6, 4, 9}, "world_container_blue"));
    harbour["children"].push_back(std::move(boat));
  }
  return harbour;
}

Json BuildHospital(const Layout& l) {
  const double h = l.hospitalHeight;
  Json hospital = Empty("Hospital", l.hospital);
  AddChild(hospital, SolidBox("MainBlock", {0, h / 2, 0}, {90, h, 64}, "world_white"));
  AddChild(hospital, SolidBox("Wing", {-70, h * 0.3, -6}, {50, h * 0.6, 44}, "world_concrete_light"));
  AddChild(hospital, SolidBox("Entrance", {0, 3, -38}, {24, 6, 12}, "world_glass_teal"));
  // The red cross on the roof, beside the pad, readable from far off.
  AddChild(hospital, Shape("CrossBar", "Cube", {30, h + 0.1, 0}, {22, 0.2, 7}, "world_hospital_red"));
  AddChild(hospital, Shape("CrossPost", "Cube", {30, h + 0.1, 0}, {7, 0.2, 22}, "world_hospital_red"));
  AddChild(hospital, Shape("WingCrossBar", "Cube", {-70, h * 0.6 + 0.1, -6}, {16, 0.2, 5}, "world_hospital_red"));
  AddChild(hospital, Shape("WingCrossPost", "Cube", {-70, h * 0.6 + 0.1, -6}, {5, 0.2, 16}, "world_hospital_red"));
  return hospital;
}

Json BuildLighthouse(const Layout& l) {
  const V3 pad = l.helipads[5].position;
  Json tower = Empty("Lighthouse", {pad.x + 60, kGroundLevel, pad.z - 20});
  for (int i = 0; i < 4; ++i)
    AddChild(tower, Shape("Band" + std::to_string(i), "Cylinder", {0, 4 + i * 8.0, 0}, {9.0 - i, 4, 9.0 - i},
                          i % 2 ? "world_white" : "world_lighthouse_red"));
  AddChild(tower, Shape("Lamp", "Sphere", {0, 34, 0}, {5, 5, 5}, "world_lamp"));
  AddComponent(tower, {{"type", "BoxCollider"}, {"center", Json::array({0, 17, 0})}, {"size", Json::array({9, 34, 9})}});
  return tower;
}

}  // namespace worldbuilder
