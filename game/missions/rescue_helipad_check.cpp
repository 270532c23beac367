/*
 * Counts how long a helicopter stays in the marker's trigger and completes the mission when the
 * count passes its limit. The enter handler starts the count, Update advances it and moves the
 * bar, and the exit handler clears it once no helicopter collider remains inside.
 */
#include "game/missions/rescue_helipad_check.h"

#include "engine/physics/collider.h"
#include "game/hud/hud_canvas_script.h"
#include "game/hud/hud_widgets.h"
#include "game/missions/mission_controller.h"

namespace game {

RC_REGISTER_COMPONENT(RescueHelipadCheck);

void RescueHelipadCheck::Describe(engine::Fields& f) {
  f.Field("missionController", missionController);
  f.Field("hudCanvasScript", hudCanvasScript);
  f.Field("entrou", entrou);
  f.Field("contador", contador);
}

void RescueHelipadCheck::Start() {
  missionController = engine::FindObjectOfType<MissionController>(true);
}

HudCanvasScript* RescueHelipadCheck::Hud() {
  // The HUD of the running flight: the one the controller holds, since a HUD of an ending
  // flight may still exist for the rest of its frame.
  if (!hudCanvasScript && missionController) hudCanvasScript = missionController->hudCanvasScript;
  if (!hudCanvasScript) hudCanvasScript = engine::FindObjectOfType<HudCanvasScript>();
  return hudCanvasScript.Get();
}

void RescueHelipadCheck::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Helicopter")) return;
  inside_.emplace_back(&other);
  // Without a HUD that has the bar, entrou stays false and no count runs. A second collider
  // entering leaves contador as it is.
  HudCanvasScript* hud = Hud();
  if (!hud || !hud->sliderTimeToComplete) return;
  hud->sliderTimeToComplete->SetActive(true);
  SetHudSliderRange(hud->sliderTimeToComplete.Get(), 0, kDone);
  entrou = true;
}

void RescueHelipadCheck::OnTriggerExit(engine::Collider& other) {
  if (!other.CompareTag("Helicopter")) return;
  // References that have gone null are dropped too; otherwise a destroyed collider would keep the
  // list from emptying.
  std::erase_if(inside_, [&](const auto& c) { return !c || c.Get() == &other; });
  if (!inside_.empty()) return;
  entrou = false;
  contador = 0;
  if (HudCanvasScript* hud = Hud()) SetHudSliderValue(hud->sliderTimeToComplete.Get(), 0);
}

void RescueHelipadCheck::Update() {
  if (!entrou) return;
  contador += kRate * engine::Time::DeltaTime();
  HudCanvasScript* hud = Hud();
  if (hud) SetHudSliderValue(hud->sliderTimeToComplete.Get(), contador);
  // The limit itself is not enough: with frames of 0.25 s the count goes 2.5, 5, 7.5, and the
  // third frame wins.
  if (contador <= kDone) return;
  // Cleared before the mission completes, so a further Update cannot complete it twice.
  entrou = false;
  if (missionController) missionController->CompleteMission();
  if (hud && hud->sliderTimeToComplete) hud->sliderTimeToComplete->SetActive(false);
  engine::Destroy(&gameObject());
}

}  // namespace game
