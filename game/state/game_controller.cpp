/*
 * Registers the component that holds the scene's state field.
 */
#include "game/state/game_controller.h"

namespace game {
RC_REGISTER_COMPONENT(GameController);
}  // namespace game
