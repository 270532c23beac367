#pragma once
// The chase view: works through the QZMouseOrbit on the same object, which it re-centres
// behind the helicopter each time it is chosen.
#include "game/cameras/aircraft_camera.h"

namespace game {

class CameraOrbit final : public AircraftCamera {
  RC_COMPONENT(CameraOrbit)
 public:
  void enable() override;
};

}  // namespace game
