#pragma once
// The autopilot panel: four targets (indicated airspeed, heading, vertical speed, altitude)
// dialled with up and down buttons and shown on number displays. Holding a button steps its
// value on the press frame, then every 50 frames until frame 100, every 25 until frame 200 and
// every 12 after that; the frame count is shared, so a new press restarts the pace of any
// button still held.
//
// The engage toggle makes the targets fly: engaged, the flight director holds the heading
// (deg), the altitude (m, as the altimeter reads), the airspeed (in the airspeed indicator's
// readout) and climbs or descends to the altitude at the vertical speed (ft/min; 0 leaves the
// rate to the director). It flies through the stick-and-tilt handler's commands (in stick mode
// by moving the on-screen stick's knob) and the HUD throttle lever, as a player would; any key,
// stick or lever input of the player's lets go of it with a chime. A target never dialled (still 0)
// is taken from the flight at the moment of engaging, so engaging holds what the helicopter does.
#include <cstdint>

#include "game/flight/flight_director.h"
#include "game/hud/hud_script.h"

namespace game {

class HUDDigital;
class MissionController;

class HUDAutoPilot final : public HUDScript {
  RC_COMPONENT(HUDAutoPilot)
 public:
  engine::Ref<HUDDigital> IAS, heading, verticalSpeed, altitude;
  std::int32_t iasValue = 0, headingValue = 0, verticalSpeedValue = 0, altitudeValue = 0;
  bool updateIAS = false, updateHeading = false, updateVerticalSpeed = false,
       updateAltitude = false;
  bool upIAS = false, upHeading = false, upVerticalSpeed = false, upAltitude = false;
  std::int32_t ctd = 0;              // frames since the last press
  std::int32_t originalTiming = 50;  // first step interval, frames
  std::int32_t timing = 50;          // current step interval, frames

  static constexpr int kMaxVerticalSpeed = 3000;

  bool engaged = false;
  engine::Ref<engine::GameObject> engageButton;  // its colour and caption show the state

  void init() override;
  // Bound to the press of the up (true) and down (false) buttons.
  void setIAS(bool up);
  void setHeading(bool up);
  void setVerticalSpeed(bool up);
  void setAltitude(bool up);
  // Bound to the release of any of them.
  void stopUpdate();
  // Bound to the engage toggle.
  void toggleEngage();
  // Engages (only with a helicopter in flight); Disengage lets go with the chime.
  void Engage();
  void Disengage();
  // One physics step of the engaged autopilot on `helicopter`: its roll, pitch and yaw
  // commands, with the throttle lever moved toward the director's throttle. False (and
  // disengaged) when the player moved the lever or the helicopter cannot be read.
  bool Fly(engine::GameObject& helicopter, float dt, float& roll, float& pitch, float& yaw);

  // One step of each value in a direction, within its range.
  static int StepIAS(int value, bool up);
  static int StepHeading(int value, bool up);
  static int StepVerticalSpeed(int value, bool up);
  static int StepAltitude(int value, bool up);

  void Describe(engine::Fields& f) override;

 protected:
  void Update() override;

 private:
  void Press(bool& update, bool& direction, bool up);
  void ShowEngaged();
  MissionController* Missions();
  engine::GameObject* Lever();

  FlightDirector director_;
  bool dialled_[4] = {false, false, false, false};  // IAS, heading, vertical speed, altitude
  bool leverSet_ = false;
  float lastLever_ = 0;  // what the autopilot left the lever at
  engine::Ref<MissionController> missions_;
};

}  // namespace game
