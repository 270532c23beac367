/*
 * Walks every helicopter, style and index and collects a reason for each thing wrong. Each file
 * passes three stages, and a failure at one skips the later ones: its path must be usable, the
 * data must be found, and it must load as a mission. Only then does MissionProblems judge the
 * content.
 */
#include "game/missions/mission_files_check.h"

#include "engine/resources/resources.h"
#include "game/missions/mission_path.h"
#include "game/missions/mission_reader.h"
#include "game/state/mission_state.h"

namespace game {

std::vector<MissionFileProblem> CheckMissionFiles(const std::vector<std::string>& helicopters,
                                                  const std::vector<std::string>& styles,
                                                  const MissionScene& scene) {
  std::vector<MissionFileProblem> problems;
  for (const std::string& helicopter : helicopters) {
    for (const std::string& style : styles) {
      for (int index = 0; index < kMissionsPerStyle; ++index) {
        const std::optional<std::string> path = MissionResourcePath(helicopter, style, index);
        if (!path) {
          problems.push_back({helicopter + "/" + style, "not a usable folder name"});
          // The refusal lies in a folder name and not in the index, so one entry stands for all
          // the slots of this pair.
          break;
        }
        if (!engine::Resources::FindData(*path, ".txt")) {
          problems.push_back({*path, "missing"});
          continue;
        }
        const std::optional<Mission> mission = LoadMissionFile(helicopter, style, index);
        if (!mission) {
          problems.push_back({*path, "not a mission file (fewer than six lines, or too large)"});
          continue;
        }
        // One file can add several entries, one per reason.
        for (std::string& reason : MissionProblems(*mission, scene, helicopter, style, index))
          problems.push_back({*path, std::move(reason)});
      }
    }
  }
  return problems;
}

}  // namespace game
