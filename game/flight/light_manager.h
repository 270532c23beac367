#pragma once
// Sizes a flare to its aircraft: aircraft longer than 15 m get a flare twice as big. Its own
// camera-facing and blinking routines are switched off (the fixtures' LightBlinking does that
// work), which it says once in the log when it starts.
#include <vector>

#include "engine/core/core.h"

namespace game {

class LightManager final : public engine::Component {
  RC_COMPONENT(LightManager)
 public:
  float blinkTime = 1;
  bool isBigFlare = false;
  std::vector<engine::Ref<engine::GameObject>> quads;
  float aircraftSize = 10;  // m
  bool isFarol = false;
  engine::Ref<engine::GameObject> gameCam;

  static constexpr float kBigAircraft = 15;

  void setFlareBig(float size);

  void Describe(engine::Fields& f) override;

 protected:
  void Start() override { setFlareBig(aircraftSize); }
};

}  // namespace game
