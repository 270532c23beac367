#pragma once
// Keyboard and gamepad throttle on the desktop: the "Throttle" axis (Shift / Ctrl, PageUp /
// PageDown, the pad's triggers) moves the HUD throttle slider, so the lever on screen, the
// fuel burn and the flight model all follow the same value as a finger on the slider would.
// It lives beside ThrottleController and uses its slider; only the helicopter being flown
// (MissionController.HelicopterInGame) answers.
#include "engine/core/core.h"

namespace game {

class MissionController;

class DesktopThrottle : public engine::Component {
  RC_COMPONENT(DesktopThrottle)
 public:
  float unitsPerSecond = 0.6f;  // full travel in about 1.7 s of a held key

  void Describe(engine::Fields& f) override { f.Field("unitsPerSecond", unitsPerSecond); }

 protected:
  void Update() override;

 private:
  engine::Ref<MissionController> missions_;
};

}  // namespace game
