#pragma once
// The physical controls a binding can name: digital ones (keys, mouse buttons, gamepad buttons)
// and analogue ones (gamepad sticks and triggers, mouse motion and wheel), with their names in the
// bindings file.
//
// Digital names: key names as in key_code.h, "mouse 0" (left), "mouse 1" (right), "mouse 2"
// (middle), and "pad a", "pad b", "pad x", "pad y", "pad back", "pad guide", "pad start",
// "pad left stick", "pad right stick", "pad left shoulder", "pad right shoulder",
// "pad dpad up", "pad dpad down", "pad dpad left", "pad dpad right" (the face buttons by their
// position on an Xbox-style pad: a bottom, b right, x left, y top).
//
// Analogue names: "pad left x", "pad left y", "pad right x", "pad right y" (-1..1, x positive to
// the right, y positive when pushed away from the player), "pad left trigger",
// "pad right trigger" (0..1), "mouse x", "mouse y" (pixels moved this frame, y positive up),
// "mouse wheel" (wheel steps this frame, positive away from the player).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/key_code.h"

namespace engine {

enum class GamepadButton : std::uint8_t {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Count
};
inline constexpr std::size_t kGamepadButtonCount = static_cast<std::size_t>(GamepadButton::Count);

enum class GamepadAxis : std::uint8_t {
  LeftX,
  LeftY,
  RightX,
  RightY,
  LeftTrigger,
  RightTrigger,
  Count
};
inline constexpr std::size_t kGamepadAxisCount = static_cast<std::size_t>(GamepadAxis::Count);

inline constexpr int kMouseButtonCount = 5;

// A key, a mouse button or a gamepad button.
struct DigitalControl {
  enum class Kind : std::uint8_t {
    Key,
    MouseButton,
    GamepadButton
  };
  Kind kind = Kind::Key;
  int index = 0;  // KeyCode, mouse button 0..4 or GamepadButton
  bool operator==(const DigitalControl&) const = default;

  static DigitalControl Key(KeyCode code) { return {Kind::Key, static_cast<int>(code)}; }
  static DigitalControl Mouse(int button) { return {Kind::MouseButton, button}; }
  static DigitalControl Pad(GamepadButton button) {
    return {Kind::GamepadButton, static_cast<int>(button)};
  }
};

enum class AnalogControl : std::uint8_t {
  PadLeftX,
  PadLeftY,
  PadRightX,
  PadRightY,
  PadLeftTrigger,
  PadRightTrigger,
  MouseX,
  MouseY,
  MouseWheel
};

std::optional<DigitalControl> DigitalControlFromName(std::string_view name);
std::string DigitalControlName(const DigitalControl& control);
std::optional<AnalogControl> AnalogControlFromName(std::string_view name);
std::string_view AnalogControlName(AnalogControl control);

}  // namespace engine
