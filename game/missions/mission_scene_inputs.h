#pragma once
// What the mission tools read from the main scene besides the generator's own fields: the
// flyable helicopter templates of MenuController and the helipads and point lists of
// MissionController.
#include <optional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "game/missions/mission_files_check.h"

namespace game {

struct MissionSceneLists {
  std::vector<engine::Ref<engine::GameObject>> TrueFlyHeli;
  std::vector<engine::Ref<engine::GameObject>> Helipads;
  std::vector<engine::Ref<engine::GameObject>> RescuePoints;
  std::vector<engine::Ref<engine::GameObject>> WaterPoints;
  std::vector<engine::Ref<engine::GameObject>> HardPoints;
};

// From the scene's MenuController and MissionController (inactive ones too); nothing, after one
// log line, when either is missing.
std::optional<MissionSceneLists> ReadMissionSceneLists(const engine::World& scene);

// The helipad names and list sizes a mission file is checked against.
MissionScene ToMissionScene(const MissionSceneLists& lists);

// True when the template's AircraftInfoHelicopter says its category is Army.
bool IsArmyHelicopter(const engine::GameObject& helicopterTemplate);

}  // namespace game
