#pragma once
// The on-screen stick knob, a child of the HUD's "Manche" object. For now it only carries the
// knob offset the flight model reads in stick mode; dragging, release and the published axes
// come with the flight controls.
#include "engine/core/core.h"

namespace game {

class Joystick : public engine::Component {
  RC_COMPONENT(Joystick)
 public:
  int MovementRange = 100;  // largest knob offset from rest, screen pixels per axis
  engine::Vector3 newPos{0, 0, 0};  // knob offset from rest, whole pixels while dragging

  void Describe(engine::Fields& f) override {
    f.Field("MovementRange", MovementRange);
    f.Field("newPos", newPos);
  }
};

}  // namespace game
