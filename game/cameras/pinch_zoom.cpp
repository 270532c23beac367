/*
 * Rebuilds the finger gap of a frame ago from the touch deltas and turns the change in gap into a
 * clamped change of the camera's field of view.
 */
#include "game/cameras/pinch_zoom.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/cameras/camera_manager.h"

namespace game {

RC_REGISTER_COMPONENT(PinchZoom);

void PinchZoom::Describe(engine::Fields& f) {
  f.Field("perspectiveZoomSpeed", perspectiveZoomSpeed);
  f.Field("cameraManager", cameraManager);
}

// Spreading from 200 to 220 pixels at speed 0.5 takes a field of view of 60 to 50.
float PinchZoom::Zoomed(float fieldOfView, float previousGap, float gap, float speed) {
  return std::clamp(fieldOfView + (previousGap - gap) * speed, kMinFieldOfView, kMaxFieldOfView);
}

void PinchZoom::Update() {
  if (engine::Input::TouchCount() != 2) return;
  if (!cameraManager) cameraManager = GetComponentInParent<CameraManager>();
  engine::Camera* camera = cameraManager ? cameraManager->mainCamera.Get() : nullptr;
  if (!camera) return;
  const engine::Touch a = engine::Input::GetTouch(0), b = engine::Input::GetTouch(1);
  // Taking the earlier positions from the deltas means no gap has to be remembered between frames
  // or reset when a pinch begins.
  const engine::Vector2 a0 = a.position - a.deltaPosition, b0 = b.position - b.deltaPosition;
  const float previous = glm::length(a0 - b0), now = glm::length(a.position - b.position);
  camera->fieldOfView = Zoomed(camera->fieldOfView, previous, now, perspectiveZoomSpeed);
}

}  // namespace game
