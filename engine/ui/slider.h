#pragma once
// A slider: `value` in minValue..maxValue (whole numbers when `wholeNumbers`). `fillRect` is
// stretched from the start to the value (or, when it holds a Filled image, its fill amount is
// set); `handleRect` sits at the value. Both are placed inside their parents' rectangles, so the
// fill's parent is the track and the handle's parent is the area the handle slides in. Pressing
// on the slider moves the value to the pointer at once (keeping the grab offset when the press
// is on the handle) and dragging follows it. Every change runs `onValueChanged` with the new
// value (a float).
#include "engine/ui/selectable.h"

namespace engine::ui {

class RectTransform;

enum class SliderDirection {
  LeftToRight,
  RightToLeft,
  BottomToTop,
  TopToBottom
};
RC_ENUM_NAMES(SliderDirection, "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom")

class Slider final : public Selectable,
                     public IDragHandler,
                     public IInitializePotentialDragHandler {
  RC_COMPONENT(Slider)

 public:
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  float value = 0;  // written directly, it is clamped (without a change event) at the next frame
  Event onValueChanged;

  void Describe(Fields& f) override;

  // The value, clamped to the range (and rounded for whole numbers).
  float Value() const { return Clamped(value); }
  // Clamps and sets; runs onValueChanged when the value changed.
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float NormalizedValue() const;
  void SetNormalizedValue(float t);
  void SetMinValue(float v);
  void SetMaxValue(float v);

  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;

  // Places the fill and handle for the current value.
  void UpdateVisuals();

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  float Clamped(float v) const;
  void Set(float v, bool notify);
  int AxisIndex() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft
               ? 0
               : 1;
  }
  bool Reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  }
  bool MayDrag() const { return IsActiveAndEnabled() && IsInteractable(); }
  void FollowPointer(Vector2 screen);
  RectTransform* ContainerOf(RectTransform* r) const;

  Vector2 grabOffset_{0, 0};
};

}  // namespace engine::ui
