#include "game/pilot/pilot_links.h"

#include "game/cameras/camera_manager.h"
#include "game/flight/chopper_controller.h"
#include "game/flight/chopper_health.h"
#include "game/hud/hud_canvas_script.h"
#include "game/missions/mission_controller.h"

namespace game::PilotLinks {

// The HUD of this build has no enter/exit buttons, mini-map, engine, lights, control or
// throttle scripts yet, and the rig no set of views; each function below reaches what exists.

engine::GameObject* BoardingHintButton(MissionController&) { return nullptr; }

void PointHudAt(MissionController&, ChopperController&) {}

void ShowHidePanelButton(MissionController&, bool) {}

void ShowCurrentFlightView(CameraManager&, bool) {}

engine::Transform* AttachFlightViews(CameraManager& rig, ChopperController& chopper, float) {
  // The rig's stand-in chase follows the helicopter until the views exist.
  rig.Follow(&chopper.gameObject());
  return nullptr;
}

void RigFollow(CameraManager& rig, engine::GameObject* target) { rig.Follow(target); }

bool CrashAbandonedHelicopter(ChopperHealth& health) {
  // The crash itself belongs to the damage work; until it exists this says so once per call.
  if (health.chopperDestroied) return false;
  if (health.CallMethod("hideChopper")) return true;
  engine::Log::Warning("PlayerInteraction: " + health.gameObject().Name() +
                       " was abandoned in the air but has no crash to run (hideChopper)");
  return false;
}

}  // namespace game::PilotLinks
