#pragma once
// The HUD toggle between the two control modes, stored under the preference "Control": 1 the
// on-screen stick, 0 tilt. Each press flips the stored mode, flushes the store and applies the
// mode; applying writes it again, sets MissionController.joystickenabled, lights the matching
// highlight and flushes once more. It does not show or hide the stick itself.
#include "engine/core/core.h"

namespace game {

class MissionController;

class ChangeControllerType : public engine::Component {
  RC_COMPONENT(ChangeControllerType)
 public:
  engine::Ref<MissionController> missionController;
  engine::Ref<engine::GameObject> glowjoy;    // highlight of the stick choice
  engine::Ref<engine::GameObject> glowphone;  // highlight of the tilt choice

  // Bound to the HUD toggle button.
  void Clicked();
  // Applies the stored mode (see above).
  void ApplyStoredMode();

  void Describe(engine::Fields& f) override;

 protected:
  void Start() override;
};

}  // namespace game
