#pragma once
// Name, category and boarding camera distance of a flyable helicopter. One second after it
// first runs in a flight it hides the menu, which lets a helicopter spawned while the menu is
// still shown take over the screen.
#include <string>

#include "engine/core/core.h"
#include "game/aircraft/aircraft_category.h"

namespace game {

class AircraftInfoHelicopter : public engine::Component {
  RC_COMPONENT(AircraftInfoHelicopter)
 public:
  std::string aircraftName;  // display name ("alien ufo"); never part of a key
  AircraftCategory aircraftCategory = AircraftCategory::Civil;
  float cameraDistance = 30;  // metres the boarding camera keeps

  void Describe(engine::Fields& f) override;
  void HideMenuWhenInFlight();

 protected:
  void Start() override;
};

}  // namespace game
