#pragma once
// The controls card: F1 (the "Help" button) shows or hides it, in the menu and in flight. The
// card is the `panel` child; each time it opens, its two columns (`keysText` beside
// `actionsText`, one row per line so they stay level) are written from the player's own key
// bindings, so a rebound key shows as it now is.
#include "engine/core/core.h"
#include "engine/ui/text.h"

namespace game {

class HelpOverlay : public engine::Component {
  RC_COMPONENT(HelpOverlay)
 public:
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::ui::Text> keysText;
  engine::Ref<engine::ui::Text> actionsText;

  void Describe(engine::Fields& f) override;
  void Toggle();
  // Writes the card's columns from the current bindings.
  void Refresh();

 protected:
  void Update() override;
};

}  // namespace game
