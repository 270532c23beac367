#pragma once
// A gentle head sway: every frame the node turns by the current entry of a 30-step sway list
// (15 random steps and the same negated), the entry walking up and back down every 3 to 5 s.
// `MainMovement` runs first each frame for kinds that also move the node; RotateCamAround
// circles its node about another object.
#include <vector>

#include "engine/core/core.h"

namespace game {

class HeadMovement : public engine::Component {
  RC_COMPONENT(HeadMovement)
 public:
  float sp = 0.01f;
  std::vector<engine::Vector3> lstMovimentos;
  int indice = 0;
  engine::Ref<engine::Transform> ThisTransform;
  bool subindoIndice = true;

  virtual void MainMovement() {}
  virtual void InitMovement() {}
  void reRandom();

  void Describe(engine::Fields& f) override;

 protected:
  void Start() override;
  void Update() override;
};

class RotateCamAround final : public HeadMovement {
  RC_COMPONENT(RotateCamAround)
 public:
  engine::Ref<engine::Transform> lookObject;
  float speed = 1;  // degrees per second, clockwise seen from above for a negative value

  void MainMovement() override;
  void Describe(engine::Fields& f) override;
};

}  // namespace game
