#include "tools/world_builder/places.h"

#include <string>

namespace worldbuilder {

namespace {

constexpr double kPadSize = 20;
constexpr double kPadThickness = 0.3;
constexpr double kPilotDistance = 8;  // on the slab, 2 m in from its edge, facing the centre

// A striped pad whose origin is its top surface: dark slab, white ring and a yellow H.
Json Pad(const std::string& name, const V3& top, double yaw, District& marks) {
  Json pad = Empty(name, top);
  if (yaw != 0) pad["rotation"] = Json::array({0, Round(yaw), 0});
  AddChild(pad,
           ColliderBox("Slab", {0, -kPadThickness / 2, 0}, {kPadSize, kPadThickness, kPadSize}));
  const Place at{top, yaw};
  marks.Visual(at, "Cube", {0, -kPadThickness / 2, 0}, {kPadSize, kPadThickness, kPadSize},
               "world_helipad");
  marks.Visual(at, "Cylinder", {0, 0.01, 0}, {15, 0.01, 15}, "world_helipad_mark");
  marks.Visual(at, "Cylinder", {0, 0.02, 0}, {13.4, 0.01, 13.4}, "world_helipad");
  marks.Visual(at, "Cube", {-2.6, 0.04, 0}, {1.2, 0.02, 7}, "world_helipad_yellow");
  marks.Visual(at, "Cube", {2.6, 0.04, 0}, {1.2, 0.02, 7}, "world_helipad_yellow");
  marks.Visual(at, "Cube", {0, 0.04, 0}, {4, 0.02, 1.2}, "world_helipad_yellow");
  for (int i = 0; i < 4; ++i) {
    const double s = i < 2 ? 1 : -1;
    const bool alongX = i % 2 == 0;
    marks.Visual(at, "Sphere", {alongX ? s * 9.6 : 0, 0.15, alongX ? 0 : s * 9.6}, {0.4, 0.3, 0.4},
                 "world_lamp");
  }
  return pad;
}

}  // namespace

// Two digits at least, and every digit of a larger index (a fixed buffer would cut it short).
std::string Numbered(const std::string& prefix, std::size_t index) {
  std::string digits = std::to_string(index);
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return prefix + digits;
}

Json BuildHelipads(const Layout& l, District& marks) {
  Json root = Empty("Helipads");
  for (const Helipad& h : l.helipads) {
    Json pad = Pad(h.name, h.position, h.yaw, marks);
    // The pilot stands at the pad's edge, facing its centre.
    AddChild(pad, Empty("PointToSpawnHuman", {0, 0, -kPilotDistance}));
    root["children"].push_back(std::move(pad));
  }
  return root;
}

Json BuildSecretSpot(const Layout& l, District& marks) {
  return Pad("SecretSpot", l.secretSpot, l.secretYaw, marks);
}

Json BuildLandingTraffic(const Layout& l, District& marks) {
  const V3 heliport = l.helipads[0].position;
  const V3 spot{heliport.x + 45, heliport.y, heliport.z};
  Json root = Empty("LandingTraffic");
  AddChild(root, Pad("TrafficPad", spot, 0, marks));
  Json traffic = {{"template", "landing_helicopter"}, {"name", "TrafficHelicopter"}};
  traffic["position"] = Json::array({spot.x, spot.y, spot.z});
  AddChild(root, traffic);
  return root;
}

Json BuildPointList(const std::string& root, const std::string& item,
                    const std::vector<V3>& points) {
  Json list = Empty(root);
  for (std::size_t i = 0; i < points.size(); ++i)
    list["children"].push_back(Empty(Numbered(item, i), points[i]));
  return list;
}

Json PointPaths(const std::string& root, const std::string& item, std::size_t count) {
  Json paths = Json::array();
  for (std::size_t i = 0; i < count; ++i)
    paths.push_back(root + "/" + Numbered(item, i));
  return paths;
}

}  // namespace worldbuilder
