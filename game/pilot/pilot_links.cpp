/*
 * Passes boarding and leaving on to the HUD and the camera rig. The functions keep no state: the
 * HUD is reached through the mission controller on each call, and its parts are tested for null
 * before use.
 */
#include "game/pilot/pilot_links.h"

#include "engine/ui/image.h"
#include "game/cameras/camera_manager.h"
#include "game/cameras/camera_mini_map.h"
#include "game/flight/chopper_controller.h"
#include "game/flight/chopper_health.h"
#include "game/flight/helicopter.h"
#include "game/hud/hud_canvas_script.h"
#include "game/hud/hud_control.h"
#include "game/hud/hud_engine.h"
#include "game/hud/hud_lights.h"
#include "game/hud/hud_throttle.h"
#include "game/missions/mission_controller.h"

namespace game::PilotLinks {

// The HUD has no objective arrow script yet; each function below reaches what exists.

engine::GameObject* BoardingHintButton(MissionController& missions) {
  HudCanvasScript* hud = missions.hudCanvasScript.Get();
  if (!hud || hud->EnterExitButton.empty()) return nullptr;
  return hud->EnterExitButton.front().Get();
}

void PointHudAt(MissionController& missions, ChopperController& chopper) {
  HudCanvasScript* hud = missions.hudCanvasScript.Get();
  if (!hud) return;
  if (hud->hudEngine) hud->hudEngine->ChangeRef(&chopper);
  if (hud->hudLights) hud->hudLights->ChangeRef(&chopper.transform());
  if (hud->hudControl) hud->hudControl->ChangeRef(chopper.GetComponent<Helicopter>(), &chopper);
  if (hud->hudThrottle) hud->hudThrottle->ChangeRef(&chopper);
  if (hud->cameraminimap)
    if (auto* map = hud->cameraminimap->GetComponent<CameraMiniMap>())
      map->helicopterTransform = &chopper.transform();
}

void ShowEnterExit(MissionController& missions, bool seated) {
  if (HudCanvasScript* hud = missions.hudCanvasScript.Get()) hud->ShowEnterExit(seated);
}

// With five groups, seated in a helicopter that is not Army, the loop turns 0 to 3 on, then 3 goes
// off again and 4 goes off. The two special entries must come after the loop, which has already
// set entry 3 like the others.
void ShowFlightHud(MissionController& missions, bool seated, bool army) {
  auto& groups = missions.DisabledComponents;
  const int count = static_cast<int>(groups.size());
  auto show = [&](int i, bool shown) {
    if (groups[i]) groups[i]->SetActive(shown);
  };
  for (int i = 0; i + 1 < count; ++i)
    show(i, seated);
  if (count > 3) show(3, seated && army);
  if (count > 4) show(4, !seated);
}

void ShowHidePanelButton(MissionController& missions, bool shown) {
  HudCanvasScript* hud = missions.hudCanvasScript.Get();
  if (hud && hud->btnHidePanel) hud->btnHidePanel->gameObject().SetActive(shown);
}

void ShowCurrentFlightView(CameraManager& rig, bool shown) {
  rig.ShowCurrentView(shown);
}

// The rig has to be attached and its current view shown before the search, because the search
// picks the first view whose own active flag is set. The result is null when no view is active.
engine::Transform* AttachFlightViews(CameraManager& rig, ChopperController& chopper,
                                     float cameraDistance) {
  rig.AttachTo(chopper, cameraDistance);
  rig.ShowCurrentView(true);
  for (const auto& view : rig.order)
    if (view && view->ActiveSelf()) return &view->transform();
  return nullptr;
}

void RigFollow(CameraManager& rig, engine::GameObject* target) {
  rig.Follow(target);
}

// The flag test keeps a helicopter that is already destroyed from being hidden a second time.
bool CrashAbandonedHelicopter(ChopperHealth& health) {
  if (health.chopperDestroied) return false;
  health.hideChopper();
  return true;
}

}  // namespace game::PilotLinks
