#pragma once
// The controls card: F1 (the "Help" button) shows or hides it, in the menu and in flight. The
// card is the `panel` child; its text lists the desktop bindings.
#include "engine/core/core.h"

namespace game {

class HelpOverlay : public engine::Component {
  RC_COMPONENT(HelpOverlay)
 public:
  engine::Ref<engine::GameObject> panel;

  void Describe(engine::Fields& f) override;
  void Toggle();

 protected:
  void Update() override;
};

}  // namespace game
