#include "game/menu/menu_controller.h"

#include "game/missions/mission_controller.h"
#include "game/missions/mission_reader.h"
#include "game/state/helicopter_id.h"
#include "game/state/mission_state.h"
#include "game/state/mission_styles.h"

namespace game {

RC_REGISTER_COMPONENT(MenuController);

void MenuController::Describe(engine::Fields& f) {
  f.Field("missionController", missionController);
  f.Field("helicopterMenu", helicopterMenu);
  f.Field("TrueFlyHeli", TrueFlyHeli);
  f.Field("missionStyleId", missionStyleId);
  f.Field("idMission", idMission);
  f.Field("idMissionAux", idMissionAux);
  f.Field("helipadId", helipadId);
  f.Field("indiceHelicotper", indiceHelicotper);
  f.Method("InitialiseMissions", &MenuController::InitialiseMissions);
  f.Method("UnlockMission", &MenuController::UnlockMission);
  f.Method("GetLastHelicopter", &MenuController::GetLastHelicopter);
  f.Method("CheckHelicopterMissions", &MenuController::CheckHelicopterMissions);
  f.Method("changeMission", &MenuController::changeMission);
  f.Method("checkIconPlay", &MenuController::checkIconPlay);
}

// Until the menu has its strips and panels there is nothing on screen to refresh.
void MenuController::GetLastHelicopter() {}
void MenuController::CheckHelicopterMissions() {}
void MenuController::changeMission() {}
void MenuController::checkIconPlay() {}

void MenuController::Start() {
  InitialiseMissions();
}

std::string MenuController::StyleId() const {
  return missionStyleId.size() > 1 ? ToLowerAscii(missionStyleId[1]) : std::string("free");
}

std::vector<std::string> MenuController::FlyableIdentifiers() const {
  std::vector<std::string> ids;
  for (const auto& heli : TrueFlyHeli)
    if (heli) ids.push_back(HelicopterIdentifier(heli->Name()));
  return ids;
}

void MenuController::InitialiseMissions() {
  InitialiseMissionStates(FlyableIdentifiers());
}

bool MenuController::IsMissionStartable(const std::string& helicopter, int index) const {
  return game::IsMissionStartable(helicopter, StyleId(), index);
}

int MenuController::CountCompletedMissions(const std::string& helicopter) const {
  return game::CountCompletedMissions(helicopter, StyleId());
}

void MenuController::UnlockMission() {
  engine::GameObject* flown =
      missionController ? missionController->HelicopterInGame.Get() : nullptr;
  if (!flown) {
    engine::Log::Warning("MenuController: no flown helicopter, no mission to complete");
    return;
  }
  idMissionAux = CompleteMission(HelicopterIdentifier(flown->Name()), StyleId(), idMissionAux);
}

std::optional<Mission> MenuController::loadMission(const std::string& nameHel,
                                                   const std::string& missionStyle, int index) {
  return LoadMissionFile(nameHel, missionStyle, index);
}

}  // namespace game
