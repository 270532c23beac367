/*
 * Turns its object to face the rig's rotor transform, then pitches it by a fixed angle about its
 * own x axis.
 */
#include "game/cameras/qz_smooth_look_at.h"

#include "game/cameras/camera_manager.h"

namespace game {

RC_REGISTER_COMPONENT(QZSmoothLookAt);

void QZSmoothLookAt::Describe(engine::Fields& f) {
  f.Field("cameraManager", cameraManager);
}

void QZSmoothLookAt::Aim() {
  if (!cameraManager) cameraManager = GetComponentInParent<CameraManager>();
  CameraManager* rig = cameraManager.Get();
  engine::Transform* target = rig ? rig->mainRotorTransform.Get() : nullptr;
  if (!target) return;
  transform().LookAt(target->Position());
  // LookAt sets the orientation afresh, so the extra pitch comes after it and does not build up
  // from step to step.
  transform().Rotate({kExtraPitch, 0, 0}, engine::Space::Self);
}

}  // namespace game
