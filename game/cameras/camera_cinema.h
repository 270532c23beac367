#pragma once
// The cinema view: a shot list around the helicopter played by the CameraAnimationPlayer and
// CameraAnimator on the same object (its shots' pivots are children of this view, so they ride
// with the helicopter). Shots without a target look at the helicopter's camera point. Leaving
// the view puts back what the current shot changed and the lens it found; coming back starts
// the list again.
#include <string>

#include "game/cameras/aircraft_camera.h"

namespace game {

class CameraCinema final : public AircraftCamera {
  RC_COMPONENT(CameraCinema)
 public:
  std::string sequenceName = "flight";
  float oldFieldOfView = 60;  // the lens it found, handed back when it goes

  void enable() override;
  void disable() override;
  void Describe(engine::Fields& f) override;
};

}  // namespace game
