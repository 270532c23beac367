/*
 * Looks up, replaces, detects and saves the controls behind the settings panel's rows. A row names
 * an input and one direction of it, whose list can mix keys and gamepad buttons, so labels and
 * rebinds both work on the first control of the wanted kind. Rebind edits only the bindings object
 * it is given; saving it and putting it into use are separate steps for the caller.
 */
#include "game/menu/config_bindings.h"

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

namespace game {
namespace {

// The result points into the bindings map, so it must not be kept once the bindings are replaced.
// It is null when the input has no entry.
std::vector<engine::DigitalControl>* Direction(engine::InputBindings& bindings,
                                               const BindingRow& row) {
  auto it = bindings.bindings.find(std::string_view(row.binding));
  if (it == bindings.bindings.end()) return nullptr;
  return row.positive ? &it->second.positive : &it->second.negative;
}

std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// Gamepad buttons by their short names ("pad left shoulder" shows as "LB"), keys as they are.
std::string ShortName(const engine::DigitalControl& control) {
  std::string name = Upper(engine::DigitalControlName(control));
  if (control.kind != engine::DigitalControl::Kind::GamepadButton) return name;
  // "PAD LEFT SHOULDER" loses its prefix and then matches "LB"; "PAD Y" has no entry in the table
  // and comes out as "Y".
  if (name.starts_with("PAD ")) name = name.substr(4);
  static const std::pair<const char*, const char*> kShort[] = {{"LEFT SHOULDER", "LB"},
                                                               {"RIGHT SHOULDER", "RB"},
                                                               {"LEFT STICK", "LS"},
                                                               {"RIGHT STICK", "RS"}};
  for (const auto& [longName, shortName] : kShort)
    if (name == longName) return shortName;
  return name;
}

}  // namespace

std::string BoundControlLabel(const engine::InputBindings& bindings, const BindingRow& row,
                              engine::DigitalControl::Kind kind) {
  const engine::AxisBinding* b = bindings.Find(row.binding);
  if (!b) return "-";
  // Picks the same control that Rebind would replace, so the panel shows what a rebind is about to
  // change.
  for (const engine::DigitalControl& c : row.positive ? b->positive : b->negative)
    if (c.kind == kind) return ShortName(c);
  return "-";
}

bool Rebind(engine::InputBindings& bindings, const BindingRow& row,
            engine::DigitalControl control) {
  std::vector<engine::DigitalControl>* list = Direction(bindings, row);
  if (!list) return false;
  for (engine::DigitalControl& c : *list)
    if (c.kind == control.kind) {
      // Only this entry changes: putting T over W in [W, Up] gives [T, Up].
      c = control;
      return true;
    }
  list->insert(list->begin(), control);
  return true;
}

std::optional<engine::DigitalControl> PressedKey(const engine::InputState& input) {
  for (std::size_t k = 0; k < engine::kKeyCodeCount; ++k) {
    const auto code = static_cast<engine::KeyCode>(k);
    // Escape is left to the caller as the cancel key. When several keys go down in one frame, the
    // lowest key code wins.
    if (code == engine::KeyCode::Escape || code == engine::KeyCode::None) continue;
    if (input.GetKeyDown(code)) return engine::DigitalControl::Key(code);
  }
  return std::nullopt;
}

std::optional<engine::DigitalControl> PressedPadButton(
    const engine::InputState& input, std::array<bool, engine::kGamepadButtonCount>& before) {
  std::optional<engine::DigitalControl> pressed;
  // The loop goes on after a hit because each entry of `before` must be brought up to date; a
  // stale one could report a held button as new on the next call.
  for (std::size_t b = 0; b < engine::kGamepadButtonCount; ++b) {
    const auto button = static_cast<engine::GamepadButton>(b);
    const bool down = input.GetGamepadButton(button);
    if (down && !before[b] && !pressed) pressed = engine::DigitalControl::Pad(button);
    before[b] = down;
  }
  return pressed;
}

std::string BindingsFilePath() {
  return (engine::Prefs::Folder() / "bindings.json").string();
}

bool SaveBindingsFile(const engine::InputBindings& bindings, const std::string& path) {
  std::error_code ec;
  const std::filesystem::path target(path);
  // The error code is not looked at here: if the folder cannot be made, the stream below fails to
  // open and that is reported.
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  const std::filesystem::path temporary = target.string() + ".tmp";
  {
    // The inner scope closes the stream, flushing its buffer, before the file is renamed.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << engine::BindingsToJson(bindings);
    if (!out) {
      engine::Log::Error("Settings: the bindings could not be written to " + path);
      return false;
    }
  }
  std::filesystem::rename(temporary, target, ec);
  if (ec) {
    engine::Log::Error("Settings: the bindings could not be written to " + path + ": " +
                       ec.message());
    return false;
  }
  return true;
}

}  // namespace game
