#pragma once
// The cockpit stick model: once per frame it leans toward the mouse movement ("Mouse X" and
// "Mouse Y", each clamped to +-2 and scaled to 5 degrees per unit), easing there by frame time
// x 5, so the stick in the cockpit follows the player's hand.
#include "engine/core/core.h"

namespace game {

class Joystickold : public engine::Component {
  RC_COMPONENT(Joystickold)
 public:
  engine::Ref<engine::Transform> JoystickPaddle;

  void Describe(engine::Fields& f) override { f.Field("JoystickPaddle", JoystickPaddle); }

 protected:
  void Update() override;
};

}  // namespace game
