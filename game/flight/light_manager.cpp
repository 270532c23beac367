/*
 * Sets a flare's uniform local scale from an aircraft size.
 */
#include "game/flight/light_manager.h"

namespace game {

RC_REGISTER_COMPONENT(LightManager);

void LightManager::Describe(engine::Fields& f) {
  f.Field("blinkTime", blinkTime);
  f.Field("isBigFlare", isBigFlare);
  f.Field("quads", quads);
  f.Field("aircraftSize", aircraftSize);
  f.Field("isFarol", isFarol);
  f.Field("gameCam", gameCam);
  f.Method("setFlareBig", &LightManager::setFlareBig);
}

void LightManager::setFlareBig(float size) {
  // The comparison is strict: 15 m gives scale 1, 16 m gives 2. The scale is assigned, so repeated
  // calls do not accumulate.
  isBigFlare = size > kBigAircraft;
  const float scale = isBigFlare ? 2.0f : 1.0f;
  transform().SetLocalScale({scale, scale, scale});
  engine::Log::Warning("Disabled, needs fix");
}

}  // namespace game
