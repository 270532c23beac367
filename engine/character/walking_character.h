#pragma once
// The walking character: a capsule on a dynamic Rigidbody (pivot at the feet) that walks,
// turns toward where it is told to go, jumps and crouches, with a ground check below its feet.
// Its user-input component (walking_character_input.h) calls Move once per physics step; code
// that drives a character by itself may call Move the same way.
//
// The body stays upright: each step the character clears its angular velocity and keeps only
// its heading, so bumps never tip it over. Movement sets the horizontal velocity directly (no
// sliding start), the vertical velocity is left to gravity, jumps and extra air gravity.
//
// Animator parameters written each step (when a CharacterAnimator is on the object):
// "Forward" (0..1), "Turn" (-1..1), "Crouch", "OnGround" and "Jump" (vertical speed, m/s).
//
// Switching the component off stops all of it; the body then keeps whatever velocity it had.
//
// In data files:
//   {"type": "WalkingCharacter", "m_WalkSpeed": 3.5, "m_JumpPower": 5}
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/physics/physics.h"

namespace engine {

class Rigidbody;
class CapsuleCollider;
class CharacterAnimator;

class WalkingCharacter final : public Component {
  RC_COMPONENT(WalkingCharacter)

 public:
  float m_MovingTurnSpeed = 360;       // degrees per second per radian of turn, walking
  float m_StationaryTurnSpeed = 180;   // the same standing still
  float m_WalkSpeed = 3.5f;            // m/s at full forward
  float m_CrouchSpeedFactor = 0.45f;   // walking speed while crouched
  float m_JumpPower = 5;               // m/s upward at take-off
  float m_GravityMultiplier = 2;       // gravity in the air, as a multiple of the world's
  float m_GroundCheckDistance = 0.2f;  // metres below the feet that still count as ground
  float m_CrouchHeightFactor = 0.5f;   // capsule height while crouched
  int groundLayers = Physics::kDefaultRaycastLayers;

  bool m_IsGrounded = false;
  bool m_Crouching = false;
  float m_ForwardAmount = 0;
  float m_TurnAmount = 0;  // radians toward the wanted direction, -pi..pi
  Vector3 m_GroundNormal{0, 1, 0};

  // One physics step of movement: `move` in world axes (its length, at most 1, is the speed
  // fraction), crouching while `crouch`, a jump when `jump` and standing on the ground.
  void Move(Vector3 move, bool crouch, bool jump);

  void Describe(Fields& f) override;

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  void CheckGroundStatus();
  void ApplyTurn(float dt);
  void HandleGroundedMovement(bool crouch, bool jump);
  void HandleAirborneMovement();
  void ScaleCapsuleForCrouching(bool crouch);
  void KeepUpright();
  void UpdateAnimator(const Vector3& velocity);

  Ref<Rigidbody> body_;
  Ref<CapsuleCollider> capsule_;
  Ref<CharacterAnimator> animator_;
  float capsuleHeight_ = 2;
  Vector3 capsuleCenter_{0, 1, 0};
  float groundCheckDistance_ = 0.2f;  // shortened for a moment after take-off
  float takeOffUntil_ = -1;           // game time until which the ground check is short
  float commandedSpeed_ = 0;          // m/s the last step asked for
  float speedBoost_ = 0;              // m/s added against ground friction
  Vector3 lastPosition_{0, 0, 0};     // where the last step's move began
  bool started_ = false;
};

}  // namespace engine
