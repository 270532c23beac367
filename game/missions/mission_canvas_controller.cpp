/*
 * Passes the presses of the mission panels on to the scene's MissionController. Each handler asks
 * Missions() for the controller, which looks it up on first use and keeps it; when there is none,
 * the press has no effect beyond a logged warning.
 */
#include "game/missions/mission_canvas_controller.h"

#include "game/missions/mission_controller.h"

namespace game {

RC_REGISTER_COMPONENT(MissionCanvasController);
RC_REGISTER_COMPONENT(MissionPanelRelay);

void MissionPanelRelay::Describe(engine::Fields& f) {
  f.Field("missionController", missionController);
  f.Method("OnlyDisableMisionCanvas", &MissionPanelRelay::OnlyDisableMisionCanvas);
  f.Method("onButtonWatchVideo", &MissionPanelRelay::onButtonWatchVideo);
  f.Method("onButtonGameOver", &MissionPanelRelay::onButtonGameOver);
}

MissionController* MissionPanelRelay::Missions() {
  // A reference that is already set is kept. A failed search is not remembered, so the next press
  // searches again.
  if (!missionController) missionController = engine::FindObjectOfType<MissionController>(true);
  if (!missionController)
    engine::Log::Warning("MissionPanelRelay: no MissionController in the scene");
  return missionController.Get();
}

void MissionPanelRelay::OnlyDisableMisionCanvas() {
  if (MissionController* m = Missions()) m->OnlyDisableMisionCanvas();
}

void MissionPanelRelay::onButtonWatchVideo() {
  if (MissionController* m = Missions()) m->onButtonWatchVideo();
}

void MissionPanelRelay::onButtonGameOver() {
  if (MissionController* m = Missions()) m->onButtonGameOver();
}

}  // namespace game
