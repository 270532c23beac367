/*
 * Picks and places the first objective of a mission. PlaceFirstObjective maps missionLevel to a
 * template, a point list and a sign, and GenerateObjetivo copies them to the point at
 * missionIdFinal, aims the arrow, opens the message panel and has SetDistanceReference fix the
 * slider's range. The mode, position, text and flown helicopter must therefore be set beforehand.
 * The copies are also recorded in placed_, which the return to the menu uses to remove them.
 */
#include "engine/core/random.h"
#include "game/hud/hud_canvas_script.h"
#include "game/hud/hud_widgets.h"
#include "game/missions/mission_controller.h"
#include "game/missions/objectives/helipad_follow_objective.h"
#include "game/missions/objectives/seta_point_to_mission.h"
#include "game/state/mission_modes.h"

namespace game {

namespace {

using ObjectList = std::vector<engine::Ref<engine::GameObject>>;

// The entry of a list, or null (with one log line) when the index is outside it.
engine::GameObject* At(const ObjectList& list, int index, const char* what) {
  // An entry inside the range that is unset also comes back as null, but without a log line.
  if (index < 0 || index >= static_cast<int>(list.size())) {
    engine::Log::Error(std::string("MissionController: ") + what + " has no entry " +
                       std::to_string(index));
    return nullptr;
  }
  return list[index].Get();
}

// A uniform draw over a list's indexes; 0 for an empty list (At then reports it).
int AnyIndex(const ObjectList& list) {
  // The upper end is left out of the draw, so the size is the right bound: three entries give 0, 1
  // or 2.
  return list.empty() ? 0 : engine::Random::Range(0, static_cast<int>(list.size()));
}

// A raised objective flies this high (m), whatever the height of its ground point.
constexpr float kRaisedMin = 200;
constexpr float kRaisedMax = 600;

}  // namespace

void MissionController::PlaceFirstObjective() {
  using M = MissionModes;
  // The flag outlives a flight. Left true by a car mission, it would send the next objective to
  // the world origin.
  checkWayMission = false;
  // Also keeps the cast below from producing a value that names no mode.
  if (missionLevel < 0 || missionLevel > kLastPlayableMode) return;
  auto place = [&](engine::GameObject* objective, const ObjectList& points,
                   engine::GameObject* sign, bool raised = false, bool follows = false) {
    GenerateObjetivo(objective, points, sign, raised, follows, missionText);
  };
  auto ropeFirst = [&] {
    if (hudCanvasScript) hudCanvasScript->ejectRope(true);
  };
  switch (static_cast<M>(missionLevel)) {
    case M::BombTransport:
      ropeFirst();
      place(armyPackMission.Get(), WaterPoints, empty.Get());
      break;
    case M::InspectBoat:
      place(At(RescueWaterThings, 2, "RescueWaterThings"), WaterPoints, LargeCubeSign.Get());
      break;
    case M::TransportParachute:
      place(parachuteRing.Get(), RescuePoints, GeoSign.Get(), true);
      break;
    case M::FilmTornado: {
      // Tornado positions run over the water points first, then on over the land points.
      const int waterCount = static_cast<int>(WaterPoints.size());
      engine::GameObject* tornado = At(tvnewstemplate, 0, "tvnewstemplate");
      // With 10 water points, position 12 is land point 2. The field itself is rewritten because
      // GenerateObjetivo indexes with it.
      if (missionIdFinal < waterCount) {
        place(tornado, WaterPoints, empty.Get());
      } else {
        missionIdFinal -= waterCount;
        place(tornado, RescuePoints, empty.Get());
      }
      break;
    }
    case M::FlyBlimp:
      // The blimp's sign is made its child, so it moves along with it.
      place(dirigivel.Get(), RescuePoints, GeoSign.Get(), true, true);
      break;
    case M::TransportCargo:
      ropeFirst();
      place(At(containerThings, AnyIndex(containerThings), "containerThings"), RescuePoints,
            empty.Get());
      break;
    case M::ExtinguishFire:
      place(Fire.Get(), RescuePoints, GeoSign.Get());
      break;
    case M::CoverGTA:
    case M::DestroyCar:
      // The car brings its own route, so the objective is placed at the world origin.
      checkWayMission = true;
      // checkWayMission has to be set before this call, which reads it. The draw gives entry 1 or
      // 2, entry 0 being the tornado. missionIdFinal must still name a valid land point, although
      // the car does not stay there.
      place(At(tvnewstemplate, engine::Random::Range(1, 3), "tvnewstemplate"), RescuePoints,
            empty.Get());
      break;
    case M::FlyRisky:
      place(hardcoreRing.Get(), HardPoints, GeoSign.Get());
      break;
    case M::SearchObject:
      // Draws entry 0 or 1; entry 2 belongs to InspectBoat.
      place(At(RescueWaterThings, engine::Random::Range(0, 2), "RescueWaterThings"), WaterPoints,
            LargeCubeSign.Get());
      break;
    case M::DestroyBase:
      place(Build.Get(), RescuePoints, signobject.Get());
      break;
    case M::DestroyBalloon:
      place(Baloon.Get(), RescuePoints, GeoSign.Get(), true);
      break;
    case M::RescueVictim:
      place(At(RescueThings, AnyIndex(RescueThings), "RescueThings"), WaterPoints,
            signobject.Get());
      break;
    case M::TransportVIP:
    case M::TransportPresident:
      // The objective is a copy of the `empty` template, so the helipad sign marks the place.
      // missionIdFinal counts in Helipads here.
      place(empty.Get(), Helipads, helipadSign.Get());
      SetArrowMaterial(1);
      // Both modes share the placing, but only this one starts the countdown.
      if (missionLevel == static_cast<int>(M::TransportPresident)) VipEnableTimer();
      break;
    case M::CompleteTour:
      place(empty.Get(), RescuePoints, SignComum.Get());
      break;
    case M::FreeFlight:
      break;
  }
}

void MissionController::SetDistanceReference(const engine::Vector3& target) {
  finalpointDist = target;
  // Without a helicopter the distance is 0 and so is the slider's whole range. Otherwise an
  // objective 800 m away gives a range of 0 to 800, which fits the values SliderCalculateDistance
  // writes.
  distanceFinal = HelicopterInGame
                      ? engine::Vec::Distance(HelicopterInGame->transform().Position(), target)
                      : 0;
  if (hudCanvasScript && hudCanvasScript->distanceSlider)
    SetHudSliderRange(hudCanvasScript->distanceSlider.Get(), 0, distanceFinal);
}

void MissionController::GenerateObjetivo(engine::GameObject* obj, const ObjectList& objetivo,
                                         engine::GameObject* signinst, bool altura, bool filho,
                                         const std::string& txt) {
  // Catches an unset point as well as a wrong index. Leaving before anything is changed keeps the
  // previous objective, arrow target and slider range, and opens no panel.
  if (missionIdFinal < 0 || missionIdFinal >= static_cast<int>(objetivo.size()) ||
      !objetivo[missionIdFinal]) {
    engine::Log::Error("MissionController: mission position " + std::to_string(missionIdFinal) +
                       " lies outside its list of " + std::to_string(objetivo.size()) +
                       " points; no objective placed");
    return;
  }
  engine::GameObject* point = objetivo[missionIdFinal].Get();
  engine::Vector3 at = point->transform().Position();
  // Only the height is drawn; x and z remain those of the point.
  if (altura) at.y = engine::Random::Range(kRaisedMin, kRaisedMax);

  // Cleared first, so that a mode without a template does not go on pointing at an earlier
  // objective. The sign and the distance then use the point itself.
  objMissao0 = nullptr;
  if (obj) {
    objMissao0 = engine::Instantiate(*obj, at, engine::Quat::Identity());
  } else {
    engine::Log::Error("MissionController: the mission mode " + std::to_string(missionLevel) +
                       " has no objective template set");
  }
  if (objMissao0) {
    // The copy is moved before it is made active, so it does not become active at the land point.
    if (checkWayMission) objMissao0->transform().SetPosition({0, 0, 0});
    objMissao0->SetActive(true);
    placed_.emplace_back(objMissao0);
  }
  // Read back from the copy, because a car has just been moved to the origin; its sign and
  // distance must start from there and not from the point.
  const engine::Vector3 objectiveAt = objMissao0 ? objMissao0->transform().Position() : at;
  if (setaPointToMission) setaPointToMission->helipad = objMissao0;

  objMissao1 =
      signinst ? engine::Instantiate(*signinst, objectiveAt, engine::Quat::Identity()) : nullptr;
  if (objMissao1) {
    objMissao1->SetActive(true);
    placed_.emplace_back(objMissao1);
    if (filho && objMissao0) objMissao1->transform().SetParent(&objMissao0->transform(), true);
    // A sign over a moving helipad is freed from any parent and gets a component to follow the
    // helipad. objetivoespecial is set before that component is added.
    if (IsMovingHelipad(point)) {
      objetivoespecial = point;
      objMissao1->transform().SetParent(nullptr, true);
      objMissao1->AddComponent<helipadFollowObjective>();
    }
  }

  // The panel and the distance are set even when the objective or its sign could not be made.
  StartCoroutine(startCanvas(txt, 0));
  SetDistanceReference(objectiveAt);
}

}  // namespace game
