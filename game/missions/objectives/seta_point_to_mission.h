#pragma once
// The guidance arrow. Each frame it turns to the bearing of its target (an objective or a
// helipad marker) relative to the helicopter's heading: straight ahead when the helicopter flies
// toward the target. An auxiliary object "_tolook" at the helicopter's origin looks at the
// target; the arrow's world yaw is that object's yaw minus the helicopter's, not wrapped. The
// arrow is drawn by its own camera over the flight's view, so its world rotation is what the
// player sees.
#include "engine/core/core.h"

namespace game {

class MissionController;

class SetaPointToMission : public engine::Component {
  RC_COMPONENT(SetaPointToMission)
 public:
  engine::Ref<MissionController> creator;
  engine::Ref<engine::GameObject> helicopter;
  engine::Ref<engine::Transform> helicopterTransform;
  engine::Ref<engine::GameObject> helipad;  // the current target
  engine::Ref<engine::Transform> toLook;
  engine::Ref<engine::Transform> MyTransform;
  bool Initied = false;
  // The camera that draws the arrow: shown only while there is a target, so free flight and
  // the time before the first objective show no arrow pointing at nothing.
  engine::Ref<engine::GameObject> arrowView;

  static constexpr const char* kAuxName = "_tolook";

  void Describe(engine::Fields& f) override;
  void Init();
  // Takes the flown helicopter and the current objective; called at each boarding.
  void getHelicopterAndPad();

 protected:
  void Update() override;
};

}  // namespace game
