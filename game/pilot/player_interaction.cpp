#include "game/pilot/player_interaction.h"

namespace game {
RC_REGISTER_COMPONENT(PlayerInteraction);
}  // namespace game
