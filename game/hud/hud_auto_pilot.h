#pragma once
// The autopilot panel: four targets (indicated airspeed, heading, vertical speed, altitude)
// dialled with up and down buttons and shown on number displays. Holding a button steps its
// value on the press frame, then every 50 frames until frame 100, every 25 until frame 200 and
// every 12 after that; the frame count is shared, so a new press restarts the pace of any
// button still held. Nothing flies by these targets: the panel only sets and shows them.
#include <cstdint>

#include "game/hud/hud_script.h"

namespace game {

class HUDDigital;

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

  void init() override;
  // Bound to the press of the up (true) and down (false) buttons.
  void setIAS(bool up);
  void setHeading(bool up);
  void setVerticalSpeed(bool up);
  void setAltitude(bool up);
  // Bound to the release of any of them.
  void stopUpdate();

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
};

}  // namespace game
