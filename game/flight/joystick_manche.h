#pragma once
// The stick-and-tilt handler, a child object of every flyable helicopter. Once per physics step
// it writes roll, pitch and yaw into the helicopter's Helicopter bridge: from the axes "Roll",
// "Pitch" and "yaw" on a desktop build, from the calibrated device tilt on a mobile one. It runs
// in both control modes; in stick mode the flight model takes the on-screen stick for roll and
// pitch itself and uses only the yaw written here.
//
// Commands are clamped to +-max; roll and yaw smaller than `min` are dropped (pitch has no dead
// zone).
#include "engine/core/core.h"

namespace game {

class Helicopter;
class HUDAutoPilot;
class MissionController;

// The touch-pad base of the stick handlers. Its own touch handling plays no part in flight; it
// keeps the process-wide count of recent touch events that widgets mark.
class JoystickController : public engine::Component {
 public:
  static inline int touchCounter = 0;
};

class JoystickManche : public JoystickController {
  RC_COMPONENT(JoystickManche)
 public:
  float manualX = 0;  // roll
  float manualY = 0;  // pitch
  float manualZ = 0;  // yaw
  float max = 1;
  float min = 0.01f;
  engine::Vector3 accel{0, 0, 0};  // the last scaled tilt
  engine::Ref<Helicopter> aircraft;
  engine::Ref<MissionController> missionController;

  // True from process start; false for good once the handler has run on a desktop build.
  static inline bool usingAccelerometer = true;
  static inline engine::Vector2 axis{0, 0};  // last roll and pitch, for display
  static inline float rudderButton = 0;

  // Points the handler at another helicopter.
  void ChangeRef(Helicopter* helicopter);

  void Describe(engine::Fields& f) override;

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  // Between the player's hands and the helicopter: the engaged autopilot flies instead (and
  // any input of the player's lets go of it), else the attitude assist when it is on.
  void ApplyPilotAids(bool rollHeld, bool pitchHeld, bool yawHeld, bool throttleHeld, float dt);
  // In stick mode the engaged autopilot moves the on-screen stick's knob; keys or a hand on
  // the stick let go of it.
  void FlyTheStick(bool handsOnKeys, float dt);
  engine::Ref<HUDAutoPilot> autopilot_;
  engine::Vector3 stickKnob_{0, 0, 0};  // where the autopilot last put the knob
  bool stickSet_ = false;
};

}  // namespace game
