#pragma once
// The main rotor of the flown helicopter (a direct child of it). Each physics step it turns
// about its own vertical axis by the rotor speed x 20 degrees per second (2000 degrees per
// second at 100 %), and turns `mainRotorCenter` about its own forward axis by the same angle;
// once the mission has failed the blades stand still. Every 0.1 s it fades its blade sets from
// sharp blades to blur disc: at speed s % the disc's alpha is s / 200 and the blades' 1 - s / 100.
#include <vector>

#include "engine/core/core.h"

namespace game {

class ChopperController;
class MissionController;
class RotorScript;

class RotorManager : public engine::Component {
  RC_COMPONENT(RotorManager)
 public:
  std::vector<engine::Ref<RotorScript>> lst;
  engine::Ref<ChopperController> chopper;
  engine::Ref<engine::Transform> mainRotorCenter;
  engine::Ref<MissionController> mission;
  float rpm = 0;

  // Sets the blade sets' alphas for the last rotor speed.
  void updatePas();

  void Describe(engine::Fields& f) override;

 protected:
  void Start() override;
  void FixedUpdate() override;
};

// The alphas of a blade set at rotor speed `rpm` (percent): the disc's and the blades'.
float BlurDiscAlpha(float rpm);
float SharpBladesAlpha(float rpm);
// Fades every blade set of the list for the rotor speed.
void FadeBladeSets(const std::vector<engine::Ref<RotorScript>>& sets, float rpm);
// Turns a rotor and its centre piece by one step's angle at the rotor speed.
void TurnRotor(engine::Transform& rotor, engine::Transform* center, float rpm, float dt);

}  // namespace game
