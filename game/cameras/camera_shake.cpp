/*
 * Jitters a transform around a rest position taken on the first Update. Each position is set from
 * that rest point, so the jumps do not add up.
 */
#include "game/cameras/camera_shake.h"

#include "engine/core/random.h"

namespace game {

RC_REGISTER_COMPONENT(CameraShake);

void CameraShake::Describe(engine::Fields& f) {
  f.Field("camTransform", camTransform);
  f.Field("shake", shake);
  f.Field("shakeAmount", shakeAmount);
  f.Field("decreaseFactor", decreaseFactor);
  f.Field("originalPos", originalPos);
  f.Field("getstate", getstate);
}

void CameraShake::Awake() {
  camTransform = &transform();
}

void CameraShake::Update() {
  engine::Transform* t = camTransform.Get();
  if (!t) return;
  if (!getstate) {
    originalPos = t->LocalPosition();
    getstate = true;
  }
  if (shake > 0) {
    t->SetLocalPosition(originalPos + engine::Random::InsideUnitSphere() * shakeAmount);
    // With decreaseFactor 2, a shake of 0.5 lasts 0.25 s.
    shake -= engine::Time::DeltaTime() * decreaseFactor;
  } else {
    shake = 0;
    // Written on every resting frame, so other local moves of this transform are overridden.
    t->SetLocalPosition(originalPos);
  }
}

}  // namespace game
