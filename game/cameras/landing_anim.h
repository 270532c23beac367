#pragma once
// A scripted helicopter (a model, not the player's) that lands on a spot and departs again: it
// flies to 35 m short of the spot along world z at its height, descends onto it over 5 s with a
// nose-up flare, waits 1.5 s, climbs 10 m, turns to world heading 180 and flies 80 m along +z.
// The model's nose points along its own -z, so heading 180 faces +z.
//
// Each move advances its own timer by the frame time and eases timer / duration; "finished"
// flags say which moves are done. Driven once per frame by the current step handler.
#include <functional>

#include "engine/core/core.h"
#include "game/cameras/cinematic_easing.h"

namespace game {

class LandingAnim final : public engine::Component {
  RC_COMPONENT(LandingAnim)
 public:
  enum class AnimationType : std::int32_t {
    None = 0,
    Landing = 1,
    Depart = 2
  };

  AnimationType animationType = AnimationType::Landing;
  engine::Ref<engine::Transform> helicopter;
  engine::Ref<engine::Transform> target;
  float _elapsedTime = 0, _elapsedTimeX = 0, _elapsedTimeY = 0, _elapsedTimeZ = 0;
  float _elapsedRotationTime = 0, _elapsedRotationTimeX = 0, _elapsedRotationTimeY = 0,
        _elapsedRotationTimeZ = 0;
  engine::Quaternion _landingAngle = engine::Quat::Euler(16, 0, 0);
  engine::Quaternion _stabilizedAngle = engine::Quat::Identity();
  engine::Vector3 _initialPosition{0, 0, 0};
  engine::Vector3 _targetPosition{0, 0, 0};
  bool runing = false;
  float correction = 0;
  bool flag = false;
  bool positionFlag = false, positionFlagY = false, positionFlagZ = false;
  bool rotationFlagX = false, rotationFlagY = false;

  // The current step; subscribers may swap it.
  std::function<void()> _animation;

  static constexpr float kApproachDistance = 35;  // m beyond the spot along world z
  static constexpr float kApproachTime = 2, kLandingTime = 5;
  static constexpr float kFlareTime = 3;  // s of the descent spent pitching up
  static constexpr float kLevelFrom = 3.8f, kLevelTime = 1.6f;  // s
  static constexpr float kPause = 1.5f;                         // s on the spot
  static constexpr float kClimb = 10, kClimbTime = 2, kTurnAfter = 0.3f;
  static constexpr float kTurnTime = 2.4f, kRouteAfter = 0.4f;
  static constexpr float kRoute = 80, kRouteRise = 5, kRouteTime = 6;
  static constexpr float kBankTime = 1.5f, kBankWhile = 1.1f, kBank = -23;

  void SetupAnimation();
  void Approach();
  void Landing();
  void Depart();
  void DepartRotate();
  void DepartRoute();

  void GoTo(float animationTime, const engine::Vector3& Target,
            const InterpolationMethod& callback);
  void GotoX(float animationTime, float Target, const InterpolationMethod& callback);
  void GotoY(float animationTime, float Target, const InterpolationMethod& callback);
  void GotoZ(float animationTime, float Target, const InterpolationMethod& callback);
  void RotateX(float animationTime, float SourceAngle, float TargetAngle,
               const InterpolationMethod& callback);
  void RotateY(float animationTime, float SourceAngle, float TargetAngle,
               const InterpolationMethod& callback);
  void RotateZ(float animationTime, float SourceAngle, float TargetAngle,
               const InterpolationMethod& callback);
  void RotateTo(const InterpolationMethod& callback, float animationTime,
                const engine::Quaternion& SourceAngle, const engine::Quaternion& TargetAngle);

  // Whether the sequence has run to its end.
  bool Ended() const { return !runing && animationType == AnimationType::Depart && ended_; }

  void Describe(engine::Fields& f) override;

 protected:
  void Start() override { SetupAnimation(); }
  void Update() override;

 private:
  bool ended_ = false;
  // One timed step: the timer advanced by the frame time up to the duration; the eased share.
  static float Advance(float& timer, float duration, const InterpolationMethod& ease);
  void RotateAxis(int axis, float& timer, float animationTime, float from, float to,
                  const InterpolationMethod& ease, bool* finished);
};

RC_ENUM_NAMES(LandingAnim::AnimationType, "None", "Landing", "Depart")

}  // namespace game
