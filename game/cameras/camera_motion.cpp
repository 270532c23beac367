/*
 * Moves one object at a steady velocity on physics steps and points another at its target late in
 * the frame. Both components look up their own transform on first use and keep it.
 */
#include "game/cameras/camera_motion.h"

namespace game {

RC_REGISTER_COMPONENT(LinearMove);
RC_REGISTER_COMPONENT(SmoothLookAt);

void LinearMove::Describe(engine::Fields& f) {
  f.Field("linearSpeed", linearSpeed);
  f.Field("isLocal", isLocal);
}

void LinearMove::FixedUpdate() {
  if (!ThisTransform) ThisTransform = &transform();
  engine::Transform& t = *ThisTransform;
  const float step = engine::Time::DeltaTime();
  const engine::Vector3 axes[3] = {engine::Vec::kRight, engine::Vec::kUp, engine::Vec::kForward};
  for (int i = 2; i >= 0; --i) {
    // The moves only change position, so the rotation read for a later axis is the same as for the
    // first.
    if (linearSpeed[i] == 0) continue;
    if (!isLocal) {
      t.SetPosition(t.Position() + axes[i] * linearSpeed[i] * step);
      continue;
    }
    // The object's own direction, taken into its parent's space.
    const engine::Vector3 own = t.Rotation() * axes[i];
    // The step is added to the local position, so the parent's rotation has to be taken out of the
    // direction first.
    const engine::Vector3 inParent = t.Parent() ? t.Parent()->InverseTransformDirection(own) : own;
    t.SetLocalPosition(t.LocalPosition() + inParent * linearSpeed[i] * step);
  }
}

void SmoothLookAt::Describe(engine::Fields& f) {
  f.Field("target", target);
  f.Field("damping", damping);
  f.Field("smooth", smooth);
  f.Field("minDistance", minDistance);
}

void SmoothLookAt::LateUpdate() {
  if (!ThisTransform) ThisTransform = &transform();
  if (engine::Transform* t = target.Get()) ThisTransform->LookAt(t->Position());
}

}  // namespace game
