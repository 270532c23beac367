#pragma once
// The catalogue family of an aircraft. An Army helicopter gets the weapons panel when boarded.
#include <cstdint>

#include "engine/core/fields.h"

namespace game {

enum class AircraftCategory : std::int32_t {
  Army = 0,
  Civil = 1,
  Special = 2,
  Service = 3
};
RC_ENUM_NAMES(AircraftCategory, "Army", "Civil", "Special", "Service")

}  // namespace game
