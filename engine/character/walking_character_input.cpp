/*
 * Turns axis and button input into calls to WalkingCharacter::Move, measured against the main
 * camera. Update runs per frame and only latches a jump press; FixedUpdate reads the axes,
 * refreshes the camera, sends one move and clears the latch. The two share m_Jump, which is how a
 * press made between steps reaches the physics step.
 */
#include "engine/character/walking_character_input.h"

#include "engine/character/walking_character.h"
#include "engine/core/component_registry.h"
#include "engine/core/field_traits.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"

namespace engine {

RC_REGISTER_COMPONENT(WalkingCharacterInput);

void WalkingCharacterInput::Describe(Fields& f) {
  f.Field("m_Character", m_Character);
  f.Field("m_Cam", m_Cam);
  f.Field("m_CamForward", m_CamForward);
  f.Field("m_Move", m_Move);
  f.Field("m_Jump", m_Jump);
  f.Field("onFirstRun", onFirstRun);
}

void WalkingCharacterInput::Start() {
  if (!m_Character) m_Character = GetComponent<WalkingCharacter>();
  if (!m_Character)
    Log::Warning("WalkingCharacterInput on \"" + Name() + "\" has no WalkingCharacter to drive");
  FindMainCamera();
  // Comes last, so listeners run after the character and camera lookups.
  onFirstRun.Invoke();
}

Transform* WalkingCharacterInput::FindMainCamera() {
  // The cached camera is kept while its object is active; the tag search runs only once it is gone
  // or inactive.
  if (Transform* cam = m_Cam.Get(); cam && cam->gameObject().ActiveInHierarchy()) return cam;
  GameObject* camera = GameObject::FindWithTag("MainCamera");
  m_Cam = camera ? &camera->transform() : nullptr;
  if (!camera && !warnedNoCamera_) {
    Log::Warning(kNoCameraWarning);
    warnedNoCamera_ = true;
  }
  // Finding a camera re-arms the warning, so losing it later is reported once more.
  if (camera) warnedNoCamera_ = false;
  return m_Cam.Get();
}

void WalkingCharacterInput::Update() {
  // A press is kept until the next physics step takes it, so a short tap is never lost.
  if (!m_Jump) m_Jump = Input::GetButtonDown("Jump");
}

void WalkingCharacterInput::FixedUpdate() {
  const float sideways = -Input::GetAxis("Roll");  // "Roll" is positive to the left
  const float ahead = Input::GetAxis("Pitch");
  const bool crouch = Input::GetKey(kCrouchKey);

  if (Transform* cam = FindMainCamera()) {
    // Dropping y and normalizing again keeps full speed when the camera is pitched. A squared
    // length under 0.5 means nothing horizontal was left, since a normalized direction has length
    // 1.
    m_CamForward = Vec::Normalized(Vec::Scale(cam->Forward(), {1, 0, 1}));
    // A camera looking straight down: its top edge points ahead.
    if (Vec::SqrMagnitude(m_CamForward) < 0.5f)
      m_CamForward = Vec::Normalized(Vec::Scale(cam->Up(), {1, 0, 1}));
    Vector3 right = Vec::Normalized(Vec::Scale(cam->Right(), {1, 0, 1}));
    m_Move = ahead * m_CamForward + sideways * right;
  } else {
    m_Move = ahead * Vec::kForward + sideways * Vec::kRight;
  }
  if (WalkingCharacter* character = m_Character.Get()) character->Move(m_Move, crouch, m_Jump);
  // Cleared even if the character could not jump, so a press in the air is not saved for landing.
  // With two steps in one frame, only the first sees the press.
  m_Jump = false;
}

}  // namespace engine
