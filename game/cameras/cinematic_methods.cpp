/*
 * Moves an object a small step per call, on one axis or on all at once. Callers repeat the same
 * call each frame while the mover keeps the progress in timers; position and rotation have one for
 * each axis, so different axes can overlap, but two moves that share a timer must follow one
 * another. The axis moves of both classes end in StepAxis, while GoTo and RotateTo do their own
 * arithmetic. A finished timer goes back to zero, so the caller has to read the flag and stop, or
 * the move plays again.
 */
#include "game/cameras/cinematic_methods.h"

#include <algorithm>

namespace game {

namespace cinematic_detail {

// The value is the start plus the eased share of the distance. With an ease that returns its
// input, a move from 10 to 30 over 4 s whose timer reaches 1 s has a share of 0.25 and writes 15.
// The share isn't clamped, so a curve that leaves 0 to 1 carries the object past an end.
void StepAxis(engine::Transform& target, MovType type, int axis, bool world, float& timer,
              bool& finished, float duration, float from, float to, const InterpolationMethod& ease,
              float dt) {
  finished = false;
  timer = std::min(timer + dt, duration);
  // A zero duration counts as complete, which avoids a division by zero and finishes the move in
  // this call. An empty ease jumps to the end value, though the timer still has to run out before
  // the flag rises.
  const float e = ease ? ease(duration > 0 ? timer / duration : 1.0f) : 1.0f;
  const float value = (to - from) * e + from;
  if (type == MovType::Position) {
    engine::Vector3 p = world ? target.Position() : target.LocalPosition();
    p[axis] = value;
    world ? target.SetPosition(p) : target.SetLocalPosition(p);
  } else {
    engine::Vector3 angles = world ? target.EulerAngles() : target.LocalEulerAngles();
    angles[axis] = value;
    world ? target.SetEulerAngles(angles) : target.SetLocalEulerAngles(angles);
  }
  if (timer >= duration) {
    finished = true;
    timer = 0;
  }
}

}  // namespace cinematic_detail

void CinematicMethods::Clear() {
  _elapsedTime = _elapsedTimeX = _elapsedTimeY = _elapsedTimeZ = 0;
  _elapsedRotationTime = _elapsedRotationTimeX = _elapsedRotationTimeY = _elapsedRotationTimeZ = 0;
  flags = {};
}

// Losing the target wipes all progress, so once a new one is set each move begins again from its
// start value. Neither type nor axis is range-checked; the six moves below pass constants that
// fit.
void CinematicMethods::Step(MovType type, int axis, float duration, float from, float to,
                            const InterpolationMethod& ease, PositionG space) {
  if (!_target) {
    Clear();
    return;
  }
  // Rows follow the numeric values of MovType and columns run X, Y, Z, the same layout as flags;
  // reordering the enum would pair moves with the wrong timers.
  float* timers[2][3] = {{&_elapsedTimeX, &_elapsedTimeY, &_elapsedTimeZ},
                         {&_elapsedRotationTimeX, &_elapsedRotationTimeY, &_elapsedRotationTimeZ}};
  const int t = static_cast<int>(type);
  bool finished = flags[t][axis];
  cinematic_detail::StepAxis(*_target, type, axis, space == PositionG::World, *timers[t][axis],
                             finished, duration, from, to, ease, engine::Time::DeltaTime());
  flags[t][axis] = finished;
}

void CinematicMethods::GotoX(float d, float a, float b, const InterpolationMethod& e, PositionG s) {
  Step(MovType::Position, 0, d, a, b, e, s);
}
void CinematicMethods::GotoY(float d, float a, float b, const InterpolationMethod& e, PositionG s) {
  Step(MovType::Position, 1, d, a, b, e, s);
}
void CinematicMethods::GotoZ(float d, float a, float b, const InterpolationMethod& e, PositionG s) {
  Step(MovType::Position, 2, d, a, b, e, s);
}
void CinematicMethods::RotateX(float d, float a, float b, const InterpolationMethod& e,
                               PositionG s) {
  Step(MovType::Rotation, 0, d, a, b, e, s);
}
void CinematicMethods::RotateY(float d, float a, float b, const InterpolationMethod& e,
                               PositionG s) {
  Step(MovType::Rotation, 1, d, a, b, e, s);
}
void CinematicMethods::RotateZ(float d, float a, float b, const InterpolationMethod& e,
                               PositionG s) {
  Step(MovType::Rotation, 2, d, a, b, e, s);
}

void CinematicMethods1::Clear() {
  _elapsedTime = _elapsedTimeX = _elapsedTimeY = _elapsedTimeZ = 0;
  _elapsedRotationTime = _elapsedRotationTimeX = _elapsedRotationTimeY = _elapsedRotationTimeZ = 0;
  positionFlag = positionFlagX = positionFlagY = positionFlagZ = false;
  rotationFlag = rotationFlagX = rotationFlagY = rotationFlagZ = false;
}

namespace {
// Unlike Step above, a missing target leaves timer and flag as they were, so the move goes on from
// the same point once a target is back.
void StepShowcase(engine::Transform* target, MovType type, int axis, CimPosition space,
                  float& timer, bool& flag, float d, float a, float b,
                  const InterpolationMethod& e) {
  if (!target) return;
  cinematic_detail::StepAxis(*target, type, axis, space == CimPosition::World, timer, flag, d, a, b,
                             e, engine::Time::DeltaTime());
}
}  // namespace

void CinematicMethods1::GotoX(float d, const engine::Vector3& a, float b,
                              const InterpolationMethod& e, CimPosition s) {
  StepShowcase(_helicopter.Get(), MovType::Position, 0, s, _elapsedTimeX, positionFlagX, d, a.x, b,
               e);
}
void CinematicMethods1::GotoY(float d, const engine::Vector3& a, float b,
                              const InterpolationMethod& e, CimPosition s) {
  StepShowcase(_helicopter.Get(), MovType::Position, 1, s, _elapsedTimeY, positionFlagY, d, a.y, b,
               e);
}
void CinematicMethods1::GotoZ(float d, const engine::Vector3& a, float b,
                              const InterpolationMethod& e, CimPosition s) {
  StepShowcase(_helicopter.Get(), MovType::Position, 2, s, _elapsedTimeZ, positionFlagZ, d, a.z, b,
               e);
}
void CinematicMethods1::RotateX(float d, float a, float b, const InterpolationMethod& e,
                                CimPosition s) {
  StepShowcase(_helicopter.Get(), MovType::Rotation, 0, s, _elapsedRotationTimeX, rotationFlagX, d,
               a, b, e);
}
void CinematicMethods1::RotateY(float d, float a, float b, const InterpolationMethod& e,
                                CimPosition s) {
  StepShowcase(_helicopter.Get(), MovType::Rotation, 1, s, _elapsedRotationTimeY, rotationFlagY, d,
               a, b, e);
}
void CinematicMethods1::RotateZ(float d, float a, float b, const InterpolationMethod& e,
                                CimPosition s) {
  StepShowcase(_helicopter.Get(), MovType::Rotation, 2, s, _elapsedRotationTimeZ, rotationFlagZ, d,
               a, b, e);
}

// All coordinates get the same eased share: at 0.5, going from (0, 2, 0) to (10, 4, 0) gives (5,
// 3, 0). It overwrites what an axis move wrote earlier in the frame.
void CinematicMethods1::GoTo(float d, const engine::Vector3& a, const engine::Vector3& b,
                             const InterpolationMethod& e, CimPosition s) {
  if (!_helicopter) return;
  positionFlag = false;
  _elapsedTime = std::min(_elapsedTime + engine::Time::DeltaTime(), d);
  const float k = e ? e(d > 0 ? _elapsedTime / d : 1.0f) : 1.0f;
  const engine::Vector3 p = a + (b - a) * k;
  s == CimPosition::World ? _helicopter->SetPosition(p) : _helicopter->SetLocalPosition(p);
  if (_elapsedTime >= d) {
    positionFlag = true;
    _elapsedTime = 0;
  }
}

void CinematicMethods1::RotateTo(float d, const engine::Quaternion& a, const engine::Quaternion& b,
                                 const InterpolationMethod& e) {
  if (!_helicopter) return;
  rotationFlag = false;
  _elapsedRotationTime = std::min(_elapsedRotationTime + engine::Time::DeltaTime(), d);
  const float k = e ? e(d > 0 ? _elapsedRotationTime / d : 1.0f) : 1.0f;
  _helicopter->SetRotation(engine::Quat::Slerp(a, b, k));
  // The flag stays up only until the next call, which lowers it and starts the turn over.
  if (_elapsedRotationTime >= d) {
    rotationFlag = true;
    _elapsedRotationTime = 0;
  }
}

}  // namespace game
