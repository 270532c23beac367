// The parsing half of the reader: text in, record out, no file system, so the fuzz target
// can drive it alone.
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/resource_path.h"
#include "game/missions/mission_reader.h"
#include "game/state/mission_styles.h"

namespace game {
namespace {

// The six fixed lines: helicopter, style, number, mode, start helipad, destination helipad.
constexpr std::size_t kFixedLines = 6;

std::vector<std::string_view> SplitAtLineFeeds(std::string_view text) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (true) {
    std::size_t feed = text.find('\n', start);
    if (feed == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, feed - start));
    start = feed + 1;
  }
}

}  // namespace

std::optional<Mission> ParseMissionText(std::string_view text, std::string_view source) {
  const std::string where = engine::PrintablePath(source);
  if (text.size() > kMaxMissionTextBytes) {
    engine::Log::Error("Mission " + where + " refused: " + std::to_string(text.size()) +
                       " bytes is too large for a mission file");
    return std::nullopt;
  }
  const std::vector<std::string_view> pieces = SplitAtLineFeeds(text);
  if (pieces.size() < kFixedLines) {
    engine::Log::Error("Mission " + where + " has " + std::to_string(pieces.size()) +
                       " lines; a mission needs its six fixed lines");
    return std::nullopt;
  }

  std::size_t firstLineWithoutEquals = 0;  // 1-based; 0 while every line has one
  auto valueOf = [&](std::size_t index) {
    std::string_view line = pieces[index];
    std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      if (firstLineWithoutEquals == 0) firstLineWithoutEquals = index + 1;
      return std::string();
    }
    return std::string(line.substr(equals + 1));
  };

  Mission mission;
  mission.nameHel = ToLowerAscii(valueOf(0));
  mission.missionType = ToLowerAscii(valueOf(1));
  mission.missionNumber = valueOf(2);
  mission.missionMode = valueOf(3);
  mission.from_helipad = valueOf(4);
  mission.to_helipad = valueOf(5);
  // Every piece from the seventh on except the last, which follows the last line feed.
  for (std::size_t i = kFixedLines; i + 1 < pieces.size(); ++i)
    mission.missionPosition.push_back(valueOf(i));

  if (firstLineWithoutEquals != 0)
    engine::Log::Warning("Mission " + where + ": line " + std::to_string(firstLineWithoutEquals) +
                         " has no \"=\"; its value reads empty");
  return mission;
}

}  // namespace game
