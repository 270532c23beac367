#pragma once
// Turns a copy of a flyable helicopter into a display for the menu turntable: no flight, damage,
// engine sound or control parts, rotors spinning at a steady rate, lights off. With `heli` set
// (a helicopter placed in the scene) it does so to that one when it starts.
#include "engine/core/core.h"

namespace game {

class HelicopterMenuGenerator : public engine::Component {
  RC_COMPONENT(HelicopterMenuGenerator)
 public:
  engine::Ref<engine::GameObject> heli;

  void Describe(engine::Fields& f) override;
  // Everything happens within the call, so the copy never runs a flight step.
  static void ProcessHelicopter(engine::GameObject* helicopter);

 protected:
  void Start() override;
};

// Degrees per second of the display rotors: the "ufo" turns slowly backwards.
float MenuRotorSpin(const engine::GameObject& helicopter);

}  // namespace game
