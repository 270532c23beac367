/*
 * Collects what the mission tools need from a loaded scene and reduces it to plain data.
 * ReadMissionSceneLists copies the lists out of two controllers, ToMissionScene turns them into
 * names and counts, and FindSceneInputs moves four of them into the creator's own fields.
 */
#include "game/missions/mission_scene_inputs.h"

#include "engine/core/core.h"
#include "game/aircraft/aircraft_info_helicopter.h"
#include "game/menu/menu_controller.h"
#include "game/missions/mission_controller.h"
#include "game/missions/mission_creator.h"

namespace game {

std::optional<MissionSceneLists> ReadMissionSceneLists(const engine::World& scene) {
  const auto* menu = scene.FindObjectOfType<MenuController>(true);
  const auto* missions = scene.FindObjectOfType<MissionController>(true);
  if (!menu || !missions) {
    engine::Log::Error("Mission tools: the scene needs a MenuController and a MissionController");
    return std::nullopt;
  }
  MissionSceneLists lists;
  lists.TrueFlyHeli = menu->TrueFlyHeli;
  lists.Helipads = missions->Helipads;
  lists.RescuePoints = missions->RescuePoints;
  lists.WaterPoints = missions->WaterPoints;
  lists.HardPoints = missions->HardPoints;
  return lists;
}

MissionScene ToMissionScene(const MissionSceneLists& lists) {
  MissionScene scene;
  // An empty helipad slot still adds an empty name, so an index into helipadNames matches the same
  // index in Helipads.
  for (const auto& helipad : lists.Helipads)
    scene.helipadNames.push_back(helipad ? helipad->Name() : std::string());
  scene.rescuePoints = static_cast<int>(lists.RescuePoints.size());
  scene.waterPoints = static_cast<int>(lists.WaterPoints.size());
  scene.hardPoints = static_cast<int>(lists.HardPoints.size());
  return scene;
}

// A template without AircraftInfoHelicopter counts as not Army.
bool IsArmyHelicopter(const engine::GameObject& helicopterTemplate) {
  const auto* info = helicopterTemplate.GetComponent<AircraftInfoHelicopter>();
  return info && info->aircraftCategory == AircraftCategory::Army;
}

// Returns before the first assignment when the scene is incomplete, so the creator's fields keep
// their former values. Helipads is read too but not taken over here.
bool MissionCreator::FindSceneInputs() {
  std::optional<MissionSceneLists> lists = ReadMissionSceneLists(gameObject().world());
  if (!lists) return false;
  TrueFlyHeli = std::move(lists->TrueFlyHeli);
  RescuePoints = std::move(lists->RescuePoints);
  WaterPoints = std::move(lists->WaterPoints);
  HardPoints = std::move(lists->HardPoints);
  return true;
}

}  // namespace game
