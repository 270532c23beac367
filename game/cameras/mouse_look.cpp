/*
 * Turns a held pointer's movement into yaw and pitch amounts, adds them to the current local
 * angles each frame, and limits the result before writing it. While centring is on, that result is
 * dropped and the rotation eases toward resetQuaternion instead. The work is done in LateUpdate,
 * and the drag and centring state is carried from frame to frame in the fields.
 */
#include "game/cameras/mouse_look.h"

#include <cmath>

#include "engine/input/input.h"
#include "game/hud/hud_click_manager.h"

namespace game {

RC_REGISTER_COMPONENT(MouseLook);

void MouseLook::Describe(engine::Fields& f) {
  f.Field("FirstClick", FirstClick);
  f.Field("MouseStart", MouseStart);
  f.Field("CameraAngleX", CameraAngleX);
  f.Field("CameraAngleY", CameraAngleY);
  f.Field("speedOfRotationX", speedOfRotationX);
  f.Field("speedOfRotationY", speedOfRotationY);
  f.Field("resetQuaternion", resetQuaternion);
  f.Field("ctdReset", ctdReset);
  f.Field("ctdLook", ctdLook);
  f.Field("ctdCenterView", ctdCenterView);
  f.Field("canCenterView", canCenterView);
  f.Method("centerView", &MouseLook::centerView);
}

// Angles run from 0 to 360, so looking up or left appears as a large value and the forbidden band
// lies in the middle. A pitch of 55 becomes 50, and 285 becomes 290, which is 70 degrees up.
engine::Vector3 MouseLook::Limit(engine::Vector3 a) {
  if (a.x > 50 && a.x < 180) a.x = 50;
  if (a.x > 180 && a.x < 290) a.x = 290;
  if (a.y > 115 && a.y < 180) a.y = 115;
  if (a.y > 180 && a.y < 230) a.y = 230;
  return a;
}

void MouseLook::LateUpdate() {
  engine::Transform& self = ThisTransform ? *ThisTransform : transform();
  ++ctdLook;
  if (ctdReset == 0) {
    self.SetLocalRotation(resetQuaternion);
    ++ctdReset;
  }
  for (int i = 0; i < engine::Input::TouchCount(); ++i) {
    const engine::TouchPhase phase = engine::Input::GetTouch(i).phase;
    // Other phases leave pressed_ as it was, so a finger resting still counts as held.
    if (phase == engine::TouchPhase::Began || phase == engine::TouchPhase::Moved)
      pressed_ = true;
    else if (phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled)
      pressed_ = false;
  }
  const float dt = engine::Time::DeltaTime();
  if ((pressed_ || engine::Input::GetMouseButton(0)) && HUDClickManager::clickOutsideUI) {
    const engine::Vector3 pointer = engine::Input::MousePosition();
    if (FirstClick) {
      MouseStart = pointer;
      FirstClick = false;
    }
    // These amounts build up during a drag and are applied again every frame, so the view goes on
    // turning under a still pointer until release zeroes them. A 100 pixel move at 0.16 with a
    // 0.02 s frame adds 0.32 degrees per frame.
    CameraAngleX += (pointer.x - MouseStart.x) * speedOfRotationX * dt;
    CameraAngleY -= (pointer.y - MouseStart.y) * speedOfRotationY * dt;
    // Moving the start point every second frame keeps the measured offset to the last frame or two
    // of movement.
    if (ctdLook % 2 == 0) MouseStart = pointer;
  } else {
    FirstClick = true;
    CameraAngleX = 0;
    CameraAngleY = 0;
  }
  const engine::Vector3 candidate =
      Limit(self.LocalEulerAngles() + engine::Vector3{CameraAngleY, CameraAngleX, 0});

  if (canCenterView) {
    const engine::Quaternion q =
        engine::Quat::Slerp(self.LocalRotation(), resetQuaternion, dt * kCentringRate);
    const bool close = std::abs(q.x - resetQuaternion.x) < kSnap &&
                       std::abs(q.y - resetQuaternion.y) < kSnap &&
                       std::abs(q.z - resetQuaternion.z) < kSnap;
    // The slerp covers only a share of the remaining turn, a tenth at 0.02 s, so it approaches
    // without arriving. The tolerance ends it with a snap, and the frame cap does so when the
    // components never come close.
    if (close || ctdCenterView >= kMaxCentringFrames) {
      self.SetLocalRotation(resetQuaternion);
      canCenterView = false;
      ctdCenterView = 0;
    } else {
      self.SetLocalRotation(q);
    }
    ++ctdCenterView;
    return;
  }
  self.SetLocalEulerAngles(candidate);
}

}  // namespace game
