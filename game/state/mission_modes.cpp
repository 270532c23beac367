/*
 * Converts mission modes between number and name and reports numbers that are no playable mode.
 */
#include "game/state/mission_modes.h"

#include "engine/core/log.h"

namespace game {

std::string MissionModeName(int value) {
  auto names = EnumNamesOf(MissionModes{});
  if (value >= 0 && value < static_cast<int>(names.size())) return names[value];
  return std::to_string(value);
}

std::optional<MissionModes> MissionModeFromName(std::string_view name) {
  auto names = EnumNamesOf(MissionModes{});
  // A name's position is cast straight to the mode, so RC_ENUM_NAMES must list the names in value
  // order from 0.
  for (std::size_t i = 0; i < names.size(); ++i)
    if (name == names[i]) return static_cast<MissionModes>(i);
  return std::nullopt;
}

bool ReportUnexpectedMode(int value) {
  if (value >= 0 && value <= kLastPlayableMode) return false;
  engine::Log::Warning("Tipo " + MissionModeName(value) + " nao esperado !");
  return true;
}

}  // namespace game
