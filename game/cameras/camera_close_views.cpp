/*
 * Places four fixed views on the airframe. Each enable looks up its anchor on the flown
 * helicopter, sets the view at an offset from it and turns it to a target; with no helicopter or
 * no anchor it returns early and the pose stays. The gear and wing views store their first local
 * position and reuse it, while the rudder and turbine views work theirs out again from the anchor
 * each time.
 */
#include "game/cameras/camera_close_views.h"

#include "game/cameras/camera_anchors.h"
#include "game/cameras/camera_manager.h"

namespace game {

RC_REGISTER_COMPONENT(CameraGear);
RC_REGISTER_COMPONENT(CameraRudder);
RC_REGISTER_COMPONENT(CameraTurbine);
RC_REGISTER_COMPONENT(CameraWing);

namespace {

engine::Transform* FlownHelicopter(const engine::Ref<CameraManager>& rig) {
  return rig ? rig->Helicopter() : nullptr;
}

// Faces `point`; the view's own axes are those of the rig it rides on, so "up" is the
// helicopter's up and a banking helicopter takes the view with it.
void Face(engine::Transform& view, const engine::Vector3& point, const engine::Vector3& up) {
  view.LookAt(point, up);
}

}  // namespace

void CameraGear::Describe(engine::Fields& f) {
  AircraftCamera::Describe(f);
  f.Field("pivotCamera", pivotCamera);
  f.Field("pivotToLookAt", pivotToLookAt);
  f.Field("finalPos", finalPos);
}

void CameraGear::enable() {
  engine::Transform* heli = FlownHelicopter(cameraManager);
  if (!heli) return;
  engine::Transform& self = Self();
  if (!pivotCamera) {
    if (CameraAnchors::IsUfo(*heli)) {
      pivotToLookAt = CameraAnchors::Child(*heli, "PivotHead");
      pivotCamera = CameraAnchors::Search(*heli, "BEACON_BOTTOM");
    } else {
      // The light is both anchor and target here, so the view looks back at the point it was
      // offset from.
      pivotCamera = CameraAnchors::BlinkingLight(*heli, "bottom");
      pivotToLookAt = pivotCamera;
    }
    if (!pivotCamera) return;
    // Translate in Self space follows the view's own axes, so the old rotation is cleared first.
    // The offset {1, 0, -6} then means 1 m right and 6 m back along the rig's axes.
    self.SetLocalRotation(engine::Quat::Identity());
    self.SetPosition(pivotCamera->Position());
    self.Translate({kRight, 0, -kBack}, engine::Space::Self);
    // Stored in the parent's space, so it stays valid after the helicopter has moved.
    finalPos = self.LocalPosition();
  } else {
    self.SetLocalPosition(finalPos);
  }
  if (pivotToLookAt) Face(self, pivotToLookAt->Position(), heli->Up());
  // Keeps just the heading from the look-at and levels the view with its parent. Looking at the
  // light from 1 m right and 6 m behind gives about 9.5 degrees to the left.
  self.SetLocalEulerAngles({0, self.LocalEulerAngles().y, 0});
}

void CameraRudder::Describe(engine::Fields& f) {
  AircraftCamera::Describe(f);
  f.Field("pivotCamera", pivotCamera);
  f.Field("pivotToLookAt", pivotToLookAt);
}

void CameraRudder::enable() {
  engine::Transform* heli = FlownHelicopter(cameraManager);
  if (!heli) return;
  if (!pivotCamera) {
    pivotToLookAt = CameraAnchors::Child(*heli, "PivotHead");
    pivotCamera = CameraAnchors::IsUfo(*heli) ? CameraAnchors::Search(*heli, "BEACON_RUDDER")
                                              : CameraAnchors::BlinkingLight(*heli, "rudder");
    // Nothing is stored on a miss, so the next enable searches again.
    if (!pivotCamera) return;
  }
  engine::Transform& self = Self();
  // The raise is added in world axes, so it goes straight up even when the helicopter is banked.
  self.SetPosition(pivotCamera->Position() + engine::Vector3{0, kRaise, 0});
  if (pivotToLookAt) Face(self, pivotToLookAt->Position(), heli->Up());
  // The look-at supplies the heading alone; a fixed pitch replaces its own.
  self.SetLocalEulerAngles({kPitch, self.LocalEulerAngles().y, 0});
}

void CameraTurbine::Describe(engine::Fields& f) {
  AircraftCamera::Describe(f);
  f.Field("pivotCamera", pivotCamera);
  f.Field("pivotToLookAt", pivotToLookAt);
}

void CameraTurbine::enable() {
  engine::Transform* heli = FlownHelicopter(cameraManager);
  if (!heli) return;
  if (!pivotCamera) {
    pivotToLookAt = CameraAnchors::Child(*heli, "PivotHead");
    pivotCamera = CameraAnchors::Search(*heli, "Exhausts");
    if (!pivotCamera) return;
  }
  engine::Transform& self = Self();
  // Offsets along the helicopter's axes (the rig's), whatever the view faced last time.
  self.SetLocalRotation(engine::Quat::Identity());
  self.SetPosition(pivotCamera->Position());
  self.Translate({kRight, 0, -kBack}, engine::Space::Self);
  // The full look-at rotation is kept here, pitch included, unlike in the gear and rudder views.
  if (pivotToLookAt) Face(self, pivotToLookAt->Position() + heli->Right() * kLookRight, heli->Up());
}

void CameraWing::Describe(engine::Fields& f) {
  AircraftCamera::Describe(f);
  f.Field("pivotCamera", pivotCamera);
  f.Field("pivotToLookAt", pivotToLookAt);
  f.Field("finalPos", finalPos);
}

void CameraWing::enable() {
  engine::Transform* heli = FlownHelicopter(cameraManager);
  if (!heli) return;
  engine::Transform& self = Self();
  // The flag is set at the end of the block, so a helicopter without the anchor is searched again
  // on the next enable.
  if (!placed_) {
    engine::Transform* cg = CameraAnchors::Search(*heli, "CG");
    if (!cg) return;
    pivotCamera = &cg->gameObject();
    pivotToLookAt = pivotCamera;
    self.SetLocalRotation(engine::Quat::Identity());
    self.SetPosition(cg->Position());
    self.Translate({0, kHeight, 0}, engine::Space::Self);
    finalPos = self.LocalPosition();
    placed_ = true;
  }
  self.SetLocalPosition(finalPos);
  self.SetLocalRotation(engine::Quat::Identity());
  // Straight down: the helicopter's nose is "up" in the picture (the world's up is the very
  // axis it looks along).
  if (pivotToLookAt) Face(self, pivotToLookAt->transform().Position(), heli->Forward());
}

}  // namespace game
