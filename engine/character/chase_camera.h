#pragma once
// A follow camera, on the camera's own object. In Follow mode it sits `distance` metres behind
// the target's heading (its forward on the ground plane, so a banking or tumbling target does
// not roll the view) and `height` metres above it, swinging round behind the target as it turns
// and easing after it as it moves, and looks at the target (plus `lookAtOffset`). In
// FixedPosition mode it stands at `targetFixedPosition` (or, without one, where it was when the
// mode began) and only turns to look at the target.
//
// Smooth by construction: switching it on or changing the target never makes the view jump. The
// point it follows glides from the old target (or from where the camera stands and looks) to
// the new one over half a second to two and a half, depending on how far it has to go, and the
// camera eases after that point with continuous velocity. It moves in LateUpdate, after the targets
// have moved, in game time (a paused game holds it). Switched off (SetEnabled(false)) it leaves the
// camera alone; without a target, or once the target is destroyed, it stays where it is.
//
// In data files:
//   {"type": "ChaseCamera", "target": "Pilot", "distance": 6, "height": 2.5,
//    "positionDamping": 4, "rotationDamping": 3, "lookAtOffset": [0, 1.2, 0]}
#include "engine/core/component.h"
#include "engine/core/field_traits.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace engine {

enum class ChaseCameraMode {
  Follow,
  FixedPosition
};
RC_ENUM_NAMES(ChaseCameraMode, "Follow", "FixedPosition")

class ChaseCamera final : public Component {
  RC_COMPONENT(ChaseCamera)

 public:
  Ref<Transform> target;               // followed and looked at
  Ref<Transform> targetFixedPosition;  // where the camera stands in FixedPosition mode
  ChaseCameraMode mode = ChaseCameraMode::Follow;
  float distance = 6.0f;             // metres behind the target, along the ground
  float height = 2.5f;               // metres above the target
  float positionDamping = 4.0f;      // 1/s; the camera catches up in about 1/positionDamping s
  float rotationDamping = 3.0f;      // 1/s; how fast it swings behind the target and turns its look
  Vector3 lookAtOffset{0, 1.2f, 0};  // world metres added to the target's position
  bool followHeading = true;         // false: keep the bearing it has instead of swinging behind

  void Describe(Fields& f) override;

  // Follows `newTarget` (both targets) and switches the camera on.
  void Follow(Transform* newTarget);
  // Moves to where it is heading at once, without easing.
  void Snap();

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  // A glide from where the camera was aimed to the (new) target, with an S-shaped ease so that
  // speed and turn rate build up and die away. Both ends are followed live while it runs.
  struct Transition {
    bool active = false;
    Ref<Transform> from;          // the previous target, if there was one and it still exists
    Vector3 fromAnchor{0, 0, 0};  // used when there is no previous target
    Vector3 fromLook{0, 0, 0};
    float elapsed = 0;
    float duration = 0;
  };

  void Step(float dt);
  void BeginTransition(Transform* from, const Vector3& fromAnchor, const Vector3& fromLook,
                       const Transform& to);
  float TransitionShare() const;
  Vector3 FollowPosition(const Transform& t, const Vector3& anchor, float dt);

  Transition transition_;
  Vector3 velocity_{0, 0, 0};
  float heading_ = 0;
  bool fresh_ = true;  // the next step starts from the camera's current view
  Ref<Transform> lastTarget_;
  ChaseCameraMode lastMode_ = ChaseCameraMode::Follow;
  Vector3 fixedPoint_{0, 0, 0};
  bool hasFixedPoint_ = false;
  Vector3 lastAnchor_{0, 0, 0};
  Vector3 lastLook_{0, 0, 0};
};

}  // namespace engine
