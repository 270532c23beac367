#pragma once
// The in-flight camera rig's controller. For now it stands in for the rig's chase camera: it
// keeps the rig a few metres behind and above the object it is told to follow and looks at
// it. The camera set, its switching and the real chase camera come with the camera work.
#include "engine/core/core.h"

namespace game {

class CameraManager : public engine::Component {
  RC_COMPONENT(CameraManager)
 public:
  engine::Ref<engine::GameObject> followTarget;
  float followDistance = 7;   // m behind the target
  float followHeight = 2.5f;  // m above it

  void Describe(engine::Fields& f) override;
  // The rig follows this object from now on.
  void Follow(engine::GameObject* target) { followTarget = target; }

 protected:
  void LateUpdate() override;
};

}  // namespace game
