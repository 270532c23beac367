#pragma once
// Stand-ins for the HUD's text read-outs and sliders until the HUD is drawn with real widgets:
// they hold what would be shown, so flights and tests can read it.
#include <string>

#include "engine/core/core.h"

namespace game {

class HudLabel : public engine::Component {
  RC_COMPONENT(HudLabel)
 public:
  std::string text;
  void Describe(engine::Fields& f) override { f.Field("text", text); }
};

class HudSlider : public engine::Component {
  RC_COMPONENT(HudSlider)
 public:
  float value = 0;
  float minValue = 0;
  float maxValue = 1;
  void Describe(engine::Fields& f) override {
    f.Field("value", value);
    f.Field("minValue", minValue);
    f.Field("maxValue", maxValue);
  }
};

// Writes the text of a read-out object; nothing when it is missing or has no label.
void SetHudText(engine::GameObject* widget, const std::string& text);
// The value of a slider object; nothing when it is missing or has no slider.
void SetHudSliderValue(engine::GameObject* widget, float value);

}  // namespace game
