#pragma once
// Where a mission file lives. The game asks the packaged data for
// "Missions/<helicopter id>/<style>/Mission_<index>" (the resource lookup adds ".txt" and finds
// the folder data/missions whatever the letter case); the generator writes the same tree into a
// packaged-data folder. The helicopter identifier and the style come from scene content and the
// menu, so each must be one plain folder name: anything that could climb out of the missions
// folder or break a line of the file is refused.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game {

inline constexpr std::string_view kMissionsResourceFolder = "Missions";
// The folder on disk under the packaged-data folder (data/missions).
inline constexpr std::string_view kMissionsDiskFolder = "missions";

// Why a helicopter identifier or style cannot name a folder: empty, "." or "..", a '/', '\',
// ':', NUL or any other control byte. Empty when the piece is fine.
std::string PathPieceRefusal(std::string_view piece);

// "Missions/" + lower-cased nameHel + "/" + style + "/Mission_" + index; nothing, after one log
// line, when either piece is refused.
std::optional<std::string> MissionResourcePath(std::string_view nameHel, std::string_view style,
                                               int index);

// <dataFolder>/missions/<lower-cased id>/<style>/Mission_<index>.txt; nothing, after one log
// line, when either piece is refused.
std::optional<std::filesystem::path> MissionFilePath(const std::filesystem::path& dataFolder,
                                                     std::string_view nameHel,
                                                     std::string_view style, int index);

}  // namespace game
