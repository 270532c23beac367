// Seating the pilot in a helicopter and taking him out again: his physics, the helicopter's
// flight model and engine, the mission hub's references, the HUD groups and the cameras.
#include "engine/character/character_animator.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/prefs/prefs.h"
#include "game/aircraft/aircraft_info_helicopter.h"
#include "game/cameras/camera_manager.h"
#include "game/flight/calibration_manager.h"
#include "game/flight/chopper_controller.h"
#include "game/flight/chopper_health.h"
#include "game/flight/joystick.h"
#include "game/hud/hud_canvas_script.h"
#include "game/missions/mission_controller.h"
#include "game/pilot/pilot_links.h"
#include "game/pilot/player_interaction.h"
#include "game/pilot/ragdoll_controller.h"
#include "game/state/pref_keys.h"

namespace game {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetCarState(engine::GameObject& pilot, int state) {
  if (auto* animator = pilot.GetComponent<engine::CharacterAnimator>())
    animator->SetInteger(PlayerInteraction::kCarState, state);
}

}  // namespace

// Seated, the body is kinematic and without gravity, so physics does not pull the pilot away from
// the helicopter he is a child of. His walking scripts and capsule are switched the opposite way
// to the seat.
void PlayerInteraction::SetPilotPhysics(bool seated) {
  if (engine::Rigidbody* body = MyBody.Get()) {
    body->SetKinematic(seated);
    body->useGravity = !seated;
  }
  if (thirdPersonUser) thirdPersonUser->SetEnabled(!seated);
  if (thirdPerson) thirdPerson->SetEnabled(!seated);
  if (auto* capsule = GetComponent<engine::CapsuleCollider>()) capsule->SetEnabled(!seated);
}

// Boards the selected helicopter; without one it returns before anything changes. The order
// matters: the pilot is parented first, then the helicopter and the mission controller's
// references are set, and the HUD, cameras and arrow follow because they read those references.
void PlayerInteraction::Entering() {
  engine::Transform* vehicle = SelectedVehicle.Get();
  if (!vehicle) return;
  StopHint();
  CalibrationManager::Calibrate();

  // Into the seat.
  transform().SetParent(vehicle, true);
  RagdollController* ragdoll = Ragdoll();
  // Puts the hips back in their stored local pose; an offset left from a ragdoll fall would
  // otherwise stay with him in the seat.
  if (ragdoll && ragdoll->HipsTransform) {
    ragdoll->HipsTransform->SetLocalPosition(hipsStartPos);
    ragdoll->HipsTransform->SetLocalRotation(hipsStartRot);
  }
  if (engine::Transform* seat = vehicle->Find(kSeatName)) {
    // The seat's local pose is copied as it is, which fits because the pilot is already a child of
    // the vehicle; this holds for a seat that is a direct child too.
    transform().SetLocalPosition(seat->LocalPosition());
    transform().SetLocalRotation(seat->LocalRotation());
  } else {
    engine::Log::Warning("PlayerInteraction: " + vehicle->gameObject().Name() + " has no " +
                         kSeatName + "; the pilot sits at its origin");
    transform().SetLocalPosition({0, 0, 0});
    transform().SetLocalRotation(engine::Quat::Identity());
  }
  // Moves one unit down along the pilot's own axis, so it has to follow the seat's rotation.
  transform().Translate({0, -1, 0}, engine::Space::Self);
  SetPilotPhysics(true);
  SetCarState(gameObject(), 3);
  if (ragdoll) ragdoll->EnableAndDisableComponents(false);

  // The helicopter comes alive.
  engine::GameObject& heli = vehicle->gameObject();
  if (auto* body = heli.GetComponent<engine::Rigidbody>()) {
    // The body is made dynamic first and then stopped, so the flight starts without leftover
    // motion.
    body->SetKinematic(false);
    body->SetVelocity({0, 0, 0});
    body->SetAngularVelocity({0, 0, 0});
  }
  // Set before the camera change below, which skips the flight views when chopper is null.
  chopper = heli.GetComponent<ChopperController>();
  MissionController* missions = missionController.Get();
  if (missions) {
    missions->HelicopterInGame = &heli;
    missions->heliRigid = heli.GetComponent<engine::Rigidbody>();
    missions->Chopper = chopper;
    missions->chopperHealth = heli.GetComponent<ChopperHealth>();
  }
  if (chopper) {
    chopper->SetEnabled(true);
    chopper->StartEngine();
  }

  if (missions && chopper) PilotLinks::PointHudAt(*missions, *chopper);
  ChangeCameraToHelicopter();
  // ChangeCameraToHelicopter can return early, without a mission controller or rig, so the pilot's
  // camera is switched off here as well.
  if (CameraController) CameraController->SetEnabled(false);

  if (missions) {
    const auto* info = heli.GetComponent<AircraftInfoHelicopter>();
    PilotLinks::ShowFlightHud(*missions, true,
                              info && info->aircraftCategory == AircraftCategory::Army);
    PilotLinks::ShowHidePanelButton(*missions, true);
    // Boarding by key or by a revive shows the same pair as the HUD's own button.
    PilotLinks::ShowEnterExit(*missions, true);
    Show(missions->arrowInGameImg, true);
    // Reads HelicopterInGame from the mission controller, which was filled in above.
    if (missions->setaPointToMission) missions->setaPointToMission->getHelicopterAndPad();
    HudCanvasScript* hud = missions->hudCanvasScript.Get();
    // A nonzero setting shows the on-screen stick. The helicopter keeps a joystick it already has;
    // otherwise it takes the one found under the stick, inactive children included.
    if (engine::Prefs::GetInt(PrefKeys::kControl, 0) != 0) {
      if (hud) Show(hud->Manche, true);
      if (chopper && !chopper->joystick && hud && hud->Manche)
        chopper->joystick = hud->Manche->GetComponentInChildren<Joystick>(true);
      missions->joystickenabled = true;
    } else {
      missions->joystickenabled = false;
    }
  }
  InHelicopter = true;
}

