/*
 * Converts between the text names of input controls and their typed values, in both directions.
 * Names are lowered and compared with tables whose positions equal the enum values, while keyboard
 * keys are left to the key code functions. An unknown name gives an empty optional, and a value
 * without a name gives "none".
 */
#include "engine/input/controls.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

// The order must follow the numeric values of GamepadButton, because positions are cast to and
// from it.
constexpr std::array<std::string_view, kGamepadButtonCount> kPadButtonNames = {
    "pad a",
    "pad b",
    "pad x",
    "pad y",
    "pad back",
    "pad guide",
    "pad start",
    "pad left stick",
    "pad right stick",
    "pad left shoulder",
    "pad right shoulder",
    "pad dpad up",
    "pad dpad down",
    "pad dpad left",
    "pad dpad right",
};

// Indexed by the value of AnalogControl, so both must change together.
constexpr std::array<std::string_view, 9> kAnalogNames = {
    "pad left x",        "pad left y", "pad right x", "pad right y", "pad left trigger",
    "pad right trigger", "mouse x",    "mouse y",     "mouse wheel",
};

std::string Lowered(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF.
  for (char& c : out)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::optional<DigitalControl> DigitalControlFromName(std::string_view name) {
  const std::string wanted = Lowered(name);
  for (std::size_t i = 0; i < kPadButtonNames.size(); ++i)
    if (kPadButtonNames[i] == wanted) return DigitalControl::Pad(static_cast<GamepadButton>(i));
  // Accepts exactly one digit: "Mouse 1" has seven characters and gives button 1, while "mouse 12"
  // has eight and falls through to the key names.
  if (wanted.size() == 7 && wanted.starts_with("mouse ") && wanted[6] >= '0' &&
      wanted[6] < '0' + kMouseButtonCount)
    return DigitalControl::Mouse(wanted[6] - '0');
  if (auto key = KeyCodeFromName(wanted)) return DigitalControl::Key(*key);
  return std::nullopt;
}

std::string DigitalControlName(const DigitalControl& control) {
  switch (control.kind) {
    case DigitalControl::Kind::Key:
      return std::string(KeyName(static_cast<KeyCode>(control.index)));
    case DigitalControl::Kind::MouseButton:
      return "mouse " + std::to_string(control.index);
    case DigitalControl::Kind::GamepadButton:
      // The index is a plain number, so one outside the table ends up as "none".
      if (control.index >= 0 && control.index < static_cast<int>(kGamepadButtonCount))
        return std::string(kPadButtonNames[static_cast<std::size_t>(control.index)]);
      break;
  }
  return "none";
}

std::optional<AnalogControl> AnalogControlFromName(std::string_view name) {
  const std::string wanted = Lowered(name);
  for (std::size_t i = 0; i < kAnalogNames.size(); ++i)
    if (kAnalogNames[i] == wanted) return static_cast<AnalogControl>(i);
  return std::nullopt;
}

std::string_view AnalogControlName(AnalogControl control) {
  // A negative value turns into a huge unsigned one, so the single comparison covers both ends.
  const auto i = static_cast<std::size_t>(control);
  return i < kAnalogNames.size() ? kAnalogNames[i] : "none";
}

}  // namespace engine
