#pragma once
// The pilot's boarding and leaving. On foot the pilot walks (his walking character and its
// user input) with the chase camera behind him; boarding seats him in the nearest helicopter
// within 6 m (or the flown one), switches its flight model on, starts the engine and hands
// over to the flight cameras. Leaving on the ground puts him beside the helicopter on foot;
// leaving in the air (or from a wreck) drops him as a ragdoll, and if he is still out five
// seconds later the helicopter crashes.
//
// On a desktop build the key bound to "Board" (E) boards and leaves. Below height 0 on foot the
// pilot is put back on the start helipad. 15 s after he is created the HUD's get-in button
// starts pulsing once, until he boards.
#include "engine/character/chase_camera.h"
#include "engine/character/walking_character.h"
#include "engine/character/walking_character_input.h"
#include "engine/core/core.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween.h"

namespace game {

class CameraManager;
class ChopperController;
class MissionController;
class RagdollController;

class PlayerInteraction : public engine::Component {
  RC_COMPONENT(PlayerInteraction)
 public:
  bool InHelicopter = false;
  engine::Ref<engine::Transform> MyTransform;
  engine::Ref<engine::Rigidbody> MyBody;
  engine::Ref<engine::Transform> SelectedVehicle;  // the helicopter boarded or being boarded
  engine::Ref<engine::ChaseCamera> CameraController;
  engine::Ref<engine::WalkingCharacter> thirdPerson;
  engine::Ref<engine::WalkingCharacterInput> thirdPersonUser;
  engine::Ref<ChopperController> chopper;
  engine::Ref<MissionController> missionController;
  engine::Ref<CameraManager> cameraManager;
  engine::Vector3 hipsStartPos{0, 0, 0};
  engine::Quaternion hipsStartRot{1, 0, 0, 0};
  bool FirstTimeInGame = false;  // the boarding hint has been shown
  float TimeToWaitGetin = 0;     // s counted toward the hint
  // The button pulsing as the hint; the HUD's get-in button unless set.
  engine::Ref<engine::GameObject> hintButton;

  static constexpr float kBoardingRadius = 6;  // m around the pilot searched for helicopters
  static constexpr float kBoardingMaxSqrDistance = 10000;  // (100 m)^2
  static constexpr float kHintDelay = 15;                  // s
  static constexpr float kRagdollWatch = 5;                // s out of the helicopter in the air
  static constexpr const char* kSeatName = "PilotPos";
  static constexpr const char* kSpawnPointName = "PointToSpawnHuman";
  static constexpr const char* kCarState = "CarState";  // 3 seated, 4 stepped out

  // Boards the nearest helicopter in reach, or the flown one; refused in the ragdoll and
  // off the ground.
  void EnterVehicle();
  // Leaves the helicopter; in the air or from a wreck as a ragdoll.
  void ExitVehicleDuringAir();
  // Seats the pilot in the flown helicopter at once (the in-place revive).
  void ReviveAtHelicopter();

  bool IsRagdoll() const;
  bool IsGrounded() const;

  void Describe(engine::Fields& f) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Entering();
  void ChangeCameraToHelicopter();
  void RagdollWatch();
  void BackToSpawnPoint();
  void StartHint();
  void StopHint();
  void SetPilotPhysics(bool seated);
  RagdollController* Ragdoll() const;

  engine::TweenHandle hint_;
  engine::Vector3 hintRestScale_{1, 1, 1};
  engine::Ref<engine::GameObject> hintTarget_;
};

}  // namespace game
