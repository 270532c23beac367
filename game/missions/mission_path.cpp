/*
 * Builds a mission's location from helicopter, style and index, either as a resource name or as a
 * path on disk. Both builders pass the two names through CheckPieces first, so neither joins a
 * refused piece. Only the helicopter is lower-cased; the style keeps its spelling.
 */
#include "game/missions/mission_path.h"

#include "engine/core/log.h"
#include "engine/core/resource_path.h"
#include "game/state/mission_styles.h"

namespace game {
namespace {

// Stops at the first refused piece, helicopter before style, so two bad names still give one log
// line.
bool CheckPieces(std::string_view nameHel, std::string_view style) {
  for (auto [what, piece] : {std::pair{"helicopter identifier", nameHel}, {"style", style}}) {
    std::string refusal = PathPieceRefusal(piece);
    if (refusal.empty()) continue;
    engine::Log::Error(std::string("Mission file refused: ") + what + " \"" +
                       engine::PrintablePath(piece) + "\" " + refusal);
    return false;
  }
  return true;
}

}  // namespace

// The result is the end of a sentence, which CheckPieces puts after the quoted name.
std::string PathPieceRefusal(std::string_view piece) {
  if (piece.empty()) return "is empty";
  if (piece == "." || piece == "..") return "is not a folder name";
  for (char c : piece) {
    // Where char is signed, bytes from 0x80 up would be negative and pass for control bytes; the
    // cast lets UTF-8 names through.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\') return "holds a path separator";
    if (c == ':') return "holds a ':'";
    if (byte == 0) return "holds a NUL byte";
    if (byte < 0x20 || byte == 0x7f) return "holds a control byte";
  }
  return {};
}

std::optional<std::string> MissionResourcePath(std::string_view nameHel, std::string_view style,
                                               int index) {
  if (!CheckPieces(nameHel, style)) return std::nullopt;
  // "Belli47", "free" and 3 give "Missions/belli47/free/Mission_3".
  return std::string(kMissionsResourceFolder) + "/" + ToLowerAscii(nameHel) + "/" +
         std::string(style) + "/Mission_" + std::to_string(index);
}

std::optional<std::filesystem::path> MissionFilePath(const std::filesystem::path& dataFolder,
                                                     std::string_view nameHel,
                                                     std::string_view style, int index) {
  if (!CheckPieces(nameHel, style)) return std::nullopt;
  return dataFolder / kMissionsDiskFolder / ToLowerAscii(nameHel) / std::string(style) /
         ("Mission_" + std::to_string(index) + ".txt");
}

}  // namespace game
