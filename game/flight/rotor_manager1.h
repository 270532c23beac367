#pragma once
// A decorative rotor that belongs to no flown helicopter (the menu showroom, parked aircraft):
// it spins and fades its blade sets like a RotorManager, at its own fixed speed `spd` (percent).
#include <vector>

#include "engine/core/core.h"

namespace game {

class RotorScript;

class RotorManager1 : public engine::Component {
  RC_COMPONENT(RotorManager1)
 public:
  std::vector<engine::Ref<RotorScript>> lst;
  engine::Ref<engine::Transform> mainRotorCenter;
  float spd = 0;  // rotor speed, percent
  float rpm = 0;

  void updatePas();

  void Describe(engine::Fields& f) override;

 protected:
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
};

}  // namespace game
