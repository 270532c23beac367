#pragma once
// A diagnostic for widget presses: `clicked(status)`, bound to a widget's press and release,
// sets the process-wide `clickOnGui`, and every frame the component writes its value to the
// log. Meant for finding which presses reach the HUD; not placed on the shipped HUD.
#include "engine/core/core.h"

namespace game {

class HUDClickArea final : public engine::Component {
  RC_COMPONENT(HUDClickArea)
 public:
  static inline bool clickOnGui = false;

  void clicked(bool status) { clickOnGui = status; }

  void Describe(engine::Fields& f) override;

 protected:
  void Update() override;
};

}  // namespace game
