#include "engine/character/chase_camera.h"

#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

RC_REGISTER_COMPONENT(ChaseCamera);

namespace {
// The share of the way to close over dt seconds at a damping rate (1/s), the same at any frame
// rate.
float Approach(float damping, float dt) {
  return damping > 0 ? 1.0f - std::exp(-damping * dt) : 1.0f;
}
float SmoothTime(float damping) {
  return damping > 0 ? 1.0f / damping : 0.0001f;
}

// Heading in degrees (0 = +z, 90 = +x) of a direction's ground projection; false when it has
// none (a direction straight up or down).
bool HeadingOf(const Vector3& direction, float& heading) {
  if (direction.x * direction.x + direction.z * direction.z < 1e-8f) return false;
  heading = std::atan2(direction.x, direction.z) * Math::kRad2Deg;
  return true;
}
}  // namespace

void ChaseCamera::Describe(Fields& f) {
  f.Field("target", target);
  f.Field("targetFixedPosition", targetFixedPosition);
  f.Field("mode", mode);
  f.Field("distance", distance);
  f.Field("height", height);
  f.Field("positionDamping", positionDamping);
  f.Field("rotationDamping", rotationDamping);
  f.Field("lookAtOffset", lookAtOffset);
  f.Field("followHeading", followHeading);
  f.Method("Snap", &ChaseCamera::Snap);
}

void ChaseCamera::Follow(Transform* newTarget) {
  target.Reset(newTarget);
  targetFixedPosition.Reset(newTarget);
  SetEnabled(true);
}

void ChaseCamera::OnEnable() {
  fresh_ = true;
}

void ChaseCamera::LateUpdate() {
  Step(Time::DeltaTime());
}

Vector3 ChaseCamera::FollowPosition(const Transform& t, const Vector3& anchor, float dt) {
  float targetHeading = heading_;
  HeadingOf(t.Forward(), targetHeading);
  if (followHeading) {
    float k = Approach(rotationDamping, dt);
    heading_ = Math::Repeat360(heading_ + Math::DeltaAngle(heading_, targetHeading) * k);
  }
  Vector3 back = Quat::Euler(0, heading_, 0) * Vec::kBack;
  return anchor + back * distance + Vec::kUp * height;
}

void ChaseCamera::BeginTransition(Transform* from, const Vector3& fromAnchor,
                                  const Vector3& fromLook, const Transform& to) {
  transition_.active = true;
  transition_.from.Reset(from);
  transition_.fromAnchor = fromAnchor;
  transition_.fromLook = fromLook;
  transition_.elapsed = 0;
  // Long enough that neither the glide (8 m/s on average) nor the turn of the look (90 degrees a
  // second on average) is hurried.
  Transform& self = transform();
  Vector3 toLook = to.Position() + lookAtOffset;
  float metres = Vec::Distance(fromAnchor, to.Position());
  float degrees = Vec::Angle(fromLook - self.Position(), toLook - self.Position());
  transition_.duration = Math::Clamp(std::fmax(metres / 8.0f, degrees / 90.0f), 0.5f, 2.5f);
}

float ChaseCamera::TransitionShare() const {
  if (!transition_.active || transition_.duration <= 0) return 1;
  float t = Math::Clamp01(transition_.elapsed / transition_.duration);
  return t * t * t * (t * (t * 6 - 15) + 10);
}

void ChaseCamera::Step(float dt) {
  Transform* t = target.Get();
  if (!t) return;
  Transform& self = transform();
  const Vector3 position = self.Position();
  const Vector3 targetLook = t->Position() + lookAtOffset;

  if (fresh_) {
    // Start from the view the camera has: its bearing to the target, the point it would be
    // following to stand where it stands, and the point straight ahead of it.
    fresh_ = false;
    velocity_ = {0, 0, 0};
    if (!HeadingOf(targetLook - position, heading_)) HeadingOf(t->Forward(), heading_);
    Vector3 back = Quat::Euler(0, heading_, 0) * Vec::kBack;
    Vector3 anchor = position - back * distance - Vec::kUp * height;
    if (mode == ChaseCameraMode::FixedPosition) anchor = t->Position();
    float reach = Vec::Magnitude(targetLook - position);
    BeginTransition(nullptr, anchor, position + self.Forward() * reach, *t);
    lastTarget_ = target;
    lastMode_ = mode;
  } else if (lastTarget_.Get() != t) {
    BeginTransition(lastTarget_.Get(), lastAnchor_, lastLook_, *t);
    lastTarget_ = target;
  }
  if (mode != lastMode_) {
    hasFixedPoint_ = false;
    lastMode_ = mode;
  }

  // The followed point and the look point, gliding from the old ends to the new while a
  // transition runs.
  Vector3 anchor = t->Position();
  Vector3 look = targetLook;
  if (transition_.active) {
    transition_.elapsed += dt;
    float share = TransitionShare();
    Transform* from = transition_.from.Get();
    Vector3 fromAnchor = from ? from->Position() : transition_.fromAnchor;
    Vector3 fromLook = from ? from->Position() + lookAtOffset : transition_.fromLook;
    anchor = fromAnchor + (anchor - fromAnchor) * share;
    look = fromLook + (look - fromLook) * share;
    if (share >= 1) transition_.active = false;
  }
  lastAnchor_ = anchor;
  lastLook_ = look;

  Vector3 next;
  if (mode == ChaseCameraMode::FixedPosition) {
    if (Transform* fixed = targetFixedPosition.Get(); fixed && fixed != t) {
      next = fixed->Position();
    } else {
      if (!hasFixedPoint_) {
        fixedPoint_ = position;
        hasFixedPoint_ = true;
      }
      next = fixedPoint_;
    }
    velocity_ = {0, 0, 0};
  } else {
    next = Vec::SmoothDamp(position, FollowPosition(*t, anchor, dt), velocity_,
                           SmoothTime(positionDamping), dt);
  }
  self.SetPosition(next);
  Vector3 view = look - next;
  if (Vec::SqrMagnitude(view) > 1e-8f) self.SetRotation(Quat::LookRotation(view));
}

void ChaseCamera::Snap() {
  Transform* t = target.Get();
  if (!t) return;
  fresh_ = false;
  transition_.active = false;
  lastTarget_ = target;
  lastMode_ = mode;
  velocity_ = {0, 0, 0};
  HeadingOf(t->Forward(), heading_);
  Vector3 at = mode == ChaseCameraMode::FixedPosition ? transform().Position()
                                                      : FollowPosition(*t, t->Position(), 0);
  if (Transform* fixed = targetFixedPosition.Get();
      mode == ChaseCameraMode::FixedPosition && fixed && fixed != t)
    at = fixed->Position();
  transform().SetPosition(at);
  lastAnchor_ = t->Position();
  lastLook_ = t->Position() + lookAtOffset;
  Vector3 view = lastLook_ - at;
  if (Vec::SqrMagnitude(view) > 1e-8f) transform().SetRotation(Quat::LookRotation(view));
}

}  // namespace engine
