#pragma once
// The rows of the controls card (F1): what each key does, with the keys read from the player's
// own bindings, so a key rebound in bindings.json shows on the card as it now is.
#include <string>
#include <vector>

#include "engine/input/input_bindings.h"

namespace game {

struct ControlsCardRow {
  std::string keys;    // "W / S or Up / Down"
  std::string action;  // "nose down / up (walk)"
};

// One row per action the card lists; an action with no key bound reads "-".
std::vector<ControlsCardRow> ControlsCardRows(const engine::InputBindings& bindings);

// A key's name as the card shows it: "W", "Shift" (left and right alike), "PageUp", "Esc".
std::string KeyLabel(engine::KeyCode code);

}  // namespace game
