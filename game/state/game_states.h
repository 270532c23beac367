/*
 * Defines the two states with fixed numbers and matching names.
 */
#pragma once
#include <cstdint>

#include "engine/core/fields.h"

namespace game {

enum class GameStates : std::int32_t {
  MAINMENU = 0,
  INGAME = 1
};
RC_ENUM_NAMES(GameStates, "MAINMENU", "INGAME")

}  // namespace game
