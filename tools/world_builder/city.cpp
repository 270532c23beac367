/*
 * Fills districts with boxes and simple shapes at positions taken from the Layout, mostly sized
 * and coloured by random draws. Each builder sets up a Place and gives its shapes as offsets from
 * it, so a group moves and turns as one. Solid shapes are drawn and collide, while Visual ones are
 * only drawn. The random builders advance the caller's generator, so adding, removing or
 * reordering a draw, or the builders themselves, changes what is generated afterwards. The
 * hospital and the lighthouse draw nothing.
 */
#include "tools/world_builder/city.h"

#include <cmath>

#include "tools/world_builder/palette.h"

namespace worldbuilder {

namespace {

// The list must not be empty, and Range must exclude its upper bound for the index to stay valid.
const std::string& Pick(const std::vector<std::string>& list, engine::RandomGenerator& random) {
  return list[static_cast<std::size_t>(random.Range(0, static_cast<int>(list.size())))];
}

// A tower: a shaft, often a glass upper part set back, and a plant room on the roof.
void Tower(District& city, const Place& at, double w, double d, double h,
           engine::RandomGenerator& random) {
  // The draw comes before the height test, so low towers use it up as well. Those of 50 m or less
  // are never glass.
  const bool glass = random.Range(0, 3) > 0 && h > 50;
  const std::string& shaft = glass ? Pick(GlassShades(), random) : Pick(ConcreteShades(), random);
  // With h = 100 and a draw of 0.3, the base is 30 m high and the glass part fills the other 70,
  // centred at 65.
  const double lower = glass ? h * random.Range(0.25f, 0.45f) : h;
  city.Solid(at, {0, lower / 2, 0}, {w, lower, d}, glass ? "world_concrete_light" : shaft);
  if (glass)
    city.Solid(at, {0, lower + (h - lower) / 2, 0}, {w * 0.86, h - lower, d * 0.86}, shaft);
  city.Solid(at, {0, h + 2, 0}, {w * 0.4, 4, d * 0.4}, "world_concrete_dark");
}

void House(District& suburbs, const Place& at, engine::RandomGenerator& random) {
  const double w = random.Range(9.0f, 14.0f), d = random.Range(8.0f, 12.0f),
               h = random.Range(5.0f, 8.0f);
  // Boxes are placed by their centre, so h / 2 rests the walls on the ground. The roof adds no
  // collider.
  suburbs.Solid(at, {0, h / 2, 0}, {w, h, d}, Pick(ConcreteShades(), random));
  // A hipped roof read from the air: a squashed four-sided cone would need its own mesh, so a
  // cone turned 45 degrees stands in.
  suburbs.Visual(at, "Cone", {0, h + 1.4, 0}, {w * 1.3, 2.8, d * 1.3}, Pick(RoofShades(), random),
                 45);
}

void Tree(District& woods, const Place& at, engine::RandomGenerator& random) {
  const double h = random.Range(6.0f, 12.0f);
  // The trunk alone collides; the crown is just drawn.
  woods.Solid(at, {0, h * 0.2, 0}, {0.6, h * 0.4, 0.6}, "world_trunk");
  woods.Visual(at, "Cone", {0, h * 0.62, 0}, {h * 0.5, h * 0.85, h * 0.5},
               Pick(TreeGreens(), random));
}

}  // namespace

void BuildDowntown(const Layout& l, engine::RandomGenerator& random, District& city) {
  // Blocks of 70 m between 30 m streets; towers grow taller toward the centre.
  const double block = 70, street = 30;
  const double cx = (l.downtown.minX + l.downtown.maxX) / 2,
               cz = (l.downtown.minZ + l.downtown.maxZ) / 2;
  const double reach = std::hypot(l.downtown.maxX - cx, l.downtown.maxZ - cz);
  for (double x = l.downtown.minX + block / 2; x < l.downtown.maxX; x += block + street) {
    for (double z = l.downtown.minZ + block / 2; z < l.downtown.maxZ; z += block + street) {
      const Place at{{x, kGroundLevel, z}, 0};
      // This strip spans block and street, so it covers the crossing too. The next one runs along
      // the block only, and the two do not overlap.
      city.Visual(at, "Cube", {0, 0.03, block / 2 + street / 2}, {block + street, 0.06, street},
                  "world_road");
      city.Visual(at, "Cube", {block / 2 + street / 2, 0.02, 0}, {street, 0.04, block},
                  "world_road");
      // Blocks next to a helipad or an objective point stay open squares.
      if (!l.KeepsClear(x, z, block / 2)) {
        city.Visual(at, "Cube", {0, 0.05, 0}, {block, 0.1, block}, "world_plaza");
        continue;
      }
      // 1 at the centre of downtown and 0 at its corner. Squaring keeps the tall towers near the
      // middle: halfway out, the factor is 0.25, so h lies between about 44 and 92 m.
      const double centrality = 1 - std::hypot(x - cx, z - cz) / reach;
      const double h =
          24 + centrality * centrality * random.Range(80.0f, 170.0f) + random.Range(0.0f, 25.0f);
      if (random.Range(0, 4) == 0 && h < 60) {
        // Two slabs 30 m wide, 18 m either side of the centre, leave a gap of 6 m and stay inside
        // the 70 m block.
        Tower(city, at.Then({-18, 0, 0}), 30, 60, h, random);
        Tower(city, at.Then({18, 0, 0}), 30, 60, h * 0.7, random);
      } else {
        Tower(city, at, random.Range(40.0f, 62.0f), random.Range(40.0f, 62.0f), h, random);
      }
    }
  }
}

void BuildSuburbs(const Layout& l, engine::RandomGenerator& random, District& suburbs) {
  auto nearHarbour = [&](double x, double z, double margin, double north) {
    return x > l.harbourBasin.minX - margin && x < l.harbourBasin.maxX + margin && z < north;
  };
  // Houses along the coast and round the city, woods in between.
  for (int i = 0; i < 260; ++i) {
    const double x = random.Range(-4300.0f, 4300.0f);
    const double z = random.Range(-200.0f, 3000.0f);
    const double yaw = random.Range(0, 4) * 90.0;
    // South is toward -z, so testing the point 120 m further south keeps houses back from a
    // southern shore. A rejected spot is not retried, so 260 is an upper limit. It has still used
    // three draws, but not those House would make.
    if (!l.IsLand(x, z - 120) || l.downtown.Contains(x, z) || !l.KeepsClear(x, z, 12)) continue;
    if (std::abs(x - l.hospital.x) < 140 && std::abs(z - l.hospital.z) < 120) continue;
    if (nearHarbour(x, z, 150, 300)) continue;
    House(suburbs, {{x, kGroundLevel, z}, yaw}, random);
  }
  for (int i = 0; i < 320; ++i) {
    const double x = random.Range(-4400.0f, 4400.0f);
    const double z = random.Range(-300.0f, 4400.0f);
    if (!l.IsLand(x, z - 80) || l.downtown.Contains(x, z) || !l.KeepsClear(x, z, 6)) continue;
    if (nearHarbour(x, z, 100, 200)) continue;
    // Trees join the same district as the houses and so share its merged mesh and collider.
    Tree(suburbs, {{x, kGroundLevel, z}, 0}, random);
  }
}

void BuildHarbour(const Layout& l, engine::RandomGenerator& random, District& harbour) {
  const Rect& b = l.harbourBasin;
  const Place world{};
  // Piers run south from the quay into the basin.
  const double pierLength = 380;
  for (int i = 0; i < 3; ++i) {
    const double x = b.minX + 180 + i * 320;
    // Centred at half the ground level and just as tall, the pier has its top flush with the land.
    // Being Named, it keeps a collider of its own.
    harbour.Named(world, "Pier" + std::to_string(i), {x, kGroundLevel / 2, b.maxZ - pierLength / 2},
                  {36, kGroundLevel, pierLength}, "world_quay");
    // Two cranes per pier: legs, a cabin, a boom reaching over the water and a counterweight.
    for (int k = 0; k < 2; ++k) {
      const Place crane{{x + 10, kGroundLevel, b.maxZ - 90 - k * 150}, 0};
      // Adding i and k alternates the colours both along a pier and between neighbouring piers.
      const std::string colour = (i + k) % 2 ? "world_crane_red" : "world_crane_yellow";
      harbour.Solid(crane, {-6, 14, 0}, {2, 28, 2}, colour);
      harbour.Solid(crane, {6, 14, 0}, {2, 28, 2}, colour);
      harbour.Solid(crane, {0, 30, 0}, {16, 5, 6}, colour);
      // The boom spans -54 to +10 from the crane, which stands at x + 10. It thus ends at x - 44,
      // 26 m beyond the pier's edge at x - 18.
      harbour.Solid(crane, {-22, 36, 0}, {64, 2.5, 3}, colour);
      harbour.Solid(crane, {14, 34, 0}, {6, 4, 5}, "world_concrete_dark");
    }
    // Stacks of containers along the pier.
    for (int s = 0; s < 6; ++s) {
      const int height = 1 + random.Range(0, 3);
      // Containers are 2.6 m high, so centres at 1.3, 3.9 and 6.5 m rest each one on the one
      // below.
      for (int h = 0; h < height; ++h)
        harbour.Solid(world, {x - 9, kGroundLevel + 1.3 + h * 2.6, b.maxZ - 40 - s * 50},
                      {2.5, 2.6, 12},
                      ContainerColours()[static_cast<std::size_t>(random.Range(0, 4))]);
    }
  }
  // Warehouses on the quay, boats in the basin.
  for (int w = 0; w < 4; ++w)
    harbour.Solid(world, {b.minX + 120 + w * 230, kGroundLevel + 7, b.maxZ + 110}, {110, 14, 50},
                  w % 2 ? "world_roof_grey" : "world_concrete");
  for (int s = 0; s < 5; ++s) {
    const double x = b.minX + 90 + s * 200 + random.Range(-20.0f, 20.0f);
    const double z = b.minZ + 300 + random.Range(0.0f, 500.0f);
    const Place boat{{x, kSeaLevel, z}, random.Range(0.0f, 360.0f)};
    // The hull reaches from 0.5 m below sea level to 2.5 m above it. Hull and cabin share one
    // Place, so the random heading turns them together.
    harbour.Solid(boat, {0, 1, 0}, {8, 3, 30}, "world_boat");
    harbour.Solid(boat, {0, 4, -4}, {6, 4, 9}, "world_container_blue");
  }
}

void BuildHospital(const Layout& l, District& hospital) {
  const double h = l.hospitalHeight;
  const Place at{l.hospital, 0};
  hospital.Solid(at, {0, h / 2, 0}, {90, h, 64}, "world_white");
  // The wing spans x from -95 to -45, meeting the main block's side, and its roof lies at 0.6 h,
  // where the smaller cross is laid.
  hospital.Solid(at, {-70, h * 0.3, -6}, {50, h * 0.6, 44}, "world_concrete_light");
  hospital.Solid(at, {0, 3, -38}, {24, 6, 12}, "world_glass_teal");
  // The red cross on the roof, beside the pad, readable from far off.
  hospital.Visual(at, "Cube", {30, h + 0.1, 0}, {22, 0.2, 7}, "world_hospital_red");
  hospital.Visual(at, "Cube", {30, h + 0.1, 0}, {7, 0.2, 22}, "world_hospital_red");
  hospital.Visual(at, "Cube", {-70, h * 0.6 + 0.1, -6}, {16, 0.2, 5}, "world_hospital_red");
  hospital.Visual(at, "Cube", {-70, h * 0.6 + 0.1, -6}, {5, 0.2, 16}, "world_hospital_red");
}

void BuildLighthouse(const Layout& l, District& lighthouse) {
  // The layout must hold at least six helipads, as the tower is placed relative to the sixth.
  const V3 pad = l.helipads[5].position;
  const Place at{{pad.x + 60, kGroundLevel, pad.z - 20}, 0};
  for (int i = 0; i < 4; ++i)
    lighthouse.Visual(at, "Cylinder", {0, 4 + i * 8.0, 0}, {9.0 - i, 4, 9.0 - i},
                      i % 2 ? "world_white" : "world_lighthouse_red");
  lighthouse.Visual(at, "Sphere", {0, 34, 0}, {5, 5, 5}, "world_lamp");
  // The striped bands and the lamp are only drawn, so this box provides the tower's collision.
  lighthouse.Solid(at, {0, 16, 0}, {6.5, 32, 6.5}, "world_white");  // the shaft's core
}

}  // namespace worldbuilder