// Moves the camera rig onto the helicopter at a zero local pose, then attaches its views. Needs
// both SelectedVehicle and chopper, and returns partway when the camera manager or chopper is
// missing.
void PlayerInteraction::ChangeCameraToHelicopter() {
  MissionController* missions = missionController.Get();
  engine::Transform* vehicle = SelectedVehicle.Get();
  if (!missions || !vehicle) return;
  if (engine::GameObject* rig = missions->InstantiatedCam.Get()) {
    rig->transform().SetParent(vehicle, false);
    rig->transform().SetLocalPosition({0, 0, 0});
    rig->transform().SetLocalRotation(engine::Quat::Identity());
  }
  CameraManager* rig = cameraManager.Get();
  if (!rig || !chopper) return;
  const auto* info = vehicle->gameObject().GetComponent<AircraftInfoHelicopter>();
  engine::Transform* view =
      PilotLinks::AttachFlightViews(*rig, *chopper, info ? info->cameraDistance : 30);
  if (CameraController) {
    // With no active view the pilot's camera keeps its present parent, but is still disabled.
    if (view) {
      CameraController->transform().SetParent(view, false);
      CameraController->transform().SetLocalPosition({0, 0, 0});
      CameraController->transform().SetLocalRotation(engine::Quat::Identity());
    }
    CameraController->SetEnabled(false);
  }
}

// --- Leaving ----------------------------------------------------------------------------------

void PlayerInteraction::ExitVehicleDuringAir() {
  // Undoes the boarding, then splits in two: out of a landed, intact helicopter the pilot stands
  // up, and in the other cases, a missing chopper included, he falls as a ragdoll.
  MissionController* missions = missionController.Get();
  if (missions) Show(missions->arrowInGameImg, false);
  if (chopper) chopper->SetEnabled(false);
  const engine::Vector3 seatedAngles = transform().EulerAngles();
  // Detaching keeps his world pose, so the two-unit step along his own negative x axis starts from
  // the seat.
  transform().SetParent(nullptr, true);
  transform().Translate({-2, 0, 0}, engine::Space::Self);
  SetPilotPhysics(false);
  if (CameraController) CameraController->SetEnabled(true);
  if (cameraManager) PilotLinks::ShowCurrentFlightView(*cameraManager, false);
  if (missions) {
    PilotLinks::ShowFlightHud(*missions, false, false);
    PilotLinks::ShowHidePanelButton(*missions, false);
    PilotLinks::ShowEnterExit(*missions, false);
    if (HudCanvasScript* hud = missions->hudCanvasScript.Get()) Show(hud->Manche, false);
  }
  InHelicopter = false;

  ChopperHealth* health = chopper ? chopper->GetComponent<ChopperHealth>() : nullptr;
  const bool landed = chopper && chopper->isLanded;
  const bool wrecked = health && health->chopperDestroied;
  RagdollController* ragdoll = Ragdoll();
  if (!landed || wrecked) {
    engine::Transform* hips = ragdoll ? ragdoll->HipsTransform.Get() : nullptr;
    // The cameras follow the hips when there are some, since a ragdoll's body can move away from
    // the root object.
    engine::Transform* followed = hips ? hips : &transform();
    if (CameraController) CameraController->Follow(followed);
    if (cameraManager) PilotLinks::RigFollow(*cameraManager, &followed->gameObject());
    if (ragdoll) ragdoll->EnableAndDisableComponents(true);
    // SetPilotPhysics has just enabled this control; a falling pilot must not be steered.
    if (thirdPersonUser) thirdPersonUser->SetEnabled(false);
    // Cancels a watch left from an earlier jump, so a single one is pending and its wait starts
    // anew.
    CancelInvoke("RagdollWatch");
    Invoke("RagdollWatch", kRagdollWatch);
    return;
  }
  // Stepped out of a landed helicopter: standing upright, facing the way he sat.
  if (CameraController) CameraController->Follow(&transform());
  if (cameraManager) PilotLinks::RigFollow(*cameraManager, &gameObject());
  // Keeps just the yaw: seated angles of 10, 135, 5 become 0, 135, 0.
  transform().SetRotation(engine::Quat::Euler(0, seatedAngles.y, 0));
  SetCarState(gameObject(), 4);
  if (thirdPersonUser) thirdPersonUser->SetEnabled(true);
}

// Runs a while after a jump and checks the state again, as the pilot may have boarded or stopped
// being a ragdoll by then. If so, the helicopter is left alone; otherwise it is crashed.
void PlayerInteraction::RagdollWatch() {
  if (InHelicopter || !IsRagdoll() || !chopper) return;
  if (ChopperHealth* health = chopper->GetComponent<ChopperHealth>())
    PilotLinks::CrashAbandonedHelicopter(*health);
}

}  // namespace game
