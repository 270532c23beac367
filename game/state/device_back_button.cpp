/*
 * Closes or opens one layer of the interface per press. performAcition picks the menu or the
 * flight chain by MissionController::Ingame, and within a chain the first match wins, leaving the
 * rest for the next press. The order of the tests therefore decides what the player sees closing
 * first.
 */
#include "game/state/device_back_button.h"

#include "engine/input/input.h"
#include "game/hud/hud_canvas_script.h"
#include "game/missions/mission_controller.h"
#include "game/state/pausescript.h"

namespace game {

RC_REGISTER_COMPONENT(DeviceBackButton);

namespace {

// A panel under a hidden parent does not count as shown, so it cannot use up a press without
// visible effect.
bool Shown(const engine::Ref<engine::GameObject>& object) {
  return object && object->ActiveInHierarchy();
}

void Hide(const engine::Ref<engine::GameObject>& object) {
  if (object) object->SetActive(false);
}

}  // namespace

void DeviceBackButton::Describe(engine::Fields& f) {
  f.Field("ConfigPanel", ConfigPanel);
  f.Field("TimeAndWeatherPanel", TimeAndWeatherPanel);
  f.Field("CloseGameScreen", CloseGameScreen);
  f.Field("DescriptionMenu", DescriptionMenu);
  f.Field("missionController", missionController);
  f.Field("hudCanvasScript", hudCanvasScript);
  f.Method("performAcition", &DeviceBackButton::performAcition);
}

void DeviceBackButton::Update() {
  if (engine::Input::GetButtonDown("Back")) performAcition();
}

void DeviceBackButton::performAcition() {
  if (!missionController) missionController = engine::FindObjectOfType<MissionController>(true);
  if (MissionController::Ingame)
    InFlight();
  else
    InMenu();
}

void DeviceBackButton::InMenu() {
  if (Shown(TimeAndWeatherPanel)) {
    Hide(TimeAndWeatherPanel);
  } else if (Shown(ConfigPanel)) {
    Hide(ConfigPanel);
  } else if (CloseGameScreen) {
    CloseGameScreen->SetActive(!CloseGameScreen->ActiveSelf());
  }
}

void DeviceBackButton::InFlight() {
  // The HUD of the running flight; a new one comes with every flight.
  if (missionController) hudCanvasScript = missionController->hudCanvasScript;
  // Tested before the pause menu and ends the press, so dismissing the message does not also pause
  // the flight.
  if (Shown(DescriptionMenu)) {
    if (missionController) missionController->OnlyDisableMisionCanvas();
    return;
  }
  HudCanvasScript* hud = hudCanvasScript.Get();
  if (!hud || !hud->PauseMenu) return;
  if (!hud->PauseMenu->ActiveSelf()) {
    hud->PauseEnable();
    return;
  }
  auto* pause = hud->PauseMenu->GetComponent<pausescript>();
  // With the leave panel open over the pause menu, one press closes the panel and the next resumes
  // the game.
  if (pause && Shown(pause->leavepanel)) {
    Hide(pause->leavepanel);
  } else if (pause && Shown(pause->controlChangePanel)) {
    Hide(pause->controlChangePanel);
    // Cleared along with the panel so that the flag does not outlast it.
    pause->controlEnabled = false;
  } else if (pause) {
    pause->ResumeGame();
  } else {
    // Without a pausescript there is no ResumeGame to call, so the menu is just hidden.
    hud->PauseMenu->SetActive(false);
  }
}

}  // namespace game
