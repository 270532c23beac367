#pragma once
// The full-screen area behind the HUD's widgets: a press that lands there (not on a widget) sets
// the process-wide `clickOutsideUI` until it is released. The orbiting flight camera turns only
// while it is set, so dragging a slider or the stick never swings the view.
#include "engine/core/core.h"

namespace game {

class HUDClickManager final : public engine::Component {
  RC_COMPONENT(HUDClickManager)
 public:
  static inline bool clickOutsideUI = false;

  // Bound to the press and the release of the area.
  void clicked() { clickOutsideUI = true; }
  void parouClick() { clickOutsideUI = false; }

  void Describe(engine::Fields& f) override;

 protected:
  // A HUD that goes away mid-press must not leave the camera turning.
  void OnDisable() override { clickOutsideUI = false; }
};

}  // namespace game
