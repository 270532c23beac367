#pragma once
// The rudder buttons. Holding one moves the rudder slider by 0.05 toward its side on every
// tenth frame; with neither held the rudder drifts back by 0.05 a step and drops to 0 below 0.1.
// Each step the value becomes the helicopter's rudder command (Helicopter.inputRudder) and, while
// it is airborne, a trim that keeps turning it (ChopperController.yawRudderTrim = -value).
#include <cstdint>

#include "game/hud/hud_script.h"

namespace game {

class ChopperController;
class Helicopter;
class MissionController;

class HUDControl final : public HUDScript {
  RC_COMPONENT(HUDControl)
 public:
  engine::Ref<engine::GameObject> rudderSlider;  // the slider object; its range is the data's
  engine::Ref<ChopperController> chopper;
  engine::Ref<Helicopter> aircraft;
  engine::Ref<MissionController> missionController;
  std::int32_t ctd = 0;          // frames counted
  std::int32_t rudderState = 0;  // +1 right held, -1 left held, 0 none

  static constexpr int kStepFrames = 10;
  static constexpr float kStep = 0.05f;
  static constexpr float kSnapToZero = 0.1f;

  void init() override { findAircraft(); }
  void findAircraft();
  // Bound to the press (true) and release (false) of the two buttons.
  void rudderRightPressed(bool pressed) { rudderState = pressed ? 1 : 0; }
  void rudderLeftPressed(bool pressed) { rudderState = pressed ? -1 : 0; }
  // The pilot boarded another helicopter.
  void ChangeRef(Helicopter* helicopter, ChopperController* choppercontroller);
  // Bound to buttons of cockpits that have them; nothing to do here.
  void snapFlap() {}
  void rudderClick() {}
  void trimClick() {}
  void trimUpPressed() {}
  void trimDownPressed() {}
  void gearClick() {}

  // One step of the drift back to centre with no button held.
  static float DriftBack(float value);

  void Describe(engine::Fields& f) override;

 protected:
  void Update() override;
};

}  // namespace game
