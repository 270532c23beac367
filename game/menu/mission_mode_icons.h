#pragma once
// Which of the menu's ten mode icons a mission button shows for its mission mode (icon 4 is
// unused); free flight keeps whatever icon the button had.
#include "game/state/mission_modes.h"

namespace game {

// The icon index 0..9, or -1 for free flight and values outside the modes.
int MissionModeIcon(MissionModes mode);

}  // namespace game
