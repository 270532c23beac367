#include "game/hud/hud_canvas_script.h"

#include "game/missions/mission_controller.h"

namespace game {

RC_REGISTER_COMPONENT(HudCanvasScript);

void HudCanvasScript::Describe(engine::Fields& f) {
  f.Field("missionController", missionController);
  f.Field("btnLaser", btnLaser);
  f.Field("AngularInst", AngularInst);
  f.Field("distanceSlider", distanceSlider);
  f.Field("objetivoSlider", objetivoSlider);
  f.Field("instruments", instruments);
  f.Field("mapPoint", mapPoint);
  f.Field("map", map);
  f.Field("Manche", Manche);
  f.Field("SliderThrottle", SliderThrottle);
  f.Field("altitudeText", altitudeText);
  f.Field("altitudeSpeedArrow", altitudeSpeedArrow);
  f.Field("altsmallArrow", altsmallArrow);
  f.Field("heliVelocityTextKMH", heliVelocityTextKMH);
  f.Field("heliVelocityTextMPH", heliVelocityTextMPH);
  f.Field("speedArrownew", speedArrownew);
  f.Field("verticalSpeedArrow", verticalSpeedArrow);
  f.Field("rope", rope);
  f.Field("ropeShown", ropeShown);
  f.Method("ejectRope", &HudCanvasScript::ejectRope);
}

void HudCanvasScript::ejectRope(bool show) {
  ropeShown = show;
  if (rope) rope->SetActive(show);
}

}  // namespace game
