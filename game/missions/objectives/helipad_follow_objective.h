#pragma once
// Keeps a sign over a helipad that moves: each frame of a flight the sign takes the helipad's
// x and z and keeps its own height.
#include "engine/core/core.h"

namespace game {

class MissionController;

class helipadFollowObjective : public engine::Component {
  RC_COMPONENT(helipadFollowObjective)
 public:
  engine::Ref<MissionController> missionController;
  engine::Ref<engine::Transform> objectiveTransform;  // MissionController.objetivoespecial's
  engine::Ref<engine::Transform> ThisTransform;

  void Describe(engine::Fields& f) override;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
