/*
 * Plays a camera sequence while this view is chosen: enable fills empty shot targets, saves the
 * field of view and starts the player on the same object; disable restores the field of view and
 * rewinds the sequence.
 */
#include "game/cameras/camera_cinema.h"

#include "engine/render/camera.h"
#include "game/cameras/camera_animator.h"
#include "game/cameras/camera_manager.h"

namespace game {

RC_REGISTER_COMPONENT(CameraCinema);

void CameraCinema::Describe(engine::Fields& f) {
  AircraftCamera::Describe(f);
  f.Field("sequenceName", sequenceName);
  f.Field("oldFieldOfView", oldFieldOfView);
}

void CameraCinema::enable() {
  auto* director = GetComponent<CameraAnimator>();
  auto* player = GetComponent<CameraAnimationPlayer>();
  CameraManager* rig = cameraManager.Get();
  if (!director || !player || !rig || !rig->mainRotorTransform) return;
  Sequence* sequence = director->GetSequence(sequenceName);
  if (!sequence) return;
  for (CameraPivot& shot : sequence->listOfCameraPivots) {
    if (!shot.targetLookAt) shot.targetLookAt = rig->mainRotorTransform;
    if (!shot.eventTarget) shot.eventTarget = &gameObject();
  }
  if (rig->mainCamera) oldFieldOfView = rig->mainCamera->fieldOfView;
  player->StartCameraAnimation(sequenceName);
}

void CameraCinema::disable() {
  auto* director = GetComponent<CameraAnimator>();
  Sequence* sequence = director ? director->GetSequence(sequenceName) : nullptr;
  // Views are disabled whenever any view is chosen, so without this test an idle one would write
  // its stored field of view to the shared camera.
  if (!sequence || !sequence->sequenceStarted) return;
  if (CameraPivot* shot = sequence->Current()) shot->ResetCamera();
  if (CameraManager* rig = cameraManager.Get(); rig && rig->mainCamera)
    rig->mainCamera->fieldOfView = oldFieldOfView;
  // While this flag is set StartCameraAnimation runs no shot, so it must be cleared for the view
  // to play again.
  sequence->sequenceStarted = false;
  sequence->animationIndex = 0;
  sequence->cameraPivot = -1;
}

}  // namespace game
