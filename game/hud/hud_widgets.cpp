#include "game/hud/hud_widgets.h"

namespace game {

RC_REGISTER_COMPONENT(HudLabel);
RC_REGISTER_COMPONENT(HudSlider);

void SetHudText(engine::GameObject* widget, const std::string& text) {
  if (!widget) return;
  if (auto* label = widget->GetComponent<HudLabel>()) label->text = text;
}

void SetHudSliderValue(engine::GameObject* widget, float value) {
  if (!widget) return;
  if (auto* slider = widget->GetComponent<HudSlider>()) slider->value = value;
}

}  // namespace game
