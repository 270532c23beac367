#pragma once
// The player's flight control preferences from the settings panel, kept in the preference store
// and read by the flight controls every step: pitch inversion and how strongly the stick (and
// keys) and the device's tilt move the helicopter.
#include <string_view>

namespace game {

struct ControlSettings {
  bool invertPitch = false;
  float stickSensitivity = 1.0f;  // 0.5..2, multiplies stick and key commands
  float tiltSensitivity = 1.0f;   // 0.5..2, multiplies the tilt commands

  static constexpr float kMinSensitivity = 0.5f;
  static constexpr float kMaxSensitivity = 2.0f;

  // The stored values (defaults where none are stored; out-of-range values are brought back
  // into range).
  static ControlSettings Load();
  void Save() const;
  // What the flight controls use; loaded on first use, replaced by Set.
  static const ControlSettings& Current();
  static void Set(const ControlSettings& settings);
  // Forget the cached values, so the next Current() reads the store again.
  static void Reload();

  // A pitch command (-1..1 before the controls' limits) as the player set it up.
  float ShapePitch(float pitch, bool fromTilt) const;
  float ShapeRoll(float roll, bool fromTilt) const;
};

}  // namespace game
