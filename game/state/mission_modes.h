#pragma once
// The eighteen mission modes. Values 0..16 are playable modes; FreeFlight (17) starts free
// flight. Mission files spell the mode by its value name ("MISSION_MODE=RescueVictim").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/fields.h"

namespace game {

enum class MissionModes : std::int32_t {
  BombTransport = 0,
  InspectBoat = 1,
  TransportParachute = 2,
  FilmTornado = 3,
  FlyBlimp = 4,
  TransportCargo = 5,
  ExtinguishFire = 6,
  CoverGTA = 7,
  FlyRisky = 8,
  SearchObject = 9,
  DestroyBase = 10,
  DestroyBalloon = 11,
  DestroyCar = 12,
  RescueVictim = 13,
  TransportVIP = 14,
  TransportPresident = 15,
  CompleteTour = 16,
  FreeFlight = 17,
};
RC_ENUM_NAMES(MissionModes, "BombTransport", "InspectBoat", "TransportParachute", "FilmTornado",
              "FlyBlimp", "TransportCargo", "ExtinguishFire", "CoverGTA", "FlyRisky",
              "SearchObject", "DestroyBase", "DestroyBalloon", "DestroyCar", "RescueVictim",
              "TransportVIP", "TransportPresident", "CompleteTour", "FreeFlight")

constexpr int kMissionModeCount = 18;
// The highest value that is a mission to build; anything above is free flight or unknown.
constexpr int kLastPlayableMode = static_cast<int>(MissionModes::CompleteTour);

// The value name of a mode ("RescueVictim"); values outside the enumeration read as their
// number in decimal, so log lines still say what was met.
std::string MissionModeName(int value);
// The mode spelt by a value name, exactly as written; nothing for an unknown name.
std::optional<MissionModes> MissionModeFromName(std::string_view name);
// Logs "Tipo <name> nao esperado !" for a value that is not a playable mode; true when it logged.
bool ReportUnexpectedMode(int value);

}  // namespace game
