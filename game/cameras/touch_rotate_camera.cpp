/*
 * Runs a mouse drag as a two-state machine held in fingerId: INT_MIN means no drag, kMouseFinger
 * means one is under way. Update starts a drag on an accepted press, applies the pointer's
 * movement while the button stays down, and ends it on the first frame the button is up. SetCamera
 * reaches the live component through the static instance that Awake sets and OnDestroy clears.
 */
#include "game/cameras/touch_rotate_camera.h"

#include <algorithm>
#include <sstream>

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "toolkit/device_platform.h"

namespace game {

RC_REGISTER_COMPONENT(TouchRotateCamera);

void TouchRotateCamera::Describe(engine::Fields& f) {
  f.Field("layerActiveArea", layerActiveArea);
  f.Field("cameraPivot", cameraPivot);
  f.Field("activeArea", activeArea);
  f.Field("currentCamera", currentCamera);
  f.Field("rotationSpeed", rotationSpeed);
  f.Field("verticalSpeed", verticalSpeed);
  f.Field("coockpitCamera", coockpitCamera);
  f.Field("maxX", maxX);
  f.Field("maxY", maxY);
  f.Field("minX", minX);
  f.Field("minY", minY);
  f.Field("fingerId", fingerId);
}

// With no live instance the call does nothing, and the camera is not remembered for a later one.
void TouchRotateCamera::SetCamera(engine::Camera* camera) {
  if (instance) instance->currentCamera = camera;
}

void TouchRotateCamera::OnDestroy() {
  // Another instance may have taken over in its Awake, so only the current holder clears the
  // pointer.
  if (instance == this) instance = nullptr;
  rotatingCamera = false;
}

bool TouchRotateCamera::PressReachesArea() const {
  const engine::Camera* camera = currentCamera.Get();
  const engine::GameObject* area = activeArea.Get();
  if (!camera || !area) return false;
  const engine::Vector3 from = camera->transform().Position();
  const engine::Vector3 toward = engine::Vec::Normalized(area->transform().Position() - from);
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(from, toward, hit, kReach, layerActiveArea) || !hit.collider)
    return false;
  // The collider hit must lie under the area's transform; a ray stopped by something else on the
  // same layers starts no drag.
  return hit.collider->transform().IsChildOf(area->transform());
}

void TouchRotateCamera::Update() {
  if (toolkit::DevicePlatform::IsMobile()) return;
  engine::Camera* camera = currentCamera.Get();
  engine::Transform* pivot = cameraPivot.Get();
  const engine::Vector3 pointer = engine::Input::MousePosition();
  // The press frame only records the start point; turning begins on a later frame, measured from
  // there.
  if (engine::Input::GetMouseButtonDown(0) && fingerId == INT_MIN && PressReachesArea()) {
    fingerId = kMouseFinger;
    rotatingCamera = true;
    startPosition = pointer;
    engine::Log::Info("Starting...");
  } else if (fingerId == kMouseFinger && engine::Input::GetMouseButton(0)) {
    engine::Vector3 moved = pointer - startPosition;
    // Moving the start point along makes the next difference one frame's movement, not the total
    // since the press.
    startPosition = pointer;
    // Only the direction is kept: shifts of (3, 4) and (30, 40) both give (0.6, 0.8), so the turn
    // rate depends on rotationSpeed and not on how fast the pointer moves.
    moved = engine::Vec::Normalized(moved);
    positionVariation = moved;
    const float dt = engine::Time::DeltaTime();
    if (pivot) {
      pivot->Rotate(engine::Vec::kUp, moved.x * rotationSpeed * dt, engine::Space::Self);
      if (coockpitCamera) {
        pivot->Rotate(-engine::Vec::kRight, moved.y * rotationSpeed * dt, engine::Space::Self);
        // Turning about the pivot's own axes in succession builds up roll, so z is zeroed after
        // both turns.
        const engine::Vector3 e = pivot->LocalEulerAngles();
        pivot->SetLocalEulerAngles({e.x, e.y, 0});
      }
    }
    if (!coockpitCamera && camera) {
      engine::Transform& t = camera->transform();
      t.Translate(engine::Vec::kUp * moved.y * verticalSpeed * dt, engine::Space::Self);
      // The move follows the camera's own up axis, which may lean, so the local height is read
      // back and clamped afterwards.
      engine::Vector3 local = t.LocalPosition();
      local.y = std::clamp(local.y, minY, maxY);
      t.SetLocalPosition(local);
      std::ostringstream line;
      line << "Moving... " << local.x << ", " << local.y << ", " << local.z;
      engine::Log::Info(line.str());
    }
  } else if (fingerId == kMouseFinger) {
    fingerId = INT_MIN;
    rotatingCamera = false;
    engine::Log::Info("Ending...");
  }
  // Aiming comes after the climb, so the new height is faced in the same frame; it runs without a
  // drag too, which follows a moving pivot.
  if (!coockpitCamera && camera && pivot) camera->transform().LookAt(*pivot);
}

}  // namespace game
