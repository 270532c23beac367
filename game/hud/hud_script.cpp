/*
 * Registers HUDCommunication as a component; its behaviour comes entirely from HUDScript.
 */
#include "game/hud/hud_script.h"

namespace game {

RC_REGISTER_COMPONENT(HUDCommunication);

}  // namespace game
