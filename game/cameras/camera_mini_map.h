#pragma once
// The HUD's corner map: the map image slides under the fixed helicopter marker and turns with
// the helicopter's heading (the top of the map is where the helicopter points), the compass
// turns with it, and the objective's marker is placed on the map once, when the objective
// first exists. Updated on two frames of every three.
//
// Widgets: `miniMap` is the turning layer, centred on the marker; `Raw` the map image inside
// it, which slides; `point` a child of the image; `compass` the north mark's layer.
#include "engine/core/core.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

class MissionController;

class CameraMiniMap final : public engine::Component {
  RC_COMPONENT(CameraMiniMap)
 public:
  engine::Ref<MissionController> m;
  engine::Ref<engine::ui::RectTransform> miniMap;
  engine::Ref<engine::ui::RectTransform> point;
  engine::Ref<engine::ui::RectTransform> compass;
  engine::Ref<engine::Transform> objectiveTransform;
  engine::Ref<engine::Transform> helicopterTransform;
  engine::Ref<engine::ui::RectTransform> Raw;
  int skipFrame = 0;

  static constexpr float kScale = 0.16040426f;  // map units per world metre

  // One frame of the map; false on the frame it skips.
  bool Step();

  void Describe(engine::Fields& f) override;

 protected:
  void Start() override;
  void Update() override { Step(); }
};

}  // namespace game
