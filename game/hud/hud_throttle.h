#pragma once
// The throttle lever's picture and the first-flight hints. Every 0.1 s it redraws the lever
// from the throttle slider (0..1): the knob shrinks and the bar grows as the throttle opens.
// Until the stored "Tutorialok" reads 1 a hand sweeps up the throttle every 2.5 s; the first
// push past 0.1 ends it and, under tilt control, a phone picture rocks every 2 s until the
// player tilts (any flight input beyond 0.2), which stores "Tutorialok" = 1.
#include <string>

#include "engine/core/core.h"

namespace engine::ui {
class Image;
class Slider;
}  // namespace engine::ui

namespace game {

class ChopperController;
class HUDEngine;
class MissionController;

class HUDThrottle final : public engine::Component {
  RC_COMPONENT(HUDThrottle)
 public:
  engine::Ref<engine::ui::Slider> slider;  // the throttle, 0..1
  engine::Ref<engine::ui::Image> throttleBkg, lever, barLever1;
  std::string throttle1, lever1;                // pictures put on throttleBkg and lever at start
  engine::Vector3 leverFirstPosition{0, 0, 0};  // of barLever1 at start; zero: not yet known
  engine::Vector3 leverFirstScale{1, 1, 1};
  engine::Vector3 desloc{0, 0, 0};
  engine::Ref<HUDEngine> engineHud;
  engine::Ref<ChopperController> chopperController;
  engine::Ref<MissionController> missionController;
  engine::Ref<engine::GameObject> PhantonTutorial;  // the hand over the throttle
  engine::Ref<engine::GameObject> GyroTuto;         // the tilt hint
  bool execute = false;                             // the hand has swept once
  bool onetime = false;                             // the hand hint is over
  bool stateanim = false;                           // which way the tilt hint swings next
  bool ispc = false;  // no tilt on this build: the tilt hint stands still

  static constexpr float kHandTravel = 360;  // canvas units the hand sweeps up
  static constexpr float kHandSeconds = 2;
  static constexpr float kTiltAngle = 15;
  static constexpr float kTiltSeconds = 1.5f;
  static constexpr float kInputSeen = 0.2f;

  void findAircraft();
  void updateThrottle();
  void TutorialFirst();
  void Tuto2();
  // The pilot boarded another helicopter.
  void ChangeRef(ChopperController* chopper);

  void Describe(engine::Fields& f) override;

 protected:
  void Start() override { findAircraft(); }
};

}  // namespace game
