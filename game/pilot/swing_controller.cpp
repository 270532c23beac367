/*
 * Update turns mouse presses and releases into Grab and Release, then places the ends of the line,
 * so the line shows an anchor moved in the same frame. Grab fills joint and anchorJoint as a pair
 * and Release empties both. Grab calls Release itself once its ray has hit, so a new hold replaces
 * the old one while a miss leaves it in place.
 */
#include "game/pilot/swing_controller.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"

namespace game {

RC_REGISTER_COMPONENT(SwingController);

namespace {
// The pointer's point on the z = 0 plane, seen from the main camera; false without one.
bool PointerOnPlane(engine::Vector3& out) {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return false;
  const engine::Ray ray = camera->ScreenPointToRay(engine::Input::MousePosition());
  // A ray almost parallel to the plane would make the division below blow up.
  if (std::fabs(ray.direction.z) < 1e-6f) return false;
  // Solves origin.z + t * direction.z = 0: a camera at z = -10 with direction.z = 0.5 gives t =
  // 20. A negative t means the plane lies behind the camera.
  const float t = -ray.origin.z / ray.direction.z;
  if (t < 0) return false;
  out = ray.GetPoint(t);
  return true;
}
}  // namespace

void SwingController::Describe(engine::Fields& f) {
  f.Field("anchor", anchor);
  f.Field("joint", joint);
  f.Field("anchorJoint", anchorJoint);
  f.Field("lr", lr);
  f.Field("ThisTransform", ThisTransform);
  f.Field("ignoredLayer", ignoredLayer);
}

void SwingController::Start() {
  ThisTransform = &transform();
  if (!lr) lr = GetComponent<engine::LineRenderer>();
  if (lr) lr->SetEnabled(false);
}

bool SwingController::Grab(const engine::Vector3& pointerWorld) {
  const engine::Vector3 from = transform().Position();
  const engine::Vector3 toward = pointerWorld - from;
  // Too short a vector has no usable direction to normalize; the squared limit stands for a
  // distance of 0.0001.
  if (engine::Vec::SqrMagnitude(toward) < 1e-8f || !anchor) return false;
  engine::RaycastHit hit;
  // For layer 9 the shift gives 512, and the inversion clears that one bit, leaving the other
  // layers open to the ray.
  const int mask = ~(1 << ignoredLayer);
  if (!engine::Physics::Raycast(from, engine::Vec::Normalized(toward), hit, kReach, mask))
    return false;
  Release();
  // The hit's z is dropped so that the anchor stays on the z = 0 plane, whatever the depth of the
  // surface.
  anchor->transform().SetPosition({hit.point.x, hit.point.y, 0});
  anchor->transform().SetRotation(engine::Quat::Identity());
  auto* anchorBody = anchor->GetComponent<engine::Rigidbody>();
  auto* ownBody = GetComponent<engine::Rigidbody>();
  joint = gameObject().AddComponent<engine::HingeJoint>();
  joint->axis = {0, 0, -1};
  joint->anchor = {0, 0, 0};
  joint->connectedBody = anchorBody;
  anchorJoint = anchor->AddComponent<engine::HingeJoint>();
  anchorJoint->axis = {0, 0, -1};
  anchorJoint->anchor = {0, 0, 0};
  anchorJoint->connectedBody = ownBody;
  if (lr) lr->SetEnabled(true);
  return true;
}

void SwingController::Release() {
  if (joint) engine::Destroy(joint.Get());
  if (anchorJoint) engine::Destroy(anchorJoint.Get());
  // Both references are emptied at once, so a repeated Release finds nothing to destroy.
  joint = nullptr;
  anchorJoint = nullptr;
  if (lr) lr->SetEnabled(false);
}

void SwingController::Update() {
  if (engine::Input::GetMouseButtonDown(0)) {
    engine::Vector3 point;
    if (PointerOnPlane(point)) Grab(point);
  } else if (engine::Input::GetMouseButtonUp(0)) {
    Release();
  }
  if (lr && anchor) {
    lr->SetPositionCount(2);
    lr->SetPosition(0, transform().Position());
    lr->SetPosition(1, anchor->transform().Position());
  }
}

}  // namespace game
