#pragma once
// The controls the settings panel lets the player rebind: one row per flight action, each with
// a key and a gamepad button. A rebind replaces the first control of that kind in the action's
// direction, so the other keys of the action (the arrow keys beside W/A/S/D) keep working.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/input_bindings.h"
#include "engine/input/input_state.h"

namespace game {

struct BindingRow {
  const char* label;    // as the panel shows it
  const char* binding;  // the named input
  bool positive;        // which direction of it
};

inline constexpr std::array<BindingRow, 10> kBindingRows{{
    {"NOSE DOWN", "Pitch", true},
    {"NOSE UP", "Pitch", false},
    {"BANK LEFT", "Roll", true},
    {"BANK RIGHT", "Roll", false},
    {"YAW LEFT", "yaw", false},
    {"YAW RIGHT", "yaw", true},
    {"THROTTLE UP", "Throttle", true},
    {"THROTTLE DOWN", "Throttle", false},
    {"BOARD / LEAVE", "Board", true},
    {"CAMERAS", "Camera", true},
}};

// The first control of the kind bound to the row, upper-cased ("W", "PAD Y"), or "-".
std::string BoundControlLabel(const engine::InputBindings& bindings, const BindingRow& row,
                              engine::DigitalControl::Kind kind);
// Puts `control` in place of the row's first control of the same kind (first in the list when
// there is none). False, changing nothing, for a row whose input is not bound at all.
bool Rebind(engine::InputBindings& bindings, const BindingRow& row, engine::DigitalControl control);
// The key pressed this frame (Escape excepted, which cancels), if any.
std::optional<engine::DigitalControl> PressedKey(const engine::InputState& input);
// The gamepad button held now that was not held in `before`, if any; `before` is updated.
std::optional<engine::DigitalControl> PressedPadButton(
    const engine::InputState& input, std::array<bool, engine::kGamepadButtonCount>& before);

// The bindings file of the player's data folder.
std::string BindingsFilePath();
// Writes the bindings file (through a temporary file, so a failed write leaves the old one);
// false, with one log line, when it cannot be written.
bool SaveBindingsFile(const engine::InputBindings& bindings, const std::string& path);

}  // namespace game
