#pragma once
// Checks the shipped mission files against the main scene: each file is read the way the menu
// reads it, and every file that would not start a playable mission is reported with a reason
// (missing, unreadable, unknown mode, helipad not in the scene, position missing or outside the
// list its mode indexes).
#include <string>
#include <vector>

#include "game/missions/mission.h"

namespace game {

// What mission numbers index in the main scene.
struct MissionScene {
  std::vector<std::string> helipadNames;  // MissionController.Helipads, in order
  int rescuePoints = 0;
  int waterPoints = 0;
  int hardPoints = 0;
};

struct MissionFileProblem {
  std::string file;  // resource path, "Missions/belli47/free/Mission_3"
  std::string reason;
};

// Why this record would not start its mission; empty when it would. `helicopter`, `style` and
// `index` are where the file lies, which its first three lines must repeat.
std::vector<std::string> MissionProblems(const Mission& mission, const MissionScene& scene,
                                         const std::string& helicopter, const std::string& style,
                                         int index);

// Reads Mission_0..19 of every helicopter and style from the packaged data.
std::vector<MissionFileProblem> CheckMissionFiles(const std::vector<std::string>& helicopters,
                                                  const std::vector<std::string>& styles,
                                                  const MissionScene& scene);

}  // namespace game
