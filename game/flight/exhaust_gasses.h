#pragma once
// The exhaust switch on the helicopter: once per frame, while the engine runs, the light
// exhaust emits at low power (throttle below 0.25) and the heavy one at high power (above 0.25),
// both only below 15 m/s. With the engine off the emitters keep their last state.
#include <vector>

#include "engine/core/core.h"
#include "engine/render/particle_system.h"

namespace game {

class ChopperController;

class ExhaustGasses : public engine::Component {
  RC_COMPONENT(ExhaustGasses)
 public:
  engine::Ref<ChopperController> chopperScript;
  float motorInput = 0;
  std::vector<engine::Ref<engine::ParticleSystem>> normalExhaustGas;
  std::vector<engine::Ref<engine::ParticleSystem>> heavyExhaustGas;

  void Describe(engine::Fields& f) override;

 protected:
  void Start() override;
  void Update() override;
};

// Starts or stops an emitter so that it emits exactly when `on`.
void SetEmitting(engine::ParticleSystem* emitter, bool on);

}  // namespace game
