#pragma once
// The two light buttons: "1" switches the landing lights and "2" the beacons between flashing
// and off (navigation lights never change), and either restarts the rhythm of every fixture.
// The fixtures are the children of the flown helicopter's "HELICOPTER_LIGHTS".
#include <string>

#include "game/hud/hud_script.h"

namespace game {

class MissionController;

class HUDLights final : public HUDScript {
  RC_COMPONENT(HUDLights)
 public:
  engine::Ref<engine::Transform> helicopterLights;
  engine::Ref<MissionController> missionController;

  static constexpr const char* kLightsGroup = "HELICOPTER_LIGHTS";

  void init() override;
  // The pilot boarded another helicopter.
  void ChangeRef(engine::Transform* helicopter);
  // Bound to the buttons with "1" (landing lights) or "2" (beacons).
  void clicked(std::string light);

  void Describe(engine::Fields& f) override;
};

// The first descendant of `root` (itself excluded) with that name, depth first; null if none.
engine::Transform* SearchDescendant(engine::Transform* root, std::string_view name);

}  // namespace game
