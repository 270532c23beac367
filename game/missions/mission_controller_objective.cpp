#include "engine/core/random.h"
#include "game/hud/hud_canvas_script.h"
#include "game/hud/hud_widgets.h"
#include "game/missions/mission_controller.h"
#include "game/state/mission_modes.h"

namespace game {

namespace {

using ObjectList = std::vector<engine::Ref<engine::GameObject>>;

// The entry of a list, or null (with one log line) when the index is outside it.
engine::GameObject* At(const ObjectList& list, int index, const char* what) {
  if (index < 0 || index >= static_cast<int>(list.size())) {
    engine::Log::Error(std::string("MissionController: ") + what + " has no entry " +
                       std::to_string(index));
    return nullptr;
  }
  return list[index].Get();
}

// A uniform draw over a list's indexes; 0 for an empty list (At then reports it).
int AnyIndex(const ObjectList& list) {
  return list.empty() ? 0 : engine::Random::Range(0, static_cast<int>(list.size()));
}

}  // namespace

std::string MissionController::GetMissionDescription(int missionMode, bool) {
  ReportUnexpectedMode(missionMode);
  return {};
}

void MissionController::PlaceFirstObjective() {
  using M = MissionModes;
  checkWayMission = false;
  if (missionLevel < 0 || missionLevel > kLastPlayableMode) return;
  const int id = missionIdFinal;
  auto place = [&](engine::GameObject* objective, engine::GameObject* point,
                   engine::GameObject* sign, bool raised = false, bool follows = false) {
    GenerateObjetivo(objective, point, missionText, sign, raised, follows);
  };
  auto ropeFirst = [&] {
    if (hudCanvasScript) hudCanvasScript->ejectRope(true);
  };
  switch (static_cast<M>(missionLevel)) {
    case M::BombTransport:
      ropeFirst();
      place(armyPackMission.Get(), At(WaterPoints, id, "WaterPoints"), empty.Get());
      break;
    case M::InspectBoat:
      place(At(RescueWaterThings, 2, "RescueWaterThings"), At(WaterPoints, id, "WaterPoints"),
            LargeCubeSign.Get());
      break;
    case M::TransportParachute:
      place(parachuteRing.Get(), At(RescuePoints, id, "RescuePoints"), GeoSign.Get(), true);
      break;
    case M::FilmTornado: {
      // Tornado positions run over the water points first, then on over the land points.
      const int waterCount = static_cast<int>(WaterPoints.size());
      engine::GameObject* point = id < waterCount
                                      ? At(WaterPoints, id, "WaterPoints")
                                      : At(RescuePoints, id - waterCount, "RescuePoints");
      place(At(tvnewstemplate, 0, "tvnewstemplate"), point, empty.Get());
      break;
    }
    case M::FlyBlimp:
      place(dirigivel.Get(), At(RescuePoints, id, "RescuePoints"), GeoSign.Get(), true, true);
      break;
    case M::TransportCargo:
      ropeFirst();
      place(At(containerThings, AnyIndex(containerThings), "containerThings"),
            At(RescuePoints, id, "RescuePoints"), empty.Get());
      break;
    case M::ExtinguishFire:
      place(Fire.Get(), At(RescuePoints, id, "RescuePoints"), GeoSign.Get());
      break;
    case M::CoverGTA:
    case M::DestroyCar:
      place(At(tvnewstemplate, engine::Random::Range(1, 3), "tvnewstemplate"),
            At(RescuePoints, id, "RescuePoints"), empty.Get());
      checkWayMission = true;
      break;
    case M::FlyRisky:
      place(hardcoreRing.Get(), At(HardPoints, id, "HardPoints"), GeoSign.Get());
      break;
    case M::SearchObject:
      place(At(RescueWaterThings, engine::Random::Range(0, 2), "RescueWaterThings"),
            At(WaterPoints, id, "WaterPoints"), LargeCubeSign.Get());
      break;
    case M::DestroyBase:
      place(Build.Get(), At(RescuePoints, id, "RescuePoints"), signobject.Get());
      break;
    case M::DestroyBalloon:
      place(Baloon.Get(), At(RescuePoints, id, "RescuePoints"), GeoSign.Get(), true);
      break;
    case M::RescueVictim:
      place(At(RescueThings, AnyIndex(RescueThings), "RescueThings"),
            At(WaterPoints, id, "WaterPoints"), signobject.Get());
      break;
    case M::TransportVIP:
    case M::TransportPresident:
      place(empty.Get(), At(Helipads, id, "Helipads"), helipadSign.Get());
      SetArrowMaterial(1);
      // The president's countdown starts with mission progress.
      break;
    case M::CompleteTour:
      place(empty.Get(), At(RescuePoints, id, "RescuePoints"), SignComum.Get());
      break;
    case M::FreeFlight:
      break;
  }
}

void MissionController::GenerateObjetivo(engine::GameObject* objective, engine::GameObject* point,
                                         const std::string&, engine::GameObject*, bool, bool) {
  // The markers, signs and arrow come with the objective markers; for now the objective is put
  // at its point and the distance slider measures to it.
  if (!point) return;
  const engine::Vector3 at = point->transform().Position();
  if (objective) engine::Instantiate(*objective, at, point->transform().Rotation());
  finalpointDist = at;
  distanceFinal =
      HelicopterInGame ? engine::Vec::Distance(HelicopterInGame->transform().Position(), at) : 0;
  if (hudCanvasScript && hudCanvasScript->distanceSlider)
    if (auto* slider = hudCanvasScript->distanceSlider->GetComponent<HudSlider>())
      slider->maxValue = distanceFinal;
}

}  // namespace game
