// The scenario step {"start": {"helicopter": ID, "style": STYLE, "mission": INDEX}}: starts a
// flight headless the way the menu's Play does, so flights can be scripted without the menu.
// "style" defaults to "freefly", where the mission index names the start helipad.
#include <string>
#include <vector>

#include "engine/scenario/scenario_runner.h"
#include "engine/scenario/step_args.h"
#include "game/menu/menu_controller.h"
#include "game/missions/flight_start.h"
#include "game/missions/helipad_match.h"
#include "game/missions/mission_controller.h"
#include "game/missions/mission_path.h"
#include "game/state/helicopter_id.h"
#include "game/state/mission_state.h"
#include "game/state/mission_styles.h"

namespace game {
namespace {

// The menu spawns the flown helicopter this far above the start helipad.
constexpr float kSpawnHeight = 0.7f;

engine::GameObject* FlyableTemplate(const MenuController& menu, const std::string& id) {
  for (const auto& heli : menu.TrueFlyHeli)
    if (heli && ToLowerAscii(heli->Name()) == id) return heli.Get();
  return nullptr;
}

// Hands the chosen mission over the way choosing it in the menu does; false with a reason.
bool HandOverMission(MissionController& missions, MenuController& menu, const std::string& heli,
                     const MissionStyle& style, int index, std::string& error) {
  if (!IsMissionStartable(heli, style.id, index)) {
    error = "mission " + MissionStateKey(heli, style.id, index) + " is not available";
    return false;
  }
  std::optional<Mission> mission = MenuController::loadMission(heli, std::string(style.id), index);
  if (!mission) {
    error = "no mission file for " + MissionStateKey(heli, style.id, index);
    return false;
  }
  std::optional<MissionModes> mode = mission->MissionModeEnum();
  if (!mode) {
    error = "mission " + MissionStateKey(heli, style.id, index) + " has no known mode";
    return false;
  }
  std::vector<std::string> helipadNames;
  for (const auto& pad : missions.Helipads)
    helipadNames.push_back(pad ? pad->Name() : "");
  const std::string source = MissionResourcePath(heli, style.id, index).value_or("?") + ".txt";
  const std::optional<MissionHandOver> handOver =
      ReadHandOver(*mission, helipadNames, source, error);
  if (!handOver) {
    engine::Log::Error("Mission not started: " + error);
    return false;
  }
  menu.helipadId = handOver->fromHelipad;
  missions.helipadIdFinal = handOver->toHelipad;
  missions.FreeFly = false;
  missions.currentMission = *style.mission;
  missions.selectedMission = *mission;
  missions.missionIdFinal = handOver->firstPosition;
  missions.missionLevel = static_cast<int>(*mode);
  menu.idMissionAux = index;
  return true;
}

}  // namespace

bool StartFlight(MissionController& missions, MenuController& menu, const std::string& heliName,
                 const std::string& styleName, int index, std::string& error) {
  const std::string heli = ToLowerAscii(heliName);
  const std::string styleId =
      ToLowerAscii(styleName.empty() ? std::string(kFreeFlyStyle) : styleName);
  engine::GameObject* original = FlyableTemplate(menu, heli);
  if (!original) {
    error = "no flyable helicopter " + heli + " in MenuController.TrueFlyHeli";
    return false;
  }
  const MissionStyle* style = FindMissionStyle(styleId);
  if (!style) {
    error = "no mission style " + styleId;
    return false;
  }
  menu.InitialiseMissions();  // what the menu does when it starts, in case it has not yet
  menu.missionStyleId = {"mission", styleId};
  menu.idMission = index;
  if (style->hasStoredMissions) {
    if (!HandOverMission(missions, menu, heli, *style, index, error)) return false;
  } else {
    missions.FreeFly = true;
    menu.helipadId = index;
  }

  const int pad = menu.helipadId;
  if (pad < 0 || pad >= static_cast<int>(missions.Helipads.size()) || !missions.Helipads[pad]) {
    error = "no start helipad " + std::to_string(pad);
    return false;
  }
  const engine::Vector3 at =
      missions.Helipads[pad]->transform().Position() + engine::Vector3{0, kSpawnHeight, 0};
  missions.HelicopterInGame = engine::Instantiate(*original, at, engine::Quat::Identity());
  menu.indiceHelicotper = heli;
  menu.gameObject().SetActive(false);
  missions.GameStart();
  return true;
}

namespace {

engine::StepPoll StartStep(const engine::Json& v, const engine::Json&, engine::ScenarioContext& c) {
  auto done = [] { return engine::StepStatus::Done; };
  engine::StepArgs args(c, "start");
  if (!args.Object(v, "{\"helicopter\": ID, \"style\": STYLE, \"mission\": INDEX}")) return done;
  const engine::Json* heliValue = args.Required(v, "helicopter");
  const auto heli = heliValue ? args.Text(*heliValue, "helicopter") : std::nullopt;
  const auto style = heli ? args.TextOr(v, "style", kFreeFlyStyle) : std::nullopt;
  const auto mission = style ? args.IntegerOr(v, "mission", 0, 0, 1000) : std::nullopt;
  if (!mission) return done;
  auto* missions = engine::FindObjectOfType<MissionController>(true);
  MenuController* menu = missions ? missions->menuController.Get() : nullptr;
  if (!menu) menu = engine::FindObjectOfType<MenuController>(true);
  if (!missions || !menu) {
    c.Fail("start: the scene has no MissionController and MenuController");
    return done;
  }
  auto start = [&c, missionsRef = engine::Ref<MissionController>(missions),
                menuRef = engine::Ref<MenuController>(menu), heliId = *heli, styleId = *style,
                index = static_cast<int>(*mission)] {
    std::string error;
    if (!missionsRef || !menuRef)
      c.Fail("start: the scene lost its MissionController or MenuController");
    else if (!StartFlight(*missionsRef, *menuRef, heliId, styleId, index, error))
      c.Fail("start: " + error);
    return engine::StepStatus::Done;
  };
  // A flight still running (or winding down after a win) ends first, as the menu's return does,
  // and its objects are gone after one frame; then the new flight starts.
  if (MissionController::Ingame || missions->HelicopterInGame) {
    missions->onButtonGameOver();
    const long long endedAt = engine::Time::FrameCount();
    return engine::StepPoll([start, endedAt] {
      // The ended flight's objects go at the end of the next frame.
      if (engine::Time::FrameCount() <= endedAt) return engine::StepStatus::Running;
      return start();
    });
  }
  start();
  return done;
}

const bool kStartStepRegistered [[maybe_unused]] = engine::RegisterScenarioStep("start", StartStep);

}  // namespace
}  // namespace game
