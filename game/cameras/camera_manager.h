#pragma once
// The in-flight camera rig's controller. For now it only remembers what the rig's chase camera
// is told to follow; the camera set, its switching and the chase camera itself come with the
// camera work.
#include "engine/core/core.h"

namespace game {

class CameraManager : public engine::Component {
  RC_COMPONENT(CameraManager)
 public:
  engine::Ref<engine::GameObject> followTarget;

  void Describe(engine::Fields& f) override { f.Field("followTarget", followTarget); }
  // The rig's vehicle camera follows this object from now on.
  void Follow(engine::GameObject* target) { followTarget = target; }
};

}  // namespace game
