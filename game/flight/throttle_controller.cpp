#include "game/flight/throttle_controller.h"

#include "game/flight/helicopter.h"

namespace game {

RC_REGISTER_COMPONENT(ThrottleController);

void ThrottleController::Describe(engine::Fields& f) {
  f.Field("helicopterTransform", helicopterTransform);
  f.Field("helicopter", helicopter);
  f.Field("sliderThrottle", sliderThrottle);
}

void ThrottleController::Init(engine::Transform& helicopterRoot, engine::GameObject* slider) {
  helicopterTransform = &helicopterRoot;
  helicopter = helicopterRoot.gameObject().GetComponent<Helicopter>();
  sliderThrottle = slider;
}

}  // namespace game
