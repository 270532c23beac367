/*
 * Carries text, colours and bar values from game code to whatever widget draws them. Text and bar
 * writes go to the model component (HudLabel or HudSlider) when there is one and are pushed at
 * once; otherwise they go straight to the drawing widget. The models also compare themselves with
 * what was last pushed on each frame, so fields written directly are picked up too.
 */
#include "game/hud/hud_widgets.h"

#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "toolkit/ui_bitmap_font.h"

namespace game {

RC_REGISTER_COMPONENT(HudLabel);
RC_REGISTER_COMPONENT(HudSlider);

namespace {
// Hands text to whichever label draws on the object; false when none does.
bool DrawText(engine::GameObject& object, const std::string& text) {
  if (auto* font = object.GetComponent<toolkit::UIBitmapFont>()) {
    font->SetText(text);
    return true;
  }
  if (auto* plain = object.GetComponent<engine::ui::Text>()) {
    plain->SetText(text);
    return true;
  }
  return false;
}
}  // namespace

void HudLabel::Apply() {
  // applied_ lets the first call through even when text is empty and so equals shown_; without it,
  // the label would keep the text it was set up with.
  if (applied_ && shown_ == text) return;
  DrawText(gameObject(), text);
  shown_ = text;
  applied_ = true;
}

void HudLabel::LateUpdate() {
  Apply();
}

void HudSlider::Sync() {
  auto* widget = GetComponent<engine::ui::Slider>();
  if (!widget) return;
  // A field that differs from the last settled one means game code wrote it, and that write wins
  // over the widget's value. Otherwise the widget is only read, which is how a drag arrives.
  // Writing 1.5 to a 0..1 bar leaves both sides at 1 after the clamp.
  const bool mineChanged =
      !synced_ || value != lastValue_ || minValue != lastMin_ || maxValue != lastMax_;
  if (mineChanged) {
    widget->minValue = minValue;
    widget->maxValue = maxValue;
    widget->SetValueWithoutNotify(value);
    widget->UpdateVisuals();
  }
  // Whatever was written, both now read what the widget holds (its clamp included).
  value = widget->Value();
  minValue = widget->minValue;
  maxValue = widget->maxValue;
  lastValue_ = value;
  lastMin_ = minValue;
  lastMax_ = maxValue;
  synced_ = true;
}

namespace {

HudSlider* ModelOf(const engine::GameObject* widget) {
  return widget ? widget->GetComponentInChildren<HudSlider>(true) : nullptr;
}
engine::ui::Slider* WidgetOf(const engine::GameObject* widget) {
  return widget ? widget->GetComponentInChildren<engine::ui::Slider>(true) : nullptr;
}

}  // namespace

void SetHudText(engine::GameObject* widget, const std::string& text) {
  if (!widget) return;
  // Goes through the model, since text put only on the drawing label would leave HudText returning
  // the old string.
  if (auto* label = widget->GetComponent<HudLabel>()) {
    label->text = text;
    label->Apply();
  } else {
    DrawText(*widget, text);
  }
}

void SetHudTextColour(engine::GameObject* widget, const engine::Color& colour) {
  if (!widget) return;
  if (auto* font = widget->GetComponent<toolkit::UIBitmapFont>()) font->SetColor(colour);
  if (auto* plain = widget->GetComponent<engine::ui::Text>()) plain->color = colour;
}

std::string HudText(const engine::GameObject* widget) {
  if (!widget) return {};
  if (const auto* label = widget->GetComponent<HudLabel>()) return label->text;
  if (const auto* font = widget->GetComponent<toolkit::UIBitmapFont>()) return font->Text();
  if (const auto* plain = widget->GetComponent<engine::ui::Text>()) return plain->text;
  return {};
}

void SetHudSliderValue(engine::GameObject* widget, float value) {
  if (HudSlider* model = ModelOf(widget)) {
    model->value = value;
    model->Sync();
  } else if (engine::ui::Slider* slider = WidgetOf(widget)) {
    slider->SetValue(value);
  }
}

void SetHudSliderRange(engine::GameObject* widget, float minValue, float maxValue) {
  if (HudSlider* model = ModelOf(widget)) {
    // Sync hands over the current value together with the new range, so value may come back
    // changed to fit it.
    model->minValue = minValue;
    model->maxValue = maxValue;
    model->Sync();
  } else if (engine::ui::Slider* slider = WidgetOf(widget)) {
    slider->SetMinValue(minValue);
    slider->SetMaxValue(maxValue);
  }
}

float HudSliderValue(const engine::GameObject* widget, float fallback) {
  if (const HudSlider* model = ModelOf(widget)) return model->value;
  if (const engine::ui::Slider* slider = WidgetOf(widget)) return slider->Value();
  return fallback;
}

}  // namespace game
