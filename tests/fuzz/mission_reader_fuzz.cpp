// Any bytes through the mission reader, then through everything the game does with a record:
// the mode, the positions, the helipad look-up, the folder names and the file check.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "game/missions/mission_files_check.h"
#include "game/missions/mission_path.h"
#include "game/missions/mission_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (engine::Log::SetConsoleLevel(engine::LogLevel::Error), true);
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<game::Mission> mission = game::ParseMissionText(text, "fuzz input");
  if (!mission) return 0;
  (void)mission->MissionModeEnum();
  for (const std::string& position : mission->missionPosition)
    (void)game::ParseMissionPosition(position);
  (void)game::PathPieceRefusal(mission->nameHel);
  (void)game::MissionResourcePath(mission->nameHel, mission->missionType, 0);

  static const game::MissionScene scene = [] {
    game::MissionScene s;
    for (int i = 0; i < 9; ++i)
      s.helipadNames.push_back("Helipad0" + std::to_string(i));
    s.rescuePoints = 12;
    s.waterPoints = 6;
    s.hardPoints = 5;
    return s;
  }();
  (void)game::MissionProblems(*mission, scene, mission->nameHel, mission->missionType, 0);
  // Keeps the in-memory log from growing over a long fuzzing run.
  engine::Log::ClearMemory();
  return 0;
}
