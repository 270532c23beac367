/*
 * Turns a helicopter name, a style and a number into a parsed mission. The three become a resource
 * path, the path is looked up as a .txt in the data, and the text goes to ParseMissionText with
 * the path as its name in the log. A failure at one of these steps ends the load with an empty
 * result.
 */
#include "game/missions/mission_reader.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/file_text.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "game/missions/mission_path.h"

namespace game {

std::optional<Mission> LoadMissionFile(std::string_view nameHel, std::string_view style,
                                       int index) {
  const std::optional<std::string> path = MissionResourcePath(nameHel, style, index);
  if (!path) return std::nullopt;
  const auto notFound = [&] {
    engine::Log::Error("arquivo " + *path + " não encontrado");
    return std::nullopt;
  };
  const std::optional<std::filesystem::path> file = engine::Resources::FindData(*path, ".txt");
  if (!file) return notFound();
  // Look at the size before reading, so a huge file is never read into memory.
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(*file, error);
  // When file_size fails, its return value means nothing, so the limit is skipped and the read
  // decides. A file of exactly 65536 bytes passes.
  if (!error && size > kMaxMissionTextBytes) {
    engine::Log::Error("Mission " + *path + " refused: " + std::to_string(size) +
                       " bytes is too large for a mission file");
    return std::nullopt;
  }
  std::optional<std::string> text = engine::ReadWholeFile(*file);
  if (!text) return notFound();
  engine::StripByteOrderMark(*text);
  return ParseMissionText(*text, *path);
}

}  // namespace game
