#include "game/flight/chopper_health.h"

namespace game {
RC_REGISTER_COMPONENT(ChopperHealth);
}  // namespace game
