#pragma once
// How a mission's helipad text finds its helipad: the last helipad whose trimmed, lower-cased
// name contains the trimmed, lower-cased text. Containment, not equality, so "Helipad01" also
// matches a later "Helipad010"; the check below reports such a mission.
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

}  // namespace game
