/*
 * Each frame, input changes the yaw, pitch and distance, the view's position is computed from
 * them, and the view is then placed and aimed. A centring step runs after the position is
 * computed, so its effect shows on the next frame. The timecenter field measures idle time and
 * switches centring on, and ctdReset sequences the first frames with a target.
 */
#include "game/cameras/qz_mouse_orbit.h"

#include <algorithm>

#include "engine/input/input.h"
#include "game/cameras/camera_manager.h"
#include "game/hud/hud_click_manager.h"

namespace game {

RC_REGISTER_COMPONENT(QZMouseOrbit);

void QZMouseOrbit::Describe(engine::Fields& f) {
  f.Field("CameraYOffset", CameraYOffset);
  f.Field("FirstClick", FirstClick);
  f.Field("CameraAngleX", CameraAngleX);
  f.Field("CameraAngleY", CameraAngleY);
  f.Field("speedOfRotationX", speedOfRotationX);
  f.Field("speedOfRotationY", speedOfRotationY);
  f.Field("ctdReset", ctdReset);
  f.Field("firstPosition", firstPosition);
  f.Field("canCenterView", canCenterView);
  f.Field("timecenter", timecenter);
  f.Field("cameraManager", cameraManager);
  f.Field("initied", initied);
  f.Field("MouseStart", MouseStart);
  f.Method("centerView", &QZMouseOrbit::centerView);
}

void QZMouseOrbit::OnEnable() {
  if (!initied) {
    ThisTransform = &transform();
    initied = true;
    ctdReset = 0;
  }
  if (!cameraManager) cameraManager = GetComponentInParent<CameraManager>();
  // Each time the view is enabled it swings back behind the helicopter from whatever angles it
  // last had.
  canCenterView = true;
}

// The value upper only decides whether wrapping starts; the loop then goes down to 359 or less. So
// 359.5 stays as it is with an upper of 359.9 but becomes -0.5 with 359, and 725 becomes 5 with
// either.
float QZMouseOrbit::Wrap(float angle, float upper) {
  if (angle > upper)
    while (angle > 359)
      angle -= 360;
  if (angle < -359)
    while (angle < -359)
      angle += 360;
  return angle;
}

namespace {

// Returns the target itself once it is within one step, so the value cannot swing around it: from
// 200 toward 180 by 10.5 gives 189.5, then 180.
float StepToward(float value, float target, float step) {
  if (value - step > target) return value - step;
  if (value + step < target) return value + step;
  return target;
}

}  // namespace

void QZMouseOrbit::CenterStep() {
  // Wrapping first drops whole turns gathered by dragging, which would otherwise be unwound step
  // by step.
  CameraAngleY = Wrap(CameraAngleY, 359.9f);
  CameraAngleX = Wrap(CameraAngleX, 359);
  timecenter = 0;
  CameraAngleX = StepToward(CameraAngleX, 180, kCentringStep);
  CameraAngleY = StepToward(CameraAngleY, 0, kCentringStep);
  // Exact comparison works because StepToward returns the target value unchanged on arrival.
  if (CameraAngleX == 180 && CameraAngleY == 0) canCenterView = false;
}

void QZMouseOrbit::LateUpdate() {
  CameraManager* rig = cameraManager.Get();
  engine::Transform* target = rig ? rig->TargetAeroplane.Get() : nullptr;
  engine::Transform& self = ThisTransform ? *ThisTransform : transform();
  if (!target) {
    // Makes the next frame that has a target start again from yaw 180 and pitch 0.
    ctdReset = 1;
    return;
  }
  if (ctdReset == 1) {
    self.SetPosition(firstPosition);
    CameraAngleX = 180;
    CameraAngleY = 0;
  }

  for (int i = 0; i < engine::Input::TouchCount(); ++i) {
    const engine::TouchPhase phase = engine::Input::GetTouch(i).phase;
    if (phase == engine::TouchPhase::Began || phase == engine::TouchPhase::Moved) {
      timecenter = 0;
      pressed_ = true;
    } else if (phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled) {
      pressed_ = false;
    }
  }
  const float dt = engine::Time::DeltaTime();
  const bool held = pressed_ || engine::Input::GetMouseButton(0);
  bool active = false;
  if (!held) {
    FirstClick = true;
    timecenter += dt;
  } else if (!HUDClickManager::clickOutsideUI) {
    // Re-arming FirstClick makes a drag that follows start from its own pointer position. The idle
    // timer runs on during a press on the HUD, but active holds centring off until release.
    FirstClick = true;
    timecenter += dt;
    active = true;
  } else {
    const engine::Vector3 pointer = engine::Input::MousePosition();
    if (FirstClick) {
      MouseStart = pointer;
      FirstClick = false;
    }
    // MouseStart stays fixed for the whole drag, so a pointer held 100 pixels to the side turns
    // the view by 45 degrees a second at 0.45.
    CameraAngleX += (pointer.x - MouseStart.x) * speedOfRotationX * dt;
    CameraAngleY -= speedOfRotationY * (pointer.y - MouseStart.y) * dt;
    timecenter = 0;
    active = true;
  }

  if (const float wheel = engine::Input::MouseScrollDelta().y; wheel != 0 && rig) {
    // Scaling by a share makes steps finer close in: one notch takes 20 m to 18 m, and 100 m to 90
    // m.
    rig->CameraZOffset =
        std::clamp(rig->CameraZOffset * (1 - kWheelStep * wheel), kMinDistance, kMaxDistance);
    active = true;
  }

  engine::Vector3 heading = target->Forward();
  // Flattening the heading keeps the helicopter's own pitch from tilting the orbit. Pointing
  // straight up or down leaves no heading, hence the fallback to world forward.
  heading.y = 0;
  heading = engine::Vec::Normalized(heading);
  if (engine::Vec::SqrMagnitude(heading) == 0) heading = engine::Vec::kForward;
  // Yaw and pitch taken in the heading's own frame, so that a vertical drag raises the view
  // whichever way the helicopter flies.
  const engine::Vector3 direction =
      engine::Quat::LookRotation(heading) *
      (engine::Quat::Euler(CameraAngleY, CameraAngleX, 0) * engine::Vec::kForward);
  const engine::Vector3 desired =
      target->Position() + direction * rig->CameraZOffset + engine::Vec::kUp * CameraYOffset;

  if (timecenter > kIdleBeforeCentring && !active) {
    canCenterView = true;
    timecenter = 0;
  }
  // Once on, centring lasts until both angles are home; a drag does not clear it.
  if (canCenterView) CenterStep();

  self.SetPosition(desired);
  engine::Transform* look = rig->mainRotorTransform ? rig->mainRotorTransform.Get() : target;
  // Aiming depends on the new position, so it follows SetPosition, and the extra pitch comes last
  // because LookAt replaces the rotation.
  self.LookAt(look->Position() + engine::Vector3{0, kLookAbove, 0});
  self.Rotate({kExtraPitch, 0, 0}, engine::Space::Self);

  if (ctdReset == 0) firstPosition = self.Position();
  if (ctdReset < 2) ++ctdReset;
}

}  // namespace game
