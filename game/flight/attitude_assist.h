#pragma once
// Attitude assist for pilots on keys and gamepads. The flight model turns the helicopter by the
// held command and keeps whatever attitude it has when the command is let go, so a tap of W
// leaves the nose down and a held W tips the helicopter over. With the assist, an axis let go
// brings the helicopter back toward level (about 30 deg/s), and a held axis tilts it no further
// than kMaxPitch or kMaxBank: held W is a steady forward flight rather than a dive (every degree of
// pitch costs lift), held A or D a steady turn (the bank turns the helicopter). The assist acts on
// the roll and pitch the stick-and-tilt handler gives; the on-screen stick is read by the flight
// model itself, so in stick mode the assist has no part.
//
// The setting is the preference "Assist" (1 on, 0 off). Never written, it reads on for a
// desktop build (keyboard and gamepad) and off for a mobile one (tilt and the on-screen stick).
// Off, the commands pass untouched: the flight is exactly the model's own.
#include "engine/core/core.h"

namespace game {

class AttitudeAssist {
 public:
  static constexpr float kMaxPitch = 15;           // deg a held pitch may reach
  static constexpr float kMaxBank = 30;            // deg a held roll may reach
  static constexpr float kReturnAuthority = 0.6f;  // the largest command it levels with

  static bool Enabled();
  // Stores the setting and flushes the store.
  static void SetEnabled(bool on);

  // roll and pitch: this step's commands (roll > 0 banks left, pitch > 0 lowers the nose);
  // held: the player is giving them. bias: the storm and trim pull the flight model adds to
  // roll, which the levelling takes back out.
  static void Apply(const engine::Quaternion& attitude, float bias, bool rollHeld, bool pitchHeld,
                    float& roll, float& pitch);
};

}  // namespace game
