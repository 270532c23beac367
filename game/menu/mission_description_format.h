#pragma once
// The short mission text on a mission button: the description broken into at most five lines
// of at most 11 letters (spaces not counted), set as a staircase (4, 3, 2, 1 and 0 spaces before
// lines 1 to 5) so the text leans with the button's slanted edge.
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The description's words, split at single spaces (empty words kept, as a double space gives).
std::vector<std::string> SplitAtSpaces(std::string_view text);
// The five lines; each line that holds a word starts with a space before each of its words.
// A word that fits on no line (longer than 11 letters) is dropped.
std::vector<std::string> FillDescriptionLines(const std::vector<std::string>& words);
// The label text: the staircase of the five lines, or the text as it is when it has fewer than
// two words.
std::string FormatMissionDescription(std::string_view description);

}  // namespace game
