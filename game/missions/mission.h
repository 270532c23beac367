#pragma once
// One mission as its definition file describes it. Every field is text, exactly as the file
// spells it (only the helicopter and the style are lower-cased on reading); the menu and the
// objective scripts turn the parts they need into numbers and helipads.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/fields.h"
#include "game/state/mission_modes.h"

namespace game {

struct Mission {
  std::string nameHel;        // helicopter identifier, lower-cased
  std::string missionType;    // style id, lower-cased
  std::string missionNumber;  // mission index 0..19, as written
  std::string missionMode;    // MissionModes value name, as written
  std::string from_helipad;   // start helipad name ("Helipad03")
  std::string to_helipad;     // destination helipad name
  // Objective positions in file order, each a decimal index into the point list of the mode.
  std::vector<std::string> missionPosition;

  // missionMode read as a value name; nothing when it names no mode (a stray carriage return,
  // a misspelling), so callers decide what an unreadable mission does instead of guessing.
  std::optional<MissionModes> MissionModeEnum() const { return MissionModeFromName(missionMode); }

  void Describe(engine::Fields& f) {
    f.Field("nameHel", nameHel);
    f.Field("missionType", missionType);
    f.Field("missionNumber", missionNumber);
    f.Field("missionMode", missionMode);
    f.Field("from_helipad", from_helipad);
    f.Field("to_helipad", to_helipad);
    f.Field("missionPosition", missionPosition);
  }

  friend bool operator==(const Mission&, const Mission&) = default;
};

// A position as the game reads it: decimal digits with an optional sign, nothing else, inside
// the 32-bit range. Nothing for any other text (empty, "3\r", "0x1", "99999999999").
std::optional<int> ParseMissionPosition(std::string_view text);

}  // namespace game
