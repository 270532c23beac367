#pragma once
// Marks the menu turntable; `cubeHelicopter` is the pivot that holds the display copy (its parent
// carries the showroom's cinematic player).
#include "engine/core/core.h"

namespace game {

class HelicopterMenuScript : public engine::Component {
  RC_COMPONENT(HelicopterMenuScript)
 public:
  engine::Ref<engine::GameObject> cubeHelicopter;
  void Describe(engine::Fields& f) override { f.Field("cubeHelicopter", cubeHelicopter); }
};

}  // namespace game
