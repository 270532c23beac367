#pragma once
// The player's input for a WalkingCharacter on the same object. Each physics step it reads the
// named axes "Pitch" (forward, +1 ahead) and "Roll" (sideways, +1 to the LEFT, so the sideways
// move is -Roll) and the button "Jump" through Input, where an on-screen stick publishing into
// the virtual-axes layer is seen before the keys; it crouches while the Z key is held. Moves are
// relative to the main camera (the active object tagged "MainCamera"), flattened onto the
// ground; without one it logs a warning once and moves in world directions (+z ahead).
//
// `onFirstRun` is invoked once, when the component first runs: content binds set-up work that
// must follow the character's own (a ragdoll's initialisation, for instance).
//
// Switching the component off leaves the character standing: no more moves are sent.
//
// In data files:
//   {"type": "WalkingCharacterInput",
//    "onFirstRun": [{"target": "Walker", "component": "RagdollSwitch", "method": "Initialize"}]}
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/input/key_code.h"
#include "engine/math/math.h"

namespace engine {

class WalkingCharacter;

class WalkingCharacterInput final : public Component {
  RC_COMPONENT(WalkingCharacterInput)

 public:
  Ref<WalkingCharacter> m_Character;
  Ref<Transform> m_Cam;  // the main camera's transform, looked up while missing
  Vector3 m_CamForward{0, 0, 1};
  Vector3 m_Move{0, 0, 0};  // the last move handed to the character, world axes
  bool m_Jump = false;      // a jump press waiting for the next physics step
  Event onFirstRun;

  // The key that crouches while held (other controls may share it while the character is off).
  static constexpr KeyCode kCrouchKey = KeyCode::Z;
  static constexpr const char* kNoCameraWarning =
      "WalkingCharacterInput: no camera tagged \"MainCamera\" is active; the character moves "
      "in world directions";

  void Describe(Fields& f) override;

 protected:
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  Transform* FindMainCamera();
  bool warnedNoCamera_ = false;
};

}  // namespace engine
