#include "game/missions/mission_scene_inputs.h"

#include "engine/core/core.h"
#include "game/aircraft/aircraft_info_helicopter.h"
#include "game/missions/mission_creator.h"

namespace game {
namespace {

using ObjectList = std::vector<engine::Ref<engine::GameObject>>;

// A list field of a component by name, when it has the expected type.
const ObjectList* ListField(engine::Component& component, std::string_view name) {
  engine::detail::FieldCollector collector;
  component.Describe(collector);
  for (const auto& slot : collector.slots)
    if (name == slot.name && slot.ops == &engine::OpsFor<ObjectList>())
      return static_cast<const ObjectList*>(slot.value);
  return nullptr;
}

}  // namespace

std::optional<MissionSceneLists> ReadMissionSceneLists(const engine::World& scene) {
  engine::Component* menu = scene.FindComponentByTypeName("MenuController", true);
  engine::Component* missions = scene.FindComponentByTypeName("MissionController", true);
  if (!menu || !missions) {
    engine::Log::Error("Mission tools: the scene needs a MenuController and a MissionController");
    return std::nullopt;
  }
  MissionSceneLists lists;
  bool ok = true;
  auto take = [&](engine::Component& from, const char* name, ObjectList& into) {
    if (const ObjectList* list = ListField(from, name)) {
      into = *list;
      return;
    }
    engine::Log::Error(std::string("Mission tools: ") + from.TypeName() + " has no list " + name);
    ok = false;
  };
  take(*menu, "TrueFlyHeli", lists.TrueFlyHeli);
  take(*missions, "Helipads", lists.Helipads);
  take(*missions, "RescuePoints", lists.RescuePoints);
  take(*missions, "WaterPoints", lists.WaterPoints);
  take(*missions, "HardPoints", lists.HardPoints);
  if (!ok) return std::nullopt;
  return lists;
}

MissionScene ToMissionScene(const MissionSceneLists& lists) {
  MissionScene scene;
  for (const auto& helipad : lists.Helipads)
    scene.helipadNames.push_back(helipad ? helipad->Name() : std::string());
  scene.rescuePoints = static_cast<int>(lists.RescuePoints.size());
  scene.waterPoints = static_cast<int>(lists.WaterPoints.size());
  scene.hardPoints = static_cast<int>(lists.HardPoints.size());
  return scene;
}

bool IsArmyHelicopter(const engine::GameObject& helicopterTemplate) {
  const auto* info = helicopterTemplate.GetComponent<AircraftInfoHelicopter>();
  return info && info->aircraftCategory == AircraftCategory::Army;
}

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
