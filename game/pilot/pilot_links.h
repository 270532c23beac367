#pragma once
// What boarding and leaving the helicopter ask of the HUD and of the flight camera rig, in one
// place, so the pilot's own logic reads the same whatever those are made of. Each function
// does nothing where the piece it needs is missing.
#include "engine/core/core.h"

namespace game {

class CameraManager;
class ChopperController;
class ChopperHealth;
class MissionController;

namespace PilotLinks {

// The HUD's get-in button (the first enter/exit button), which pulses as the boarding hint.
engine::GameObject* BoardingHintButton(MissionController& missions);

// Points the HUD's instruments, mini-map and guidance arrow at the boarded helicopter.
void PointHudAt(MissionController& missions, ChopperController& chopper);

// The HUD's enter/exit pair: the get-out button while seated, the get-in button on foot.
void ShowEnterExit(MissionController& missions, bool seated);

// The HUD groups hidden on foot (MissionController::DisabledComponents): entries 0 to n - 2
// with the flight, 3 (the weapons) only for an Army helicopter, and the last (the on-foot
// panel) the other way round.
void ShowFlightHud(MissionController& missions, bool seated, bool army);

// The HUD's hide/show-panels button, shown while seated.
void ShowHidePanelButton(MissionController& missions, bool shown);

// The flight view the rig shows now (its current camera), shown or hidden.
void ShowCurrentFlightView(CameraManager& rig, bool shown);

// Hands the rig the helicopter to chase and look at, at the given distance (the helicopter's
// camera distance), and shows the current view. Returns the transform the chase camera sits
// on while seated (the first active view), or null.
engine::Transform* AttachFlightViews(CameraManager& rig, ChopperController& chopper,
                                     float cameraDistance);

// The rig's follow camera, when it has one of its own, follows this object (the pilot, his
// hips, the helicopter).
void RigFollow(CameraManager& rig, engine::GameObject* target);

// Crashes a helicopter its pilot fell out of, unless it is already being destroyed; true when
// the crash was started.
bool CrashAbandonedHelicopter(ChopperHealth& health);

}  // namespace PilotLinks
}  // namespace game
