#pragma once
// How a mission's helipad text finds its helipad, both trimmed and lower-cased: the helipad of
// that very name first; failing that, the last helipad whose name contains the text (the
// files' old loose match, kept for the names it was written for). So "Helipad01" is Helipad01
// even when a later "Helipad011" contains it.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace game {

// Without leading and trailing spaces, tabs, line feeds, carriage returns, vertical tabs and
// form feeds.
std::string_view TrimAsciiSpace(std::string_view text);

// The index in helipadNames of the helipad the text names, or nothing when none matches.
std::optional<int> FindHelipadIndex(std::span<const std::string> helipadNames,
                                    std::string_view text);

struct Mission;

// What a mission file hands to the flight: the start and destination helipads and the first
// position.
struct MissionHandOver {
  int fromHelipad = 0;
  int toHelipad = 0;
  int firstPosition = 0;
};

// The hand-over of a mission read from `source`; nothing, with the file and the line that is
// wrong in `error`, when a helipad names none of the scene's or the first position is missing
// or not a number. Nothing then starts, rather than a flight from the wrong place.
std::optional<MissionHandOver> ReadHandOver(const Mission& mission,
                                            std::span<const std::string> helipadNames,
                                            std::string_view source, std::string& error);

}  // namespace game
