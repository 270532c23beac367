/*
 * Looks up the pilot's components and the camera rig once at the start, then polls each frame for
 * the board key, a fall below height 0 and the hint timer. Boarding runs in two stages:
 * EnterVehicle or ReviveAtHelicopter writes its choice to SelectedVehicle, and Entering then acts
 * on it, so the choice must be made before that call. The mission controller, cameras and ragdoll
 * may each be absent and are tested before use.
 */
#include "game/pilot/player_interaction.h"

#include <limits>

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/cameras/camera_manager.h"
#include "game/flight/chopper_controller.h"
#include "game/flight/device_info.h"
#include "game/menu/menu_controller.h"
#include "game/missions/mission_controller.h"
#include "game/pilot/pilot_links.h"
#include "game/pilot/ragdoll_controller.h"

namespace game {

RC_REGISTER_COMPONENT(PlayerInteraction);

void PlayerInteraction::Describe(engine::Fields& f) {
  f.Field("InHelicopter", InHelicopter);
  f.Field("MyTransform", MyTransform);
  f.Field("MyBody", MyBody);
  f.Field("SelectedVehicle", SelectedVehicle);
  f.Field("CameraController", CameraController);
  f.Field("thirdPerson", thirdPerson);
  f.Field("thirdPersonUser", thirdPersonUser);
  f.Field("chopper", chopper);
  f.Field("missionController", missionController);
  f.Field("cameraManager", cameraManager);
  f.Field("hipsStartPos", hipsStartPos);
  f.Field("hipsStartRot", hipsStartRot);
  f.Field("FirstTimeInGame", FirstTimeInGame);
  f.Field("TimeToWaitGetin", TimeToWaitGetin);
  f.Field("hintButton", hintButton);
  f.Method("EnterVehicle", &PlayerInteraction::EnterVehicle);
  f.Method("ExitVehicleDuringAir", &PlayerInteraction::ExitVehicleDuringAir);
  f.Method("ReviveAtHelicopter", &PlayerInteraction::ReviveAtHelicopter);
  f.Method("RagdollWatch", &PlayerInteraction::RagdollWatch);
}

RagdollController* PlayerInteraction::Ragdoll() const {
  return GetComponent<RagdollController>();
}

// A pilot with no ragdoll component counts as not being in the ragdoll, so he can still board.
bool PlayerInteraction::IsRagdoll() const {
  const RagdollController* ragdoll = Ragdoll();
  return ragdoll && ragdoll->State;
}

bool PlayerInteraction::IsGrounded() const {
  // A pilot without a walking character stands wherever he is.
  return !thirdPerson || thirdPerson->m_IsGrounded;
}

void PlayerInteraction::Start() {
  MyTransform = &transform();
  MyBody = GetComponent<engine::Rigidbody>();
  thirdPerson = GetComponent<engine::WalkingCharacter>();
  thirdPersonUser = GetComponent<engine::WalkingCharacterInput>();
  missionController = engine::FindObjectOfType<MissionController>();
  engine::GameObject* rig = missionController ? missionController->InstantiatedCam.Get() : nullptr;
  if (rig) {
    cameraManager = rig->GetComponentInChildren<CameraManager>(true);
    CameraController = rig->GetComponentInChildren<engine::ChaseCamera>(true);
  }
  // With a rig present, its search result has already replaced a CameraController set in the
  // fields, even with null; this wider search fills the gap.
  if (!CameraController) CameraController = engine::FindObjectOfType<engine::ChaseCamera>(true);
  if (CameraController) CameraController->Follow(&transform());
  // The pose is kept relative to the hips' parent, so it stays meaningful after the pilot has
  // moved.
  if (const RagdollController* ragdoll = Ragdoll(); ragdoll && ragdoll->HipsTransform) {
    hipsStartPos = ragdoll->HipsTransform->LocalPosition();
    hipsStartRot = ragdoll->HipsTransform->LocalRotation();
  }
}

void PlayerInteraction::Update() {
  if (!DeviceInfo::IsMobile() && engine::Input::GetButtonDown("Board")) {
    if (InHelicopter)
      ExitVehicleDuringAir();
    else
      EnterVehicle();
  }
  // Skipped while seated, so a helicopter below height 0 does not lose its pilot to the helipad.
  if (!InHelicopter && transform().Position().y < 0) BackToSpawnPoint();

  if (!FirstTimeInGame) {
    TimeToWaitGetin += engine::Time::DeltaTime();
    if (TimeToWaitGetin >= kHintDelay) {
      // Set before StartHint and whether or not a button is found, so the hint is tried once. A
      // field already true at the start suppresses it.
      FirstTimeInGame = true;
      StartHint();
    }
  }
}

void PlayerInteraction::BackToSpawnPoint() {
  MissionController* missions = missionController.Get();
  if (!missions) return;
  // Without a menu controller pad 0 is used. The range test comes before the indexing: with 3
  // helipads, 3 is refused, and an empty list refuses even 0.
  const int pad = missions->menuController ? missions->menuController->helipadId : 0;
  if (pad < 0 || pad >= static_cast<int>(missions->Helipads.size()) || !missions->Helipads[pad])
    return;
  engine::Transform* spawn = missions->Helipads[pad]->transform().Find(kSpawnPointName);
  if (!spawn) return;
  // Both velocities are cleared before the move, or the pilot would arrive at the spawn point
  // still carrying the speed of his fall.
  if (MyBody) {
    MyBody->SetVelocity({0, 0, 0});
    MyBody->SetAngularVelocity({0, 0, 0});
  }
  transform().SetPosition(spawn->Position());
}

// --- Boarding hint ------------------------------------------------------------------------------

void PlayerInteraction::StartHint() {
  engine::GameObject* button = hintButton.Get();
  if (!button && missionController) button = PilotLinks::BoardingHintButton(*missionController);
  if (!button) return;
  hintTarget_ = button;
  // Must be read before the tween starts changing the scale, because StopHint restores this value.
  hintRestScale_ = button->transform().LocalScale();
  // The x and y targets are absolute sizes, not factors: a button at scale 1 grows to 1.25 in 0.5
  // s and shrinks back in the next 0.5 s, until StopHint kills the tween.
  hint_ = engine::Tween::Scale(button->transform(), {1.25f, 1.25f, hintRestScale_.z}, 0.5f)
              .SetEase(engine::Ease::Linear)
              .SetLoops(-1, engine::LoopType::PingPong);
}

void PlayerInteraction::StopHint() {
  // Without a running hint the button's scale is left alone, so StopHint may be called at any
  // time.
  if (!hint_.IsActive()) return;
  hint_.Kill();
  // The button goes back to its own size rather than stopping half-grown.
  if (engine::GameObject* button = hintTarget_.Get())
    button->transform().SetLocalScale(hintRestScale_);
}

// --- Choosing the helicopter ---------------------------------------------------------------------

void PlayerInteraction::EnterVehicle() {
  if (IsRagdoll() || !IsGrounded()) return;
  MissionController* missions = missionController.Get();
  SelectedVehicle =
      missions && missions->HelicopterInGame ? &missions->HelicopterInGame->transform() : nullptr;

  const engine::Vector3 here = transform().Position();
  const int layers = missions ? missions->HelicopterLayer : engine::Physics::kAllLayers;
  bool anyInReach = false;
  engine::Transform* nearest = nullptr;
  float nearestSqr = std::numeric_limits<float>::infinity();
  for (engine::Collider* collider : engine::Physics::OverlapSphere(here, kBoardingRadius, layers)) {
    auto* candidate = collider->GetComponentInParent<ChopperController>();
    if (!candidate) continue;
    anyInReach = true;
    // Measured to the helicopter's origin, not to the collider that was touched, so it can exceed
    // the 6 m search radius. Several colliders of one helicopter give the same distance, and the
    // strict comparison below ignores the repeats.
    const float sqr = engine::Vec::SqrMagnitude(candidate->transform().Position() - here);
    if (sqr < nearestSqr) {
      nearestSqr = sqr;
      nearest = &candidate->transform();
    }
  }
  // With none in reach the flown helicopter is boarded wherever it is.
  if (anyInReach) SelectedVehicle = nearestSqr < kBoardingMaxSqrDistance ? nearest : nullptr;
  if (SelectedVehicle) Entering();
}

// Skips EnterVehicle's ragdoll, ground and distance tests. With no flown helicopter it returns and
// leaves SelectedVehicle as it was.
void PlayerInteraction::ReviveAtHelicopter() {
  MissionController* missions = missionController.Get();
  if (!missions || !missions->HelicopterInGame) return;
  SelectedVehicle = &missions->HelicopterInGame->transform();
  Entering();
}

}  // namespace game
