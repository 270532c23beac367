#pragma once
// The axis movers of the cinematic players. Each axis operation advances that axis's own timer
// by the frame time (capped at the duration), eases timer / duration, writes one coordinate or
// one rotation angle of the object (keeping the other two as they are now), and raises the
// axis's finished flag when the timer reaches the duration, resetting the timer.
#include <array>

#include "engine/core/core.h"
#include "game/cameras/cinematic_easing.h"

namespace game {

enum class MovType : std::int32_t {
  Position = 0,
  Rotation = 1
};
RC_ENUM_NAMES(MovType, "Position", "Rotation")
enum class Axi : std::int32_t {
  X = 0,
  Y = 1,
  Z = 2
};
RC_ENUM_NAMES(Axi, "X", "Y", "Z")
enum class PositionG : std::int32_t {
  Local = 0,
  World = 1
};
RC_ENUM_NAMES(PositionG, "Local", "World")
enum class CimPosition : std::int32_t {
  Local = 0,
  World = 1
};
RC_ENUM_NAMES(CimPosition, "Local", "World")

namespace cinematic_detail {
// One axis step; returns the timer after the step. `finished` is cleared first and raised
// when the move reaches its end.
void StepAxis(engine::Transform& target, MovType type, int axis, bool world, float& timer,
              bool& finished, float duration, float from, float to, const InterpolationMethod& ease,
              float dt);
}  // namespace cinematic_detail

// The mover of the data-driven player.
class CinematicMethods {
 public:
  using Move = void (CinematicMethods::*)(float, float, float, const InterpolationMethod&,
                                          PositionG);

  explicit CinematicMethods(engine::Transform* target) : _target(target) {}
  void SetHelicopter(engine::Transform* target) { _target = target; }
  void Clear();

  void GotoX(float animationTime, float initialPosition, float Target,
             const InterpolationMethod& callback, PositionG relPos);
  void GotoY(float animationTime, float initialPosition, float Target,
             const InterpolationMethod& callback, PositionG relPos);
  void GotoZ(float animationTime, float initialPosition, float Target,
             const InterpolationMethod& callback, PositionG relPos);
  void RotateX(float animationTime, float SourceAngle, float TargetAngle,
               const InterpolationMethod& callback, PositionG relPos);
  void RotateY(float animationTime, float SourceAngle, float TargetAngle,
               const InterpolationMethod& callback, PositionG relPos);
  void RotateZ(float animationTime, float SourceAngle, float TargetAngle,
               const InterpolationMethod& callback, PositionG relPos);

  engine::Ref<engine::Transform> _target;
  float _elapsedTime = 0, _elapsedTimeX = 0, _elapsedTimeY = 0, _elapsedTimeZ = 0;
  float _elapsedRotationTime = 0, _elapsedRotationTimeX = 0, _elapsedRotationTimeY = 0,
        _elapsedRotationTimeZ = 0;
  // [Position][X, Y, Z] and [Rotation][X, Y, Z].
  std::array<std::array<bool, 3>, 2> flags{};

 private:
  void Step(MovType type, int axis, float duration, float from, float to,
            const InterpolationMethod& ease, PositionG space);
};

// The mover of the showcase shot.
class CinematicMethods1 {
 public:
  explicit CinematicMethods1(engine::Transform* heli) : _helicopter(heli) {}
  void SetHelicopter(engine::Transform* heli) { _helicopter = heli; }
  void Clear();

  // Each uses only its own axis of the start vector.
  void GotoX(float animationTime, const engine::Vector3& initialPosition, float Target,
             const InterpolationMethod& callback, CimPosition relPos);
  void GotoY(float animationTime, const engine::Vector3& initialPosition, float Target,
             const InterpolationMethod& callback, CimPosition relPos);
  void GotoZ(float animationTime, const engine::Vector3& initialPosition, float Target,
             const InterpolationMethod& callback, CimPosition relPos);
  void RotateX(float animationTime, float SourceAngle, float TargetAngle,
               const InterpolationMethod& callback, CimPosition relPos);
  void RotateY(float animationTime, float SourceAngle, float TargetAngle,
               const InterpolationMethod& callback, CimPosition relPos);
  void RotateZ(float animationTime, float SourceAngle, float TargetAngle,
               const InterpolationMethod& callback, CimPosition relPos);
  // All three coordinates at once, by straight-line interpolation.
  void GoTo(float animationTime, const engine::Vector3& initialPosition,
            const engine::Vector3& Target, const InterpolationMethod& callback, CimPosition relPos);
  // The whole rotation at once, by spherical interpolation, in world space.
  void RotateTo(float animationTime, const engine::Quaternion& SourceAngle,
                const engine::Quaternion& TargetAngle, const InterpolationMethod& callback);

  engine::Ref<engine::Transform> _helicopter;
  float _elapsedTime = 0, _elapsedTimeX = 0, _elapsedTimeY = 0, _elapsedTimeZ = 0;
  float _elapsedRotationTime = 0, _elapsedRotationTimeX = 0, _elapsedRotationTimeY = 0,
        _elapsedRotationTimeZ = 0;
  bool positionFlag = false, positionFlagX = false, positionFlagY = false, positionFlagZ = false;
  bool rotationFlag = false, rotationFlagX = false, rotationFlagY = false, rotationFlagZ = false;
};

}  // namespace game
