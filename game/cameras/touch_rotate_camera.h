#pragma once
// Desktop drag rotation (not on phones): a mouse press whose ray from the camera toward
// `activeArea` reaches that area's collider starts a drag; each frame of the drag the pointer's
// movement turns `cameraPivot` about its up axis and, in cockpit mode, also pitches it (the roll
// kept at 0); otherwise the camera climbs or sinks within [minY, maxY] of local height and keeps
// facing the pivot. Releasing ends the drag.
#include <climits>

#include "engine/core/core.h"

namespace engine {
class Camera;
}

namespace game {

class TouchRotateCamera final : public engine::Component {
  RC_COMPONENT(TouchRotateCamera)
 public:
  static inline TouchRotateCamera* instance = nullptr;
  static inline bool rotatingCamera = false;

  int layerActiveArea = -1;  // layers the press's ray may hit
  engine::Ref<engine::Transform> cameraPivot;
  engine::Ref<engine::GameObject> activeArea;
  engine::Ref<engine::Camera> currentCamera;
  float rotationSpeed = 1;
  float verticalSpeed = 1;
  bool coockpitCamera = false;
  float maxX = 0, maxY = 10, minX = 0, minY = 0;
  engine::Vector3 startPosition{0, 0, 0};
  engine::Vector3 positionVariation{0, 0, 0};
  int fingerId = INT_MIN;

  static constexpr int kMouseFinger = -100;
  static constexpr float kReach = 100;  // m of the press's ray

  static void SetCamera(engine::Camera* camera);
  void Describe(engine::Fields& f) override;

 protected:
  void Awake() override { instance = this; }
  void OnDestroy() override;
  void Update() override;

 private:
  bool PressReachesArea() const;
};

}  // namespace game
