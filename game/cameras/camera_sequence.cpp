/*
 * Steps a camera through a list of shots. RunNextAnimationWithCamera picks a shot and activates
 * it, Apply sets up camera and pivot, and ClockStep, called once a frame by the owner, adds up the
 * time until the shot resets itself and sends its message. The sequence does not advance by
 * itself: the receiver of that message has to ask for the next shot. A hidden sequence keeps the
 * same timing but leaves the camera alone until SwitchViewOn.
 */
#include "game/cameras/camera_sequence.h"

#include <utility>

#include "engine/render/camera.h"
#include "game/cameras/camera_motion.h"
#include "game/menu/rotate_node.h"

namespace game {

namespace {
using Kind = CameraPivot::AnimationType;

// Compares exactly, since a zero vector stands for "not set" in the pivot fields.
bool IsZero(const engine::Vector3& v) {
  return v.x == 0 && v.y == 0 && v.z == 0;
}
}  // namespace

// `parent` and `cameraToAnimate` are not listed, as both are filled in when a shot starts.
void CameraPivot::Describe(engine::Fields& f) {
  f.Field("show", show);
  f.Field("pivotName", pivotName);
  f.Field("animationType", animationType);
  f.Field("repeateThisPoint", repeateThisPoint);
  f.Field("played", played);
  f.Field("pivotSpinner", pivotSpinner);
  f.Field("pivot", pivot);
  f.Field("pivotPosition", pivotPosition);
  f.Field("pivotRotation", pivotRotation);
  f.Field("targetLookAt", targetLookAt);
  f.Field("eventTarget", eventTarget);
  f.Field("eventTargetFunction", eventTargetFunction);
  f.Field("linearSpeed", linearSpeed);
  f.Field("axisRotationSpeed", axisRotationSpeed);
  f.Field("time", time);
  f.Field("fieldOfView", fieldOfView);
  f.Field("pastTime", pastTime);
  f.Field("hiddingView", hiddingView);
}

bool CameraPivot::Spins() const {
  return animationType == Kind::rotate_look_at || animationType == Kind::rotate;
}
bool CameraPivot::Looks() const {
  return animationType == Kind::rotate_look_at || animationType == Kind::look_at ||
         animationType == Kind::look_at_no_parent || animationType == Kind::linear_move_look_at ||
         animationType == Kind::linear_move_look_at_global;
}
bool CameraPivot::Drifts() const {
  return animationType == Kind::linear_move || animationType == Kind::linear_move_look_at ||
         animationType == Kind::linear_move_look_at_global;
}

// A hidden shot counts as played too, so one that may not repeat is used up even if nobody saw it.
void CameraPivot::Activate(engine::Camera* camera, float offset, bool hideThisView) {
  cameraToAnimate = camera;
  hiddingView = hideThisView;
  played = true;
  pastTime = 0;
  if (hideThisView) return;  // the clock still runs
  Apply(true, offset);
}

// Joins the shot midway: pastTime is kept, so only the remaining time is shown, and the pivot
// offset is applied at full size.
bool CameraPivot::SwitchViewOn() {
  hiddingView = false;
  Apply(false, 1);
  return true;
}

// Sets the camera up for the shot. `restart` is true for a fresh start and false when a hidden
// shot becomes visible; without a camera nothing is changed.
void CameraPivot::Apply(bool restart, float offset) {
  engine::Camera* camera = cameraToAnimate.Get();
  if (!camera) return;
  camera->fieldOfView = fieldOfView;
  if (Spins()) {
    if (RotateNode* spinner = pivotSpinner.Get()) {
      spinner->axisSpeed = axisRotationSpeed;
      spinner->SetEnabled(true);
      // Must come before the camera is attached below, because it replaces the pivot the camera is
      // hung on.
      if (spinner->transform().ChildCount() > 0) pivot = spinner->transform().GetChild(0);
    }
  } else if (restart && pivot && pivot->Parent()) {
    // Centres the pivot's parent but keeps its height: (4, 2, 7) becomes (0, 2, 0).
    engine::Transform* holder = pivot->Parent();
    holder->SetLocalPosition({0, holder->LocalPosition().y, 0});
  }
  engine::Transform& cam = camera->transform();
  if (pivot) {
    cam.SetParent(pivot.Get(), false);
    cam.SetLocalPosition({0, 0, 0});
    cam.SetLocalRotation(engine::Quat::Identity());
  }
  if (Looks())
    if (auto* look = camera->GetComponent<SmoothLookAt>()) {
      look->target = targetLookAt;
      look->SetEnabled(true);
    }
  if (Drifts())
    if (auto* drift = camera->GetComponent<LinearMove>()) {
      // Only linear_move_look_at drifts along the camera's own axes; linear_move and
      // linear_move_look_at_global use the world's.
      if (restart) drift->isLocal = animationType == Kind::linear_move_look_at;
      drift->linearSpeed = linearSpeed;
      drift->SetEnabled(true);
    }
  // Detaching comes after the camera was placed on the pivot, so the shot starts there, and before
  // the pivot is offset below, so that offset does not carry the camera along.
  if (animationType == Kind::look_at_no_parent) cam.SetParent(nullptr, true);
  if (pivot) {
    // On a fresh start the caller's offset scales the position: (2, 0, 4) with offset 0.5 gives
    // (1, 0, 2).
    if (!IsZero(pivotPosition)) pivot->SetLocalPosition(pivotPosition * (restart ? offset : 1.0f));
    if (!IsZero(pivotRotation)) pivot->SetLocalEulerAngles(pivotRotation);
  }
}

// Switches off what Apply switched on for this kind of shot. The camera's parent and field of view
// stay as the shot left them.
void CameraPivot::ResetCamera() {
  if (Spins())
    if (RotateNode* spinner = pivotSpinner.Get()) {
      spinner->SetEnabled(false);
      spinner->transform().SetLocalRotation(engine::Quat::Identity());
    }
  if (engine::Camera* camera = cameraToAnimate.Get()) {
    // These are exactly the kinds for which Looks() is false, so aiming is switched off just where
    // Apply switches it on.
    const bool still = animationType == Kind::linear_move || animationType == Kind::rotate ||
                       animationType == Kind::fix;
    if (!still)
      if (auto* look = camera->GetComponent<SmoothLookAt>()) look->SetEnabled(false);
    if (Drifts())
      if (auto* drift = camera->GetComponent<LinearMove>()) drift->SetEnabled(false);
  }
  if (pivot) {
    // The pivot goes back to its local origin, not to a remembered place, so a pivot with an
    // offset should rest at zero.
    if (!IsZero(pivotPosition)) pivot->SetLocalPosition({0, 0, 0});
    if (!IsZero(pivotRotation)) pivot->SetLocalRotation(engine::Quat::Identity());
  }
}

// Undoes the shot at once; the pastTime set here makes the next ClockStep send the end message as
// well.
void CameraPivot::ResetPivot() {
  ResetCamera();
  pastTime = kFinishNow;
}

bool CameraPivot::ClockStep() {
  pastTime += engine::Time::DeltaTime();
  if (pastTime < time) return false;
  // The reset comes before the message: a receiver that starts the next shot straight away would
  // otherwise have its new setup undone. Until a shot is activated, which zeroes pastTime, further
  // calls report the end again.
  if (!hiddingView) ResetCamera();
  if (engine::GameObject* target = eventTarget.Get())
    target->SendMessage(eventTargetFunction, parent);
  return true;
}

void Sequence::Describe(engine::Fields& f) {
  f.Field("sequenceName", sequenceName);
  f.Field("sequenceKey", sequenceKey);
  f.Field("sequenceStarted", sequenceStarted);
  f.Field("sequenceFinished", sequenceFinished);
  f.Field("running", running);
  f.Field("show", show);
  f.Field("animationIndex", animationIndex);
  f.Field("root", root);
  f.Field("eventChangeCameraTarget", eventChangeCameraTarget);
  f.Field("eventChangeCameraTargetFunction", eventChangeCameraTargetFunction);
  f.Field("hideFromView", hideFromView);
  f.Field("listOfCameraPivots", listOfCameraPivots);
  f.Field("cameraPivot", cameraPivot);
}

// Leaves animationIndex on the entry after the chosen one and cameraPivot on the chosen one. The
// pointer refers into the list, so it holds only until shots are added or removed.
CameraPivot* Sequence::GetCameraPoints() {
  const int count = static_cast<int>(listOfCameraPivots.size());
  if (count == 0) return nullptr;
  int wraps = 0;
  CameraPivot* shot = nullptr;
  do {
    // Also brings back an index left past the end after shots were deleted.
    if (animationIndex < 0 || animationIndex >= count) animationIndex = 0;
    cameraPivot = animationIndex;
    shot = &listOfCameraPivots[animationIndex];
    if (++animationIndex >= count) {
      animationIndex = 0;
      ++wraps;
    }
  } while (!shot->repeateThisPoint && shot->played && wraps <= 1);
  if (wraps >= 2) {
    // Makes Current() null, so ClockStep and ForceFinishAnimation do nothing once the list is
    // exhausted.
    cameraPivot = -1;
    return nullptr;
  }
  return shot;
}

CameraPivot* Sequence::Current() {
  if (cameraPivot < 0 || cameraPivot >= static_cast<int>(listOfCameraPivots.size())) return nullptr;
  return &listOfCameraPivots[cameraPivot];
}

// Starts the next playable shot, or marks the sequence finished when there is none. The
// camera-change target is told before the shot touches the camera, and is not told at the end.
void Sequence::RunNextAnimationWithCamera(engine::Camera* cameraToAnimate, float cameraOffset) {
  CameraPivot* shot = GetCameraPoints();
  if (!shot) {
    running = false;
    sequenceFinished = true;
    return;
  }
  running = true;
  // Set before activation because ClockStep passes it along with the end message.
  shot->parent = sequenceName;
  if (engine::GameObject* target = eventChangeCameraTarget.Get())
    target->SendMessage(eventChangeCameraTargetFunction, sequenceName);
  shot->Activate(cameraToAnimate, cameraOffset, hideFromView);
}

// Clearing hideFromView makes the following shots visible too; false means that there is no
// current shot to show.
bool Sequence::SwitchViewOn(engine::Camera* cameraToAnimate) {
  hideFromView = false;
  CameraPivot* shot = Current();
  if (!shot) return false;
  if (engine::GameObject* target = eventChangeCameraTarget.Get())
    target->SendMessage(eventChangeCameraTargetFunction, sequenceName);
  shot->cameraToAnimate = cameraToAnimate;
  return shot->SwitchViewOn();
}

// Only moves the clock on; the reset and the message happen in the next ClockStep.
void Sequence::ForceFinishAnimation() {
  if (CameraPivot* shot = Current()) shot->pastTime = CameraPivot::kFinishNow;
}

void Sequence::ClockStep() {
  if (CameraPivot* shot = Current()) shot->ClockStep();
}

void Sequence::DeleteCameraPivot(int index) {
  if (index >= 0 && index < static_cast<int>(listOfCameraPivots.size()))
    listOfCameraPivots.erase(listOfCameraPivots.begin() + index);
}

void Sequence::MoveUp(int index) {
  if (index > 0 && index < static_cast<int>(listOfCameraPivots.size()))
    std::swap(listOfCameraPivots[index], listOfCameraPivots[index - 1]);
}

// The last shot has nothing to swap with: of three shots, index 1 trades places with 2, while
// index 2 stays.
void Sequence::MoveDown(int index) {
  if (index >= 0 && index + 1 < static_cast<int>(listOfCameraPivots.size()))
    std::swap(listOfCameraPivots[index], listOfCameraPivots[index + 1]);
}

}  // namespace game
