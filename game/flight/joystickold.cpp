/*
 * Tilts the cockpit stick's transform a little further each frame toward an angle set by the
 * current mouse movement.
 */
#include "game/flight/joystickold.h"

#include "engine/input/input.h"

namespace game {

RC_REGISTER_COMPONENT(Joystickold);

void Joystickold::Update() {
  engine::Transform* paddle = JoystickPaddle.Get();
  if (!paddle) return;
  using engine::Math::Clamp;
  const float x = Clamp(engine::Input::GetAxis("Mouse Y"), -2.0f, 2.0f) * 5;
  const float z = Clamp(-engine::Input::GetAxis("Mouse X"), -2.0f, 2.0f) * 5;
  const engine::Quaternion target = engine::Quat::Euler(x, 0, z);
  // A 0.02 s frame covers a tenth of the remaining turn.
  paddle->SetLocalRotation(
      engine::Quat::Slerp(paddle->LocalRotation(), target, engine::Time::DeltaTime() * 5));
}

}  // namespace game
