#include "game/missions/mission_canvas_controller.h"

namespace game {
RC_REGISTER_COMPONENT(MissionCanvasController);
}  // namespace game
