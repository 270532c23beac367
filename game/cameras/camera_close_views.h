#pragma once
// The close views on the airframe: under the landing gear, at the tail rudder, beside the
// engine exhaust, and straight down from above the centre of gravity. Each finds its anchor on
// the helicopter on its first enable (see CameraManager for the anchor names) and keeps it for
// the life of the rig; a helicopter without the anchor leaves the view where it is.
#include "engine/math/math.h"
#include "game/cameras/aircraft_camera.h"

namespace game {

class CameraGear final : public AircraftCamera {
  RC_COMPONENT(CameraGear)
 public:
  engine::Ref<engine::Transform> pivotCamera;    // the anchor
  engine::Ref<engine::Transform> pivotToLookAt;  // the look target
  engine::Vector3 finalPos{0, 0, 0};             // local position found on the first enable

  static constexpr float kBack = 6;   // m behind the anchor
  static constexpr float kRight = 1;  // m to its right

  void enable() override;
  void Describe(engine::Fields& f) override;
};

class CameraRudder final : public AircraftCamera {
  RC_COMPONENT(CameraRudder)
 public:
  engine::Ref<engine::Transform> pivotCamera;
  engine::Ref<engine::Transform> pivotToLookAt;

  static constexpr float kRaise = 0.5f;  // m above the rudder light
  static constexpr float kPitch = 15;    // degrees down

  void enable() override;
  void Describe(engine::Fields& f) override;
};

class CameraTurbine final : public AircraftCamera {
  RC_COMPONENT(CameraTurbine)
 public:
  engine::Ref<engine::Transform> pivotCamera;
  engine::Ref<engine::Transform> pivotToLookAt;

  static constexpr float kBack = 2;          // m behind the exhaust
  static constexpr float kRight = 2;         // m to its right
  static constexpr float kLookRight = 3.5f;  // m right of the head, where it looks

  void enable() override;
  void Describe(engine::Fields& f) override;
};

class CameraWing final : public AircraftCamera {
  RC_COMPONENT(CameraWing)
 public:
  engine::Ref<engine::GameObject> pivotCamera;    // the anchor ("CG")
  engine::Ref<engine::GameObject> pivotToLookAt;  // the same
  engine::Vector3 finalPos{0, 0, 0};

  static constexpr float kHeight = 25;  // m above the centre of gravity

  void enable() override;
  void Describe(engine::Fields& f) override;

 private:
  bool placed_ = false;
};

}  // namespace game
