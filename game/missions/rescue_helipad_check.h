#pragma once
// The landing check on the destination marker: a helicopter that stays 0.6 s inside the
// marker's trigger wins the mission. The HUD's time-to-complete bar shows the count (0 to 6,
// 10 per second of game time); leaving the trigger starts the count again.
#include <vector>

#include "engine/core/core.h"
#include "engine/physics/collider.h"

namespace game {

class HudCanvasScript;
class MissionController;

class RescueHelipadCheck : public engine::Component {
  RC_COMPONENT(RescueHelipadCheck)
 public:
  engine::Ref<MissionController> missionController;
  engine::Ref<HudCanvasScript> hudCanvasScript;
  bool entrou = false;  // the helicopter is inside
  float contador = 0;   // the count; the mission is won above kDone

  static constexpr float kRate = 10;  // count per game second
  static constexpr float kDone = 6;

  void Describe(engine::Fields& f) override;

 protected:
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  HudCanvasScript* Hud();

  // The helicopter's colliders inside the trigger: it has left when the last one has.
  std::vector<engine::Ref<engine::Collider>> inside_;
};

}  // namespace game
