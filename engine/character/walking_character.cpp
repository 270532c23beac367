#include "engine/character/walking_character.h"

#include <cmath>

#include "engine/character/character_animator.h"
#include "engine/core/component_registry.h"
#include "engine/core/field_traits.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"

namespace engine {

RC_REGISTER_COMPONENT(WalkingCharacter);

namespace {
// The ground ray starts this far above the feet, inside the capsule, which rays do not see.
// Well above the feet: a ray that starts within a few centimetres of a very large box (the
// world's land slabs) can miss it.
constexpr float kRayLift = 0.5f;
// After a take-off the ground check is this short for this long, so the jump is not undone by
// the ground still being in reach.
constexpr float kTakeOffCheck = 0.01f;
constexpr float kTakeOffSeconds = 0.1f;
}  // namespace

void WalkingCharacter::Describe(Fields& f) {
  f.Field("m_MovingTurnSpeed", m_MovingTurnSpeed);
  f.Field("m_StationaryTurnSpeed", m_StationaryTurnSpeed);
  f.Field("m_WalkSpeed", m_WalkSpeed);
  f.Field("m_CrouchSpeedFactor", m_CrouchSpeedFactor);
  f.Field("m_JumpPower", m_JumpPower);
  f.Field("m_GravityMultiplier", m_GravityMultiplier);
  f.Field("m_GroundCheckDistance", m_GroundCheckDistance);
  f.Field("m_CrouchHeightFactor", m_CrouchHeightFactor);
  f.Field("groundLayers", groundLayers);
  f.Field("m_IsGrounded", m_IsGrounded);
  f.Field("m_Crouching", m_Crouching);
  f.Field("m_ForwardAmount", m_ForwardAmount);
  f.Field("m_TurnAmount", m_TurnAmount);
  f.Field("m_GroundNormal", m_GroundNormal);
}

void WalkingCharacter::Start() {
  body_ = GetComponent<Rigidbody>();
  capsule_ = GetComponent<CapsuleCollider>();
  animator_ = GetComponent<CharacterAnimator>();
  if (!body_)
    Log::Warning("WalkingCharacter on \"" + Name() + "\" has no Rigidbody: it cannot move");
  if (capsule_) {
    capsuleHeight_ = capsule_->height;
    capsuleCenter_ = capsule_->center;
  }
  groundCheckDistance_ = m_GroundCheckDistance;
  started_ = true;
}

void WalkingCharacter::OnDisable() {
  m_ForwardAmount = 0;
  m_TurnAmount = 0;
}

void WalkingCharacter::Move(Vector3 move, bool crouch, bool jump) {
  if (!IsActiveAndEnabled()) return;
  if (!started_) Start();
  Rigidbody* body = body_.Get();
  if (!body) return;
  const float dt = Time::DeltaTime();

  if (Vec::Magnitude(move) > 1) move = Vec::Normalized(move);
  Vector3 local = transform().InverseTransformDirection(move);
  CheckGroundStatus();
  local = Vec::ProjectOnPlane(local, m_GroundNormal);
  m_TurnAmount = (std::fabs(local.x) < 1e-6f && std::fabs(local.z) < 1e-6f)
                     ? 0.0f
                     : std::atan2(local.x, local.z);
  m_ForwardAmount = local.z;
  ApplyTurn(dt);

  if (m_IsGrounded)
    HandleGroundedMovement(crouch, jump);
  else
    HandleAirborneMovement();
  ScaleCapsuleForCrouching(crouch);
  KeepUpright();

  Vector3 velocity = body->Velocity();
  if (m_IsGrounded) {
    // Walk along the heading; only forward motion carries the body, turning does the rest.
    const float speed =
        std::max(0.0f, m_ForwardAmount) * m_WalkSpeed * (m_Crouching ? m_CrouchSpeedFactor : 1.0f);
    const Vector3 heading = transform().Forward();
    // Ground friction takes some of each step's travel; what the last step fell short by is
    // added on top, so the walk keeps its set speed (at most twice it, against a wall). The
    // travel is measured by position: the body's velocity reads what it was told.
    const Vector3 moved = transform().Position() - lastPosition_;
    const float made = dt > 0 ? glm::dot(Vector3{moved.x, 0, moved.z}, heading) / dt : 0.0f;
    speedBoost_ =
        speed > 0 ? Math::Clamp(speedBoost_ + (commandedSpeed_ - made) * 0.5f, 0.0f, speed) : 0.0f;
    commandedSpeed_ = speed;
    const Vector3 ahead = heading * (speed + speedBoost_);
    velocity = {ahead.x, velocity.y, ahead.z};
    body->SetVelocity(velocity);
  } else {
    speedBoost_ = commandedSpeed_ = 0;
  }
  lastPosition_ = transform().Position();
  UpdateAnimator(velocity);
}

void WalkingCharacter::CheckGroundStatus() {
  if (takeOffUntil_ >= 0 && Time::Now() < takeOffUntil_)
    groundCheckDistance_ = kTakeOffCheck;
  else if (!m_IsGrounded && body_ && body_->Velocity().y > 0)
    groundCheckDistance_ = kTakeOffCheck;  // still rising: the ground cannot catch us yet
  else
    groundCheckDistance_ = m_GroundCheckDistance;

  const Vector3 origin = transform().Position() + Vec::kUp * kRayLift;
  RaycastHit hit;
  // Trigger volumes are not ground.
  const bool hitTriggers = Physics::QueriesHitTriggers();
  Physics::SetQueriesHitTriggers(false);
  const bool grounded =
      Physics::Raycast(origin, Vec::kDown, hit, kRayLift + groundCheckDistance_, groundLayers);
  Physics::SetQueriesHitTriggers(hitTriggers);
  m_IsGrounded = grounded;
  m_GroundNormal = grounded ? hit.normal : Vec::kUp;
}

void WalkingCharacter::ApplyTurn(float dt) {
  const float turnSpeed = Math::Lerp(m_StationaryTurnSpeed, m_MovingTurnSpeed, m_ForwardAmount);
  transform().Rotate(Vector3{0, m_TurnAmount * turnSpeed * dt, 0}, Space::World);
}

void WalkingCharacter::HandleGroundedMovement(bool crouch, bool jump) {
  if (!jump || crouch) return;
  Rigidbody* body = body_.Get();
  const Vector3 v = body->Velocity();
  body->SetVelocity({v.x, m_JumpPower, v.z});
  m_IsGrounded = false;
  takeOffUntil_ = Time::Now() + kTakeOffSeconds;
}

void WalkingCharacter::HandleAirborneMovement() {
  // Heavier in the air than the world's gravity alone, so jumps are short and crisp.
  const Vector3 extra = Physics::Gravity() * (m_GravityMultiplier - 1);
  body_->AddForce(extra, ForceMode::Acceleration);
}

void WalkingCharacter::ScaleCapsuleForCrouching(bool crouch) {
  CapsuleCollider* capsule = capsule_.Get();
  if (!capsule) return;
  if (m_IsGrounded && crouch) {
    if (m_Crouching) return;
    capsule->height = capsuleHeight_ * m_CrouchHeightFactor;
    capsule->center = capsuleCenter_ * m_CrouchHeightFactor;
    m_Crouching = true;
    return;
  }
  if (!m_Crouching) return;
  // Stand up only where there is head room.
  const Vector3 origin =
      transform().Position() + Vec::kUp * (capsuleHeight_ * m_CrouchHeightFactor);
  const float room = capsuleHeight_ * (1 - m_CrouchHeightFactor);
  const bool hitTriggers = Physics::QueriesHitTriggers();
  Physics::SetQueriesHitTriggers(false);
  const bool blocked = Physics::Raycast(origin, Vec::kUp, room, groundLayers);
  Physics::SetQueriesHitTriggers(hitTriggers);
  if (blocked) return;
  capsule->height = capsuleHeight_;
  capsule->center = capsuleCenter_;
  m_Crouching = false;
}

void WalkingCharacter::KeepUpright() {
  const float heading = transform().EulerAngles().y;
  transform().SetRotation(Quat::Euler(0, heading, 0));
  body_->SetAngularVelocity({0, 0, 0});
}

void WalkingCharacter::UpdateAnimator(const Vector3& velocity) {
  CharacterAnimator* animator = animator_.Get();
  if (!animator) return;
  animator->SetFloat("Forward", Math::Clamp01(m_ForwardAmount));
  animator->SetFloat("Turn", Math::Clamp(m_TurnAmount / Math::kPi * 2, -1.0f, 1.0f));
  animator->SetBool("Crouch", m_Crouching);
  animator->SetBool("OnGround", m_IsGrounded);
  animator->SetFloat("Jump", m_IsGrounded ? 0.0f : velocity.y);
}

}  // namespace engine
