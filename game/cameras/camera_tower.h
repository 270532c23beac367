#pragma once
// The control-tower view: 50 m above the helipad nearest to the helicopter, zoomed in by the
// distance (a QZSmoothLookAt on the same object keeps it aimed at the helicopter). While it is
// current the view hangs under that helipad; the rig takes it back when it goes.
#include "game/cameras/aircraft_camera.h"

namespace game {

class CameraTower final : public AircraftCamera {
  RC_COMPONENT(CameraTower)
 public:
  float distance = 0;  // m to the nearest helipad at the last enable
  float firstFieldOfView = 30;

  static constexpr float kHeight = 50;        // m above the helipad
  static constexpr float kFarDistance = 200;  // m beyond which the zoom starts from 30 degrees

  // The field of view for a helipad `distance` metres away, from the current one.
  static float FieldOfViewFor(float distance, float current);

  void enable() override;
  void disable() override;
  void Describe(engine::Fields& f) override;

 private:
  bool zoomed_ = false;
};

}  // namespace game
