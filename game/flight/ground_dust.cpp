#include "game/flight/ground_dust.h"

namespace game {
RC_REGISTER_COMPONENT(GroundDust);
}  // namespace game
