#include "game/cameras/camera_manager.h"

namespace game {
RC_REGISTER_COMPONENT(CameraManager);
}  // namespace game
