#pragma once
// What game code writes into the HUD's read-outs and bars, apart from the widgets that draw
// them, so the flight controller, the missions and scenarios address a read-out the same way
// whatever draws it:
// - HudLabel: the text of a read-out. It hands the text to the label on its object (a bitmap
//   font text, UIBitmapFont, or a plain Text) whenever it changes.
// - HudSlider: the value and range of a bar. With a Slider widget on its object the two are
//   kept equal both ways: a value written here is given to the widget, and a value the player
//   drags on the widget is read back here.
#include <string>

#include "engine/core/core.h"

namespace engine::ui {
class Slider;
}

namespace game {

class HudLabel : public engine::Component {
  RC_COMPONENT(HudLabel)
 public:
  std::string text;
  void Describe(engine::Fields& f) override { f.Field("text", text); }
  // Hands the text to the drawing label now.
  void Apply();

 protected:
  void Start() override { Apply(); }
  void LateUpdate() override;

 private:
  std::string shown_;
  bool applied_ = false;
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
  // Settles the value with the widget now (see above).
  void Sync();

 protected:
  void Start() override { Sync(); }
  void Update() override { Sync(); }
  void LateUpdate() override { Sync(); }

 private:
  bool synced_ = false;
  float lastValue_ = 0, lastMin_ = 0, lastMax_ = 1;  // as last settled with the widget
};

// Writes the text of a read-out (its HudLabel, else its Text); nothing when it has neither.
void SetHudText(engine::GameObject* widget, const std::string& text);
// The colour of a read-out's text.
void SetHudTextColour(engine::GameObject* widget, const engine::Color& colour);
// The text a read-out shows; empty when it has no label.
std::string HudText(const engine::GameObject* widget);
// The value of a bar (the HudSlider or Slider on the object or inside it); nothing without one.
void SetHudSliderValue(engine::GameObject* widget, float value);
void SetHudSliderRange(engine::GameObject* widget, float minValue, float maxValue);
// The value of a bar; `fallback` without one.
float HudSliderValue(const engine::GameObject* widget, float fallback = 0);

}  // namespace game
