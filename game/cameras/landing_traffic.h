#pragma once
// Keeps a scripted landing going: once its LandingAnim has landed, departed and flown off, the
// helicopter waits out of sight for a while and comes in to land again from where it started.
#include "engine/core/core.h"

namespace game {

class LandingAnim;

class LandingTraffic final : public engine::Component {
  RC_COMPONENT(LandingTraffic)
 public:
  engine::Ref<LandingAnim> anim;
  float restartDelay = 12;  // s after the departure ends
  engine::Vector3 startPosition{0, 0, 0};

  void Restart();
  void Describe(engine::Fields& f) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  bool waiting_ = false;
};

}  // namespace game
