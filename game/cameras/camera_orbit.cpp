/*
 * Choosing this view re-centres the orbit; without a QZMouseOrbit nothing happens.
 */
#include "game/cameras/camera_orbit.h"

#include "game/cameras/qz_mouse_orbit.h"

namespace game {

RC_REGISTER_COMPONENT(CameraOrbit);

void CameraOrbit::enable() {
  if (QZMouseOrbit* orbit = GetComponent<QZMouseOrbit>()) orbit->centerView();
}

}  // namespace game
