#include "game/flight/joystick.h"

namespace game {
RC_REGISTER_COMPONENT(Joystick);
}  // namespace game
