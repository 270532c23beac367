#pragma once
// The in-flight HUD's controller. For now it holds the widgets the flight start-up and the
// instruments reach (found by the HUD template's references) and the rope switch; the buttons,
// panels and seating of the pilot come with the HUD work.
#include "engine/core/core.h"

namespace game {

class MissionController;

class HudCanvasScript : public engine::Component {
  RC_COMPONENT(HudCanvasScript)
 public:
  engine::Ref<MissionController> missionController;
  engine::Ref<engine::GameObject> btnLaser;
  engine::Ref<engine::Transform> AngularInst;  // attitude indicator; its child ladder moves
  engine::Ref<engine::GameObject> distanceSlider;  // carries a HudSlider
  engine::Ref<engine::GameObject> objetivoSlider;  // the objective icon on that slider
  engine::Ref<engine::GameObject> instruments;
  engine::Ref<engine::GameObject> mapPoint;
  engine::Ref<engine::GameObject> map;
  engine::Ref<engine::GameObject> Manche;          // the on-screen stick; a Joystick inside
  engine::Ref<engine::GameObject> SliderThrottle;  // the throttle slider
  engine::Ref<engine::GameObject> altitudeText;    // read-outs carry a HudLabel
  engine::Ref<engine::Transform> altitudeSpeedArrow;  // long altimeter needle
  engine::Ref<engine::Transform> altsmallArrow;       // short altimeter needle
  engine::Ref<engine::GameObject> heliVelocityTextKMH;
  engine::Ref<engine::GameObject> heliVelocityTextMPH;
  engine::Ref<engine::Transform> speedArrownew;
  engine::Ref<engine::Transform> verticalSpeedArrow;
  engine::Ref<engine::GameObject> rope;  // the rope and its button, shown by ejectRope
  bool ropeShown = false;

  void Describe(engine::Fields& f) override;
  // Shows or hides the rope and its button.
  void ejectRope(bool show);
};

}  // namespace game
