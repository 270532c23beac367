/*
 * Polls the Help button every frame and flips the card's visibility, filling its two text columns
 * from the current bindings just before the card appears.
 */
#include "game/menu/help_overlay.h"

#include "engine/input/input.h"
#include "engine/input/input_state.h"
#include "game/menu/controls_card.h"

namespace game {

RC_REGISTER_COMPONENT(HelpOverlay);

void HelpOverlay::Describe(engine::Fields& f) {
  f.Field("panel", panel);
  f.Field("keysText", keysText);
  f.Field("actionsText", actionsText);
  f.Method("Toggle", &HelpOverlay::Toggle);
  f.Method("Refresh", &HelpOverlay::Refresh);
}

void HelpOverlay::Toggle() {
  if (!panel) return;
  const bool show = !panel->ActiveSelf();
  // Only opening rewrites the text; closing leaves the columns as they were, since the next
  // opening fills them again.
  if (show) Refresh();
  panel->SetActive(show);
}

void HelpOverlay::Refresh() {
  std::string keys, actions;
  for (const ControlsCardRow& row : ControlsCardRows(engine::CurrentInput().Bindings())) {
    keys += row.keys + "\n";
    actions += row.action + "\n";
  }
  if (keysText) keysText->SetText(keys);
  if (actionsText) actionsText->SetText(actions);
}

void HelpOverlay::Update() {
  if (engine::Input::GetButtonDown("Help")) Toggle();
}

}  // namespace game
