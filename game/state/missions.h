#pragma once
// The mission style a flight belongs to (MissionController.currentMission). FREEFLYGHT is kept
// for the stored value range but never assigned: free flight is marked by MissionController's
// FreeFly flag instead.
#include <cstdint>

#include "engine/core/fields.h"

namespace game {

enum class Missions : std::int32_t {
  TOUR = 0,
  TRANSPORT = 1,
  COASTGUARD = 2,
  ARMY = 3,
  FREE = 4,
  TVNEWS = 5,
  FREEFLYGHT = 6,
};
RC_ENUM_NAMES(Missions, "TOUR", "TRANSPORT", "COASTGUARD", "ARMY", "FREE", "TVNEWS", "FREEFLYGHT")

}  // namespace game
