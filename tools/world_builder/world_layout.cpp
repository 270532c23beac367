#include "tools/world_builder/world_layout.h"

#include <algorithm>
#include <cmath>

namespace worldbuilder {

namespace {

int ColumnCount() {
  return static_cast<int>(2 * kWorldEdge / kColumnWidth);
}

int ColumnOf(double x) {
  int c = static_cast<int>(std::floor((x + kWorldEdge) / kColumnWidth));
  return c < 0 ? 0 : (c >= ColumnCount() ? ColumnCount() - 1 : c);
}

// A shoreline that bends slowly with smaller coves on top, between 350 and 1150 m south.
std::vector<double> PlanCoast(engine::RandomGenerator& random) {
  const double phase1 = random.Range(0.0f, 6.28f);
  const double phase2 = random.Range(0.0f, 6.28f);
  std::vector<double> coast;
  for (int c = 0; c < ColumnCount(); ++c) {
    const double x = -kWorldEdge + (c + 0.5) * kColumnWidth;
    double z = -750 + 280 * std::sin(x / 1400 + phase1) + 90 * std::sin(x / 430 + phase2) +
               random.Range(-30.0f, 30.0f);
    coast.push_back(Round(std::clamp(z, -1150.0, -350.0), 1));
  }
  return coast;
}

void PlanHelipads(Layout& l) {
  auto onCoast = [&](double x, double inland) {
    return V3{x, kGroundLevel, l.CoastAt(x) + inland};
  };
  l.helipads = {
      {"Helipad00", {950, kGroundLevel, 150}, 0},    // harbour heliport
      {"Helipad01", {-330, kGroundLevel, 760}, 0},   // downtown plaza
      {"Helipad02", {420, kGroundLevel, 2250}, 90},  // northern park
      {"Helipad03", onCoast(-2600, 170), 0},         // western beach
      {"Helipad04",
       {l.hospital.x, l.hospital.y + l.hospitalHeight, l.hospital.z},
       0},                                                        // hospital roof
      {"Helipad05", onCoast(3400, 140), 270},                     // lighthouse point
      {"Helipad06", {-2900, kGroundLevel, 3200}, 180},            // hill country
      {"Helipad07", {l.island.x, kGroundLevel, l.island.z}, 45},  // the island
  };
  for (Helipad& h : l.helipads)
    h.position.y += 0.3;  // pads stand on a 0.3 m slab
}

void PlanPoints(Layout& l, engine::RandomGenerator& random) {
  // Land points: streets and squares downtown, parks, suburbs, beaches and hills.
  const V3 land[] = {
      {-520, 0, 980},  {-140, 0, 1240},  {160, 0, 900},    {-700, 0, 1400},  {40, 0, 1600},
      {-1200, 0, 900}, {-1500, 0, 1500}, {-2100, 0, 700},  {-2600, 0, 1400}, {-3300, 0, 900},
      {600, 0, 1300},  {1100, 0, 900},   {1600, 0, 1500},  {2300, 0, 900},   {2900, 0, 1300},
      {3600, 0, 700},  {-900, 0, 2400},  {-300, 0, 3000},  {900, 0, 3100},   {1800, 0, 2600},
      {2700, 0, 2200}, {3500, 0, 2900},  {-1900, 0, 3500}, {-3600, 0, 2300}, {-4000, 0, 3800},
      {1000, 0, 4000}, {2400, 0, 4100},  {-2400, 0, 4200}, {3900, 0, 4100},  {-600, 0, 4300},
  };
  for (V3 p : land) {
    p.x += random.Range(-25.0f, 25.0f);
    p.z += random.Range(-25.0f, 25.0f);
    p.y = kGroundLevel;
    l.rescuePoints.push_back(p);
  }
  // Water points: offshore along the whole coast, a few in the harbour basin.
  for (int i = 0; i < 20; ++i) {
    V3 p;
    if (i < 3) {
      p = {l.harbourBasin.minX + 330 + 320 * i, kSeaLevel, -300.0 - 40 * i};  // between the piers
    } else {
      p.x = -4100 + (i - 3) * 510 + random.Range(-60.0f, 60.0f);
      p.z = l.CoastAt(p.x) - random.Range(120.0f, 700.0f);
      p.y = kSeaLevel;
    }
    l.waterPoints.push_back(p);
  }
  // Hard points: narrow gaps downtown, at roof height, for the risky rings.
  for (int i = 0; i < 10; ++i) {
    // On the north-south streets, which run 85 m east of each block row's west edge.
    const double x = l.downtown.minX + 85 + (i % 5) * 200;
    const double z = l.downtown.minZ + 120 + (i / 5) * 400 + random.Range(0.0f, 200.0f);
    l.hardPoints.push_back({x, kGroundLevel + random.Range(35.0f, 80.0f), z});
  }
}

}  // namespace

double Layout::CoastAt(double x) const {
  return coastZ[ColumnOf(x)];
}

bool Layout::IsLand(double x, double z) const {
  if (harbourBasin.Contains(x, z)) return false;
  const double dx = x - island.x, dz = z - island.z;
  if (dx * dx + dz * dz < islandRadius * islandRadius) return true;
  return z > CoastAt(x);
}

bool Layout::KeepsClear(double x, double z, double radius) const {
  auto far = [&](const V3& p, double clearance) {
    return std::hypot(p.x - x, p.z - z) >= radius + clearance;
  };
  for (const Helipad& h : helipads)
    if (!far(h.position, 28)) return false;
  for (const V3& p : rescuePoints)
    if (!far(p, 18)) return false;
  for (const V3& p : hardPoints)
    if (!far(p, 8)) return false;
  return far(secretSpot, 30);
}

Layout PlanLayout(engine::RandomGenerator& random) {
  Layout l;
  l.coastZ = PlanCoast(random);
  l.harbourBasin = {1250, 2250, -1400, -60};  // whole land strips
  l.downtown = {-900, 300, 850, 1750};
  l.hospital = {-1750, kGroundLevel, 500};
  l.island = {2600, kGroundLevel, -2350};
  l.secretSpot = {-3450, kGroundLevel + 0.3, 2650};
  l.secretYaw = 35;
  PlanHelipads(l);
  PlanPoints(l, random);
  return l;
}

}  // namespace worldbuilder
