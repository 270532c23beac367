#pragma once
// Turns its object at a constant rate about its own axes, every frame (game time).
#include "engine/core/core.h"

namespace game {

class RotateNode : public engine::Component {
  RC_COMPONENT(RotateNode)
 public:
  engine::Vector3 axisSpeed{0, 0, 0};  // degrees per second about local x, y, z
  engine::Ref<engine::Transform> ThisTransform;

  void Describe(engine::Fields& f) override;

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace game
