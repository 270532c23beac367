#include "tools/world_builder/menu_canvas.h"

namespace worldbuilder {

const std::vector<MenuHelicopter>& MenuCatalogue() {
  static const std::vector<MenuHelicopter> catalogue = {
      {"belli47", "BELLI 47", "CIVIL", "#c62a1f"},
      {"me24", "ME 24", "SERVICE", "#2d6cc0"},
  };
  return catalogue;
}

}  // namespace worldbuilder
