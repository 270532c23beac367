/*
 * Flip applies the state held in active, then inverts it, so by default the first call darkens the
 * light.
 */
#include "game/flight/light_timer.h"

#include "engine/render/light.h"

namespace game {

RC_REGISTER_COMPONENT(LightTimer);

void LightTimer::Describe(engine::Fields& f) {
  f.Field("lightRef", lightRef);
  f.Field("active", active);
  f.Method("Flip", &LightTimer::Flip);
}

void LightTimer::Flip() {
  if (lightRef) lightRef->intensity = active ? 1.0f : 0.0f;
  active = !active;
}

}  // namespace game
