#pragma once
// The main menu of the main scene: its canvas, the showroom the menu films, and the settings
// panel.
#include <string>
#include <vector>

#include "tools/world_builder/scene_json.h"

namespace worldbuilder {

// One entry of the menu's helicopter list, in the order of MenuController.TrueFlyHeli.
struct MenuHelicopter {
  std::string id;           // template name, the helicopter identifier
  std::string displayName;  // as the button shows it
  std::string category;     // caption under the name
  std::string color;        // the button's livery stripe
};

// The helicopters of the catalogue, first the one a fresh install shows.
const std::vector<MenuHelicopter>& MenuCatalogue();

Json BuildMenuCanvas(const std::vector<MenuHelicopter>& helicopters);
// The turntable with its deck, the menu sound, and the drifting camera rigs holding the menu
// camera; high above the bay, so the sky and the city below are the backdrop.
Json BuildShowroom();
Json BuildMenuCameras();
// The settings panel over the menu.
Json BuildMenuSettings();

}  // namespace worldbuilder
