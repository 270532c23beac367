#pragma once
// Shot lists: a Sequence is a named list of shots (CameraPivot) that one camera plays one after
// another. A shot attaches the camera to a pivot node, sets the field of view, and may spin the
// pivot, aim the camera at a target or drift it in a straight line, for `time` seconds; then it
// puts back what it changed and tells its event target (by message, with the sequence's name),
// which starts the next shot. Shots that may not repeat are played once.
#include <string>
#include <vector>

#include "engine/core/core.h"

namespace engine {
class Camera;
}

namespace game {

class RotateNode;

struct CameraPivot {
  enum class AnimationType : std::int32_t {
    rotate_look_at = 0,
    look_at = 1,
    look_at_no_parent = 2,
    linear_move = 3,
    linear_move_look_at = 4,
    linear_move_look_at_global = 5,
    rotate = 6,
    fix = 7
  };

  bool show = true;
  std::string parent;  // the owning sequence's name, set when the shot starts
  std::string pivotName;
  AnimationType animationType = AnimationType::fix;
  bool repeateThisPoint = true;
  bool played = false;
  engine::Ref<RotateNode> pivotSpinner;  // its node's first child is the pivot of spinning shots
  engine::Ref<engine::Transform> pivot;
  engine::Vector3 pivotPosition{0, 0, 0};  // zero: leave the pivot where it is
  engine::Vector3 pivotRotation{0, 0, 0};
  engine::Ref<engine::Transform> targetLookAt;
  engine::Ref<engine::GameObject> eventTarget;
  std::string eventTargetFunction = "OnAnimationFinish";
  engine::Vector3 linearSpeed{0, 0, 0};        // m per second
  engine::Vector3 axisRotationSpeed{0, 0, 0};  // degrees per second
  float time = 0;                              // s
  float fieldOfView = 60;
  float pastTime = 0;
  engine::Ref<engine::Camera> cameraToAnimate;
  bool hiddingView = false;

  static constexpr float kFinishNow = 2147483648.0f;

  bool Spins() const;
  bool Looks() const;
  bool Drifts() const;

  void Activate(engine::Camera* camera, float offset, bool hideThisView);
  bool SwitchViewOn();
  void ResetCamera();
  void ResetPivot();
  // One frame of the shot's clock; true when the shot's time is up (and its target was told).
  bool ClockStep();

  void Describe(engine::Fields& f);

 private:
  void Apply(bool restart, float offset);
};

struct Sequence {
  std::string sequenceName;
  std::string sequenceKey;
  bool sequenceStarted = false;
  bool sequenceFinished = false;
  bool running = false;
  bool show = true;
  int animationIndex = 0;
  engine::Ref<engine::GameObject> root;
  engine::Ref<engine::GameObject> eventChangeCameraTarget;
  std::string eventChangeCameraTargetFunction;
  bool hideFromView = false;
  std::vector<CameraPivot> listOfCameraPivots;
  int cameraPivot = -1;  // the current shot's place in the list; -1 before the first

  // The next shot to play, wrapping over the list; null when none may play.
  CameraPivot* GetCameraPoints();
  CameraPivot* Current();
  void RunNextAnimationWithCamera(engine::Camera* cameraToAnimate, float cameraOffset);
  bool SwitchViewOn(engine::Camera* cameraToAnimate);
  void ForceFinishAnimation();
  void ClockStep();
  // Editing.
  void AddCameraPivot() { listOfCameraPivots.emplace_back(); }
  void DeleteCameraPivot(int index);
  void MoveUp(int index);
  void MoveDown(int index);

  void Describe(engine::Fields& f);
};

RC_ENUM_NAMES(CameraPivot::AnimationType, "rotate_look_at", "look_at", "look_at_no_parent",
              "linear_move", "linear_move_look_at", "linear_move_look_at_global", "rotate", "fix")

}  // namespace game
