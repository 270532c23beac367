#pragma once
// The shot-list director: CameraAnimator holds the sequences and the camera they film with;
// CameraAnimationPlayer starts a sequence by name, runs the current shot's clock every frame
// and starts the next shot when a shot tells it (the "OnAnimationFinish" message, whose
// argument is the sequence's name).
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "game/cameras/camera_sequence.h"

namespace engine {
class Camera;
}

namespace game {

class CameraAnimator final : public engine::Component {
  RC_COMPONENT(CameraAnimator)
 public:
  static inline CameraAnimator* instance = nullptr;

  engine::Ref<engine::Camera> cameraToAnimate;
  engine::Ref<engine::GameObject> eventChangeCameraTarget;
  std::string eventChangeCameraTargetFunction;
  std::vector<Sequence> listOfCameraPivotsController;
  std::string currentSequence;

  // The first sequence whose trimmed name equals the trimmed `sequenceName`, or null (logged).
  Sequence* GetSequence(std::string_view sequenceName);
  void AddSequence() { listOfCameraPivotsController.emplace_back(); }
  void DeleteSequence(const std::string& sequenceName);
  static void HideAllCameraFromView();
  void SetRoot(engine::GameObject*, const std::string&) {}

  void Describe(engine::Fields& f) override;

 protected:
  void Awake() override { instance = this; }
  void Start() override;
  void OnDestroy() override;
};

class CameraAnimationPlayer final : public engine::Component {
  RC_COMPONENT(CameraAnimationPlayer)
 public:
  engine::Ref<engine::GameObject> spawnPoint01;
  std::string currentSequence;
  engine::Ref<CameraAnimator> animator;  // this object's, else the scene's

  static constexpr float kNearSpawn = 1000;  // m

  void StartCameraAnimation(const std::string& sequenceKey);
  void StopCameraAnimation(const std::string& sequenceName);
  bool ChangeTarget(const std::string& sequenceName);
  void ForceFinishAnimation(const std::string& sequenceName);
  void JumpLadingCamera(const std::string& sequenceName);
  void OnAnimationFinish(const std::string& sender);

  void Describe(engine::Fields& f) override;

 protected:
  void Update() override;

 private:
  CameraAnimator* Director();
  engine::Camera* Lens();
};

}  // namespace game
