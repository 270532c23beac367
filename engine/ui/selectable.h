#pragma once
// Base of the widgets the player operates (buttons, toggles, sliders): `interactable`, and a
// colour tint of `targetGraphic` that follows the widget's state (normal, highlighted under the
// mouse, pressed, disabled). A widget is interactable only when its own flag and every canvas
// group above it allow it.
#include "engine/core/core.h"
#include "engine/ui/pointer_events.h"

namespace engine::ui {

class Graphic;

enum class Transition {
  None,
  ColorTint
};
RC_ENUM_NAMES(Transition, "None", "ColorTint")

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.784f, 0.784f, 0.784f, 1};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;  // real seconds
  void Describe(Fields& f) {
    f.Field("normalColor", normalColor);
    f.Field("highlightedColor", highlightedColor);
    f.Field("pressedColor", pressedColor);
    f.Field("disabledColor", disabledColor);
    f.Field("colorMultiplier", colorMultiplier);
    f.Field("fadeDuration", fadeDuration);
  }
};

enum class SelectionState {
  Normal,
  Highlighted,
  Pressed,
  Disabled
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;  // unset: the graphic on the same object

  void Describe(Fields& f) override;

  bool IsInteractable() const;
  void SetInteractable(bool value) { interactable = value; }
  SelectionState CurrentState() const;
  bool IsPointerInside() const { return pointerInside_; }
  bool IsPointerDown() const { return pointerDown_; }

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerEnter(const PointerEventData& e) override;
  void OnPointerExit(const PointerEventData& e) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  // Shows the state (fading over colors.fadeDuration unless instant).
  void ApplyState(SelectionState state, bool instant);

 private:
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  SelectionState shown_ = SelectionState::Normal;
};

}  // namespace engine::ui
