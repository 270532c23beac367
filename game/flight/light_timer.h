#pragma once
// Flashes a scene light: from 1 s on, every second its intensity switches between 1 and 0.
#include "engine/core/core.h"

namespace engine {
class Light;
}

namespace game {

class LightTimer final : public engine::Component {
  RC_COMPONENT(LightTimer)
 public:
  engine::Ref<engine::Light> lightRef;
  bool active = false;  // the next switch turns the light on

  void Flip();

  void Describe(engine::Fields& f) override;

 protected:
  void Start() override { InvokeRepeating("Flip", 1, 1); }
};

}  // namespace game
