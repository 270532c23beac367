#pragma once
// The main menu's controller. For now it holds what the flight start-up and the mission state
// need: the flyable helicopter list, the chosen style, mission and start helipad, and the
// mission state operations (set up at menu start, start check, completed count, and the
// completion of a won flight). Choosing, panels and Play come with the menu work.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "game/missions/mission.h"

namespace game {

class MissionController;

class MenuController : public engine::Component {
  RC_COMPONENT(MenuController)
 public:
  engine::Ref<MissionController> missionController;
  engine::Ref<engine::GameObject> helicopterMenu;  // the turntable display, hidden in flight
  std::vector<engine::Ref<engine::GameObject>> TrueFlyHeli;  // flyable helicopter templates
  // The chosen style button's name split at "_": entry 1 is the style id.
  std::vector<std::string> missionStyleId{"mission", "free"};
  int idMission = 0;
  int idMissionAux = 0;          // running mission index, advanced by each won flight
  int helipadId = 0;             // index in MissionController.Helipads of the start helipad
  std::string indiceHelicotper;  // identifier of the helicopter flown in this flight

  void Describe(engine::Fields& f) override;

  // The chosen style id ("free" when none was chosen).
  std::string StyleId() const;
  // Identifiers of every flyable template, in list order.
  std::vector<std::string> FlyableIdentifiers() const;

  // Sets every mission of every flyable helicopter available, once per install.
  void InitialiseMissions();
  // Whether the helicopter's mission `index` of the chosen style may start.
  bool IsMissionStartable(const std::string& helicopter, int index) const;
  // Completed missions of the helicopter in the chosen style.
  int CountCompletedMissions(const std::string& helicopter) const;
  // A won flight: completes the running mission of the flown helicopter and style and unlocks
  // the next one.
  void UnlockMission();

  // The menu's refresh when a flight ends and the menu shows again: the stored helicopter, its
  // missions' states, the chosen mission and the Play icon.
  void GetLastHelicopter();
  void CheckHelicopterMissions();
  void changeMission();
  void checkIconPlay();

  // Reads the definition file of one mission (logged when missing).
  static std::optional<Mission> loadMission(const std::string& nameHel,
                                            const std::string& missionStyle, int index);

 protected:
  void Start() override;
};

}  // namespace game
