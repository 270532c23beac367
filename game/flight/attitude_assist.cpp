#include "game/flight/attitude_assist.h"

#include "engine/prefs/prefs.h"
#include "game/flight/device_info.h"
#include "game/flight/flight_director.h"
#include "game/state/pref_keys.h"

namespace game {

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
  if (!rollHeld)
    roll = FlightDirector::RollToward(bank, 0, airframe, limits);
  else if ((roll > 0 && bank >= kMaxBank) || (roll < 0 && bank <= -kMaxBank))
    roll = -bias;  // hold the bank where it is
  if (!pitchHeld)
    pitch = FlightDirector::PitchToward(nose, 0, limits);
  else if ((pitch > 0 && nose >= kMaxPitch) || (pitch < 0 && nose <= -kMaxPitch))
    pitch = 0;
}

}  // namespace game
