/*
 * Flies a helicopter through a scripted landing or departure, one handler at a time.
 * SetupAnimation records the start and picks the first handler, Update calls it every frame, and a
 * handler that finishes its move installs the next. A landing runs Approach, then Landing, pauses,
 * and is set up again as a departure, which runs Depart, DepartRotate and DepartRoute. The moves
 * start from the shared _initialPosition and keep progress in member timers, so a handover has to
 * leave both right for the next handler.
 */
#include "game/cameras/landing_anim.h"

#include <algorithm>

namespace game {

RC_REGISTER_COMPONENT(LandingAnim);

void LandingAnim::Describe(engine::Fields& f) {
  f.Field("animationType", animationType);
  f.Field("helicopter", helicopter);
  f.Field("target", target);
  f.Field("_elapsedTime", _elapsedTime);
  f.Field("_elapsedTimeY", _elapsedTimeY);
  f.Field("_elapsedTimeZ", _elapsedTimeZ);
  f.Field("_elapsedRotationTime", _elapsedRotationTime);
  f.Field("_elapsedRotationTimeX", _elapsedRotationTimeX);
  f.Field("_elapsedRotationTimeY", _elapsedRotationTimeY);
  f.Field("_initialPosition", _initialPosition);
  f.Field("_targetPosition", _targetPosition);
  f.Field("runing", runing);
  f.Field("correction", correction);
  f.Field("flag", flag);
  f.Field("positionFlag", positionFlag);
  f.Field("positionFlagY", positionFlagY);
  f.Field("positionFlagZ", positionFlagZ);
  f.Field("rotationFlagX", rotationFlagX);
  f.Field("rotationFlagY", rotationFlagY);
  f.Method("SetupAnimation", &LandingAnim::SetupAnimation);
}

// The cap makes the timer land exactly on the duration, which the callers' end tests rely on. A
// zero duration counts as complete at once. The ease must not be empty, as calling an empty
// std::function throws.
float LandingAnim::Advance(float& timer, float duration, const InterpolationMethod& ease) {
  timer = std::min(timer + engine::Time::DeltaTime(), duration);
  return ease(duration > 0 ? timer / duration : 1.0f);
}

void LandingAnim::SetupAnimation() {
  if (!helicopter || !target) return;
  _elapsedRotationTime = 0;
  _elapsedTime = 0;
  runing = true;
  ended_ = false;
  _initialPosition = helicopter->Position();
  _targetPosition = target->Position();
  switch (animationType) {
    case AnimationType::Depart:
      _animation = [this] { Depart(); };
      _targetPosition = _initialPosition + engine::Vector3{0, kClimb, 0};
      correction = _initialPosition.y + kClimb;
      break;
    case AnimationType::Landing:
      _animation = [this] { Approach(); };
      // The approach aims at a point at the starting height, on the target's x and
      // kApproachDistance further along world z, so this leg flies level and the descent is left
      // to Landing.
      _targetPosition = {target->Position().x, _initialPosition.y,
                         target->Position().z + kApproachDistance};
      break;
    case AnimationType::None:
      _animation = nullptr;
      break;
  }
}

void LandingAnim::Update() {
  // A step may hand over to the next one; run a copy so the running handler stays alive.
  if (animationType != AnimationType::None && runing && _animation) {
    const std::function<void()> step = _animation;
    step();
  }
}

// --- Moves ---------------------------------------------------------------------------------

void LandingAnim::GoTo(float animationTime, const engine::Vector3& Target,
                       const InterpolationMethod& callback) {
  positionFlag = false;
  const float e = Advance(_elapsedTime, animationTime, callback);
  helicopter->SetPosition(engine::Vec::LerpUnclamped(_initialPosition, Target, e));
  // The timer is left at the duration, unlike in the axis moves, because Landing reads it after
  // this call; whoever chains another GoTo has to zero it. Taking the reached position as the new
  // start lets that next move go on from here.
  if (_elapsedTime >= animationTime) {
    positionFlag = true;
    _initialPosition = helicopter->Position();
  }
}

void LandingAnim::GotoX(float animationTime, float Target, const InterpolationMethod& callback) {
  const float e = Advance(_elapsedTimeX, animationTime, callback);
  engine::Vector3 p = helicopter->Position();
  p.x = _initialPosition.x + e * (Target - _initialPosition.x);
  helicopter->SetPosition(p);
  if (_elapsedTimeX >= animationTime) _elapsedTimeX = 0;
}

void LandingAnim::GotoY(float animationTime, float Target, const InterpolationMethod& callback) {
  positionFlagY = false;
  const float e = Advance(_elapsedTimeY, animationTime, callback);
  // The current position is read back and only its height replaced, so a move along z can share
  // the frame.
  engine::Vector3 p = helicopter->Position();
  p.y = _initialPosition.y + e * (Target - _initialPosition.y);
  helicopter->SetPosition(p);
  if (_elapsedTimeY >= animationTime) {
    positionFlagY = true;
    _elapsedTimeY = 0;
  }
}

void LandingAnim::GotoZ(float animationTime, float Target, const InterpolationMethod& callback) {
  positionFlagZ = false;
  const float e = Advance(_elapsedTimeZ, animationTime, callback);
  engine::Vector3 p = helicopter->Position();
  p.z = _initialPosition.z + e * (Target - _initialPosition.z);
  helicopter->SetPosition(p);
  if (_elapsedTimeZ >= animationTime) {
    positionFlagZ = true;
    _elapsedTimeZ = 0;
  }
}

void LandingAnim::RotateAxis(int axis, float& timer, float animationTime, float from, float to,
                             const InterpolationMethod& ease, bool* finished) {
  // The flag is optional: RotateZ passes null and so gives no sign of its end.
  if (finished) *finished = false;
  const float e = Advance(timer, animationTime, ease);
  engine::Vector3 angles = helicopter->EulerAngles();
  angles[axis] = from + e * (to - from);
  helicopter->SetEulerAngles(angles);
  if (timer >= animationTime) {
    if (finished) *finished = true;
    timer = 0;
  }
}

void LandingAnim::RotateX(float animationTime, float SourceAngle, float TargetAngle,
                          const InterpolationMethod& callback) {
  RotateAxis(0, _elapsedRotationTimeX, animationTime, SourceAngle, TargetAngle, callback,
             &rotationFlagX);
}

void LandingAnim::RotateY(float animationTime, float SourceAngle, float TargetAngle,
                          const InterpolationMethod& callback) {
  RotateAxis(1, _elapsedRotationTimeY, animationTime, SourceAngle, TargetAngle, callback,
             &rotationFlagY);
}

void LandingAnim::RotateZ(float animationTime, float SourceAngle, float TargetAngle,
                          const InterpolationMethod& callback) {
  RotateAxis(2, _elapsedRotationTimeZ, animationTime, SourceAngle, TargetAngle, callback, nullptr);
}

void LandingAnim::RotateTo(const InterpolationMethod& callback, float animationTime,
                           const engine::Quaternion& SourceAngle,
                           const engine::Quaternion& TargetAngle) {
  const float e = Advance(_elapsedRotationTime, animationTime, callback);
  helicopter->SetRotation(engine::Quat::Lerp(SourceAngle, TargetAngle, e));
  if (_elapsedRotationTime >= animationTime) _elapsedRotationTime = 0;
}

// --- Steps ---------------------------------------------------------------------------------

void LandingAnim::Approach() {
  GoTo(kApproachTime, _targetPosition, Easing::Linear);
  if (!positionFlag) return;
  // GoTo left the timer full; without this reset the landing would arrive in its first frame.
  _elapsedTime = 0;
  _animation = [this] { Landing(); };
  _targetPosition = target->Position();
}

void LandingAnim::Landing() {
  GoTo(kLandingTime, _targetPosition, Easing::Linear);
  const float t = _elapsedTime;
  if (t <= kFlareTime)
    helicopter->SetRotation(
        engine::Quat::Lerp(_stabilizedAngle, _landingAngle, Easing::Smoothstep(t / kFlareTime)));
  // This turn runs on its own timer, which goes back to zero after kLevelTime; were that to happen
  // inside the window, the levelling would start over.
  if (t > kLevelFrom && t < kLandingTime)
    RotateTo(Easing::Smoothstep, kLevelTime, _landingAngle, _stabilizedAngle);
  if (!positionFlag) return;
  // The type has to change before the delayed SetupAnimation reads it, and runing stays off so
  // that Update idles through the pause. The type remains Depart afterwards, so another landing
  // needs it set again.
  animationType = AnimationType::Depart;
  runing = false;
  Invoke("SetupAnimation", kPause);
}

void LandingAnim::Depart() {
  GotoY(kClimbTime, correction, Easing::Linear);
  // The turn can begin while the climb is still under way. It keeps its own timer, so when
  // DepartRotate takes over as the handler it carries on from the angle reached here.
  if (_elapsedTimeY >= kTurnAfter) DepartRotate();
  if (!positionFlagY) return;
  _elapsedRotationTime = 0;
  _elapsedTime = 0;
  _animation = [this] { DepartRotate(); };
  flag = false;
}

void LandingAnim::DepartRotate() {
  RotateY(kTurnTime, 0, 180, Easing::Smootherstep);
  if (_elapsedRotationTimeY > kRouteAfter) {
    // The end of the route is fixed once; taken anew each frame, it would keep moving ahead of the
    // helicopter.
    if (!flag) {
      _targetPosition = helicopter->Position() + engine::Vector3{0, kRouteRise, kRoute};
      flag = true;
    }
    DepartRoute();
  }
  // The route may be under way already; its z timer is kept, so DepartRoute carries on without a
  // jump.
  if (!rotationFlagY) return;
  _animation = [this] { DepartRoute(); };
  _elapsedRotationTime = 0;
}

void LandingAnim::DepartRoute() {
  GotoZ(kRouteTime, _targetPosition.z, Easing::Coserp);
  // rotationFlagX ends the bank after one pass; without it RotateX, its timer back at zero, would
  // tilt from level again.
  if (_elapsedTimeZ < kBankWhile && !rotationFlagX)
    RotateX(kBankTime, 0, kBank, Easing::Smoothstep);
  if (!positionFlagZ) return;
  runing = false;
  ended_ = true;
}

}  // namespace game
