#pragma once
// Reading mission definition files. Lines are taken by their place, not by their keys: lines 1
// to 6 are the helicopter, style, number, mode, start and destination helipads (each the text
// after the line's first "="), and every later line is one objective position. The text is
// split at every line feed; the piece after the last line feed is not a position, so a file
// whose last line lacks its line feed loses that line's position. Carriage returns are not line
// ends and stay in the values.
//
// A mission file is outside data and may hold any bytes. The reader never fails on them: a
// text without the six fixed lines, or too large to be a mission, logs one line and gives no
// mission; a line without "=" gives an empty value and one log line per text.
#include <cstddef>
#include <optional>
#include <string_view>

#include "game/missions/mission.h"

namespace game {

// A real mission file is a few hundred bytes; anything this large is not one.
inline constexpr std::size_t kMaxMissionTextBytes = 64 * 1024;

// Parses a mission file's text. `source` names the text in log lines.
std::optional<Mission> ParseMissionText(std::string_view text, std::string_view source = "text");

// Loads "Missions/" + lower-cased nameHel + "/" + style + "/Mission_" + index from the packaged
// data and parses it. A missing file logs "arquivo <path> não encontrado" and gives nothing, as
// does a helicopter identifier or style that is not a plain folder name (logged as refused).
std::optional<Mission> LoadMissionFile(std::string_view nameHel, std::string_view style, int index);

}  // namespace game
