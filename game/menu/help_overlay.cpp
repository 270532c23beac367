#include "game/menu/help_overlay.h"

#include "engine/input/input.h"

namespace game {

RC_REGISTER_COMPONENT(HelpOverlay);

void HelpOverlay::Describe(engine::Fields& f) {
  f.Field("panel", panel);
  f.Method("Toggle", &HelpOverlay::Toggle);
}

void HelpOverlay::Toggle() {
  if (panel) panel->SetActive(!panel->ActiveSelf());
}

void HelpOverlay::Update() {
  if (engine::Input::GetButtonDown("Help")) Toggle();
}

}  // namespace game
