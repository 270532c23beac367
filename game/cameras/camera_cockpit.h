#pragma once
// The first-person cockpit view: the pilot's eye half a metre behind the helicopter's
// "PivotHead", a near clipping distance short enough for the instrument panel, and lists of
// objects shown (listOnEnable) and hidden (listOnDisable) while it is current.
//
// A helicopter without a child "CockpitInterior" gets one from `interiorTemplate` the first
// time the view looks at it: an instrument panel, console, sticks and canopy frame placed at
// the eye point, so every helicopter with a "PivotHead" has a cockpit to look out of.
#include <vector>

#include "game/cameras/aircraft_camera.h"

namespace game {

class CameraCockpit final : public AircraftCamera {
  RC_COMPONENT(CameraCockpit)
 public:
  std::vector<engine::Ref<engine::GameObject>> listOnEnable;
  std::vector<engine::Ref<engine::GameObject>> listOnDisable;
  engine::Ref<engine::Transform> pivotCamera;
  engine::Ref<engine::GameObject> interiorTemplate;

  static constexpr float kEyeBack = 0.5f;   // m behind PivotHead
  static constexpr float kNearClip = 0.2f;  // m

  void init() override;
  void enable() override;
  void disable() override;
  void AddToEnableList(engine::GameObject* object) { listOnEnable.emplace_back(object); }
  void AddToDisableList(engine::GameObject* object) { listOnDisable.emplace_back(object); }
  static void enableDisableList(const std::vector<engine::Ref<engine::GameObject>>& list,
                                bool status);

  void Describe(engine::Fields& f) override;

 private:
  void FitInterior(engine::Transform& helicopter, const engine::Transform& head);
};

}  // namespace game
