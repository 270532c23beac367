#pragma once
// Starting a flight the way the menu's Play does: the hand-over fields, the helicopter 0.7 m
// above the start helipad, the menu hidden, then MissionController.GameStart.
#include <string>

namespace game {

class MissionController;
class MenuController;

// heli: a flyable helicopter identifier; style: a style id ("freefly" when empty); index: the
// mission, or for free flight the start helipad. False, with the reason, when it cannot start.
bool StartFlight(MissionController& missions, MenuController& menu, const std::string& heli,
                 const std::string& style, int index, std::string& error);

}  // namespace game
