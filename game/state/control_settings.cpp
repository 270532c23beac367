/*
 * Keeps one copy of the settings in memory in front of the preference store. Set changes that copy
 * alone and Save writes the store alone, so a lasting change that takes effect at once needs both.
 */
#include "game/state/control_settings.h"

#include <algorithm>
#include <optional>

#include "engine/prefs/prefs.h"
#include "game/state/pref_keys.h"

namespace game {
namespace {

std::optional<ControlSettings>& Cache() {
  static std::optional<ControlSettings> cache;
  return cache;
}

float Sensitivity(std::string_view key) {
  const float v = engine::Prefs::GetFloat(key, 1.0f);
  // NaN is unequal to itself, and clamp would let it through because its comparisons are false.
  if (!(v == v)) return 1.0f;  // a damaged store can hold a NaN
  return std::clamp(v, ControlSettings::kMinSensitivity, ControlSettings::kMaxSensitivity);
}

}  // namespace

ControlSettings ControlSettings::Load() {
  ControlSettings s;
  s.invertPitch = engine::Prefs::GetInt(PrefKeys::kInvertPitch, 0) != 0;
  s.stickSensitivity = Sensitivity(PrefKeys::kStickSensitivity);
  s.tiltSensitivity = Sensitivity(PrefKeys::kTiltSensitivity);
  return s;
}

void ControlSettings::Save() const {
  engine::Prefs::SetInt(PrefKeys::kInvertPitch, invertPitch ? 1 : 0);
  engine::Prefs::SetFloat(PrefKeys::kStickSensitivity, stickSensitivity);
  engine::Prefs::SetFloat(PrefKeys::kTiltSensitivity, tiltSensitivity);
}

const ControlSettings& ControlSettings::Current() {
  if (!Cache()) Cache() = Load();
  // The reference points into the cache, so it must not be kept across Reload.
  return *Cache();
}

void ControlSettings::Set(const ControlSettings& settings) {
  // Taken as given; the clamping happens in Load.
  Cache() = settings;
}

void ControlSettings::Reload() {
  Cache().reset();
}

float ControlSettings::ShapePitch(float pitch, bool fromTilt) const {
  // A stick pitch of 0.5 at sensitivity 2 gives 1, or -1 inverted; a full 1 gives 2, so the result
  // can leave the -1..1 range.
  const float shaped = pitch * (fromTilt ? tiltSensitivity : stickSensitivity);
  return invertPitch ? -shaped : shaped;
}

float ControlSettings::ShapeRoll(float roll, bool fromTilt) const {
  return roll * (fromTilt ? tiltSensitivity : stickSensitivity);
}

}  // namespace game
