/*
 * Turns held rudder buttons into a slider position and hands that position to the flown
 * helicopter. The button handlers only set rudderState; Update does the work on frames where ctd
 * is a multiple of ten. The slider itself stores the value between steps, so a position set on it
 * by other means is picked up at the next step.
 */
#include "game/hud/hud_control.h"

#include <cmath>

#include "game/flight/chopper_controller.h"
#include "game/flight/helicopter.h"
#include "game/hud/hud_widgets.h"
#include "game/missions/mission_controller.h"

namespace game {

RC_REGISTER_COMPONENT(HUDControl);

void HUDControl::Describe(engine::Fields& f) {
  f.Field("rudderSlider", rudderSlider);
  f.Field("chopper", chopper);
  f.Field("aircraft", aircraft);
  f.Field("missionController", missionController);
  f.Field("ctd", ctd);
  f.Field("rudderState", rudderState);
  f.Method("findAircraft", &HUDControl::findAircraft);
  f.Method("rudderRightPressed", &HUDControl::rudderRightPressed);
  f.Method("rudderLeftPressed", &HUDControl::rudderLeftPressed);
  f.Method("snapFlap", &HUDControl::snapFlap);
  f.Method("rudderClick", &HUDControl::rudderClick);
  f.Method("trimClick", &HUDControl::trimClick);
  f.Method("trimUpPressed", &HUDControl::trimUpPressed);
  f.Method("trimDownPressed", &HUDControl::trimDownPressed);
  f.Method("gearClick", &HUDControl::gearClick);
}

void HUDControl::findAircraft() {
  missionController = engine::FindObjectOfType<MissionController>();
  engine::GameObject* heli =
      missionController ? missionController->HelicopterInGame.Get() : nullptr;
  // With no mission or helicopter, aircraft and chopper keep their earlier values; only
  // missionController has been replaced.
  if (!heli) return;
  aircraft = heli->GetComponent<Helicopter>();
  chopper = heli->GetComponent<ChopperController>();
}

void HUDControl::ChangeRef(Helicopter* helicopter, ChopperController* choppercontroller) {
  aircraft = helicopter;
  chopper = choppercontroller;
}

float HUDControl::DriftBack(float value) {
  if (value == 0) return 0;
  const float v = value + (value > 0 ? -kStep : kStep);
  // Fixed steps could otherwise hop across zero for ever, 0.02 to -0.03 and back. Here 0.12 gives
  // 0.07, which becomes 0.
  return std::fabs(v) < kSnapToZero ? 0 : v;
}

void HUDControl::Update() {
  if (ctd % kStepFrames == 0) {
    // The slider clamps the first write to its range; the drift back acts on what it holds.
    SetHudSliderValue(rudderSlider.Get(), HudSliderValue(rudderSlider.Get()) + rudderState * kStep);
    float v = HudSliderValue(rudderSlider.Get());
    if (rudderState == 0 && v != 0) {
      v = DriftBack(v);
      SetHudSliderValue(rudderSlider.Get(), v);
      v = HudSliderValue(rudderSlider.Get(), v);
    }
    // On the ground the trim keeps its last value, while inputRudder is still written.
    if (chopper && !chopper->isLanded) chopper->yawRudderTrim = -v;
    if (aircraft) aircraft->inputRudder = v;
  }
  ++ctd;
}

}  // namespace game
