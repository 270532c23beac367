/*
 * Only registers the turntable's marker component with the engine; the header holds the rest.
 */
#include "game/menu/helicopter_menu_script.h"

namespace game {
RC_REGISTER_COMPONENT(HelicopterMenuScript);
}  // namespace game
