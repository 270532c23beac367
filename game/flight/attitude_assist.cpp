#include "game/flight/attitude_assist.h"

#include <algorithm>

#include "engine/prefs/prefs.h"
#include "game/flight/device_info.h"
#include "game/flight/flight_director.h"
#include "game/state/pref_keys.h"

namespace game {

namespace {
// Command per degree toward the tilt limit: a held key at full command slows from 12.5 degrees
// short of the limit and settles on it.
constexpr float kLimitGain = 0.08f;
}  // namespace

bool AttitudeAssist::Enabled() {
  return engine::Prefs::GetInt(PrefKeys::kAssist, DeviceInfo::IsMobile() ? 0 : 1) != 0;
}

void AttitudeAssist::SetEnabled(bool on) {
  engine::Prefs::SetInt(PrefKeys::kAssist, on ? 1 : 0);
  engine::Prefs::Save();
}

void AttitudeAssist::Apply(const engine::Quaternion& attitude, float bias, bool rollHeld,
                           bool pitchHeld, float& roll, float& pitch) {
  float bank, nose, heading, upY;
  AttitudeOf(attitude, bank, nose, heading, upY);
  FlightLimits limits;
  limits.maxRoll = limits.maxPitch = kReturnAuthority;
  Airframe airframe;
  airframe.rollYawBias = bias;
  if (!rollHeld) {
    roll = FlightDirector::RollToward(bank, 0, airframe, limits);
  } else {
    // Slowed near the limit and drawn back past it: a turn's yaw tips the attitude too.
    if (roll > 0) roll = std::min(roll, kLimitGain * (kMaxBank - bank) - bias);
    if (roll < 0) roll = std::max(roll, kLimitGain * (-kMaxBank - bank) - bias);
  }
  if (!pitchHeld) {
    pitch = FlightDirector::PitchToward(nose, 0, limits);
  } else {
    if (pitch > 0) pitch = std::min(pitch, kLimitGain * (kMaxPitch - nose));
    if (pitch < 0) pitch = std::max(pitch, kLimitGain * (-kMaxPitch - nose));
  }
}

}  // namespace game
