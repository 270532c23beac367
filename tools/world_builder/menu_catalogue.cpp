#include "tools/world_builder/menu_canvas.h"

namespace worldbuilder {

const std::vector<MenuHelicopter>& MenuCatalogue() {
  static const std::vector<MenuHelicopter> catalogue = {
      // New helicopters go at the end: the stored "LastHelicopter" is an index in this list.
      {"belli47", "BELLI 47", "CIVIL", "#c62a1f"},
      {"me24", "ME 24", "SERVICE", "#2d6cc0"},
      {"newscopter", "NEWS COPTER", "CIVIL", "#1f5fbf"},
      {"lifter", "HEAVY LIFTER", "SERVICE", "#e2ad22"},
      {"gunship", "ARMY GUNSHIP", "ARMY", "#56633a"},
      {"ufo", "ALIEN UFO", "SPECIAL", "#6ef0c8"},
  };
  return catalogue;
}

}  // namespace worldbuilder
