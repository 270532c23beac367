/*
 * Keeps a value inside its range and shows it through the anchors of the fill and handle
 * rectangles, or an image's fill amount. A pointer position becomes a fraction of the track and
 * then a clamped value through Set, the one place that raises the change event. Each frame the
 * value is clamped again and the visuals rewritten silently, so directly written fields take
 * effect.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

RC_REGISTER_COMPONENT(Slider);

void Slider::Describe(Fields& f) {
  Selectable::Describe(f);
  f.Field("fillRect", fillRect);
  f.Field("handleRect", handleRect);
  f.Field("direction", direction);
  f.Field("minValue", minValue);
  f.Field("maxValue", maxValue);
  f.Field("wholeNumbers", wholeNumbers);
  f.Field("value", value);
  f.Field("onValueChanged", onValueChanged);
  f.Method("SetValue", &Slider::SetValue);
  f.Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
  f.Method("SetNormalizedValue", &Slider::SetNormalizedValue);
}

float Slider::Clamped(float v) const {
  if (!std::isfinite(v)) v = minValue;
  // Sorting the limits keeps the clamp valid when minValue is above maxValue.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  float c = Math::Clamp(v, lo, hi);
  if (wholeNumbers) c = std::round(c);
  return c;
}

float Slider::NormalizedValue() const {
  if (Math::Approximately(minValue, maxValue)) return 0;
  return Math::InverseLerp(minValue, maxValue, Value());
}

void Slider::SetNormalizedValue(float t) {
  SetValue(Math::Lerp(minValue, maxValue, t));
}

void Slider::Set(float v, bool notify) {
  const float next = Clamped(v);
  if (next == value) return;
  // The value and visuals are updated before the event, so listeners already see the new state.
  value = next;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value);
}

void Slider::SetMinValue(float v) {
  minValue = v;
  Set(value, true);
  // Set returns early when the value still fits, but its fraction of the new range has changed.
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  maxValue = v;
  Set(value, true);
  UpdateVisuals();
}

RectTransform* Slider::ContainerOf(RectTransform* r) const {
  // The slider's own rectangle is refused, because UpdateVisuals would rewrite the anchors of the
  // whole widget.
  if (!r || &r->gameObject() == &gameObject()) return nullptr;
  Transform* parent = r->transform().Parent();
  return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

void Slider::UpdateVisuals() {
  const int axis = AxisIndex();
  const float t = NormalizedValue();
  if (RectTransform* fill = fillRect.Get(); fill && ContainerOf(fill)) {
    // Starts as the full track; only the sliding axis is narrowed. At 0.3 a plain fill spans 0 to
    // 0.3, or 0.7 to 1 when reversed, while a Filled image stays stretched.
    Vector2 lo{0, 0}, hi{1, 1};
    Image* image = fill->GetComponent<Image>();
    if (image && image->type == ImageType::Filled) {
      image->fillAmount = t;
    } else if (Reversed()) {
      lo[axis] = 1 - t;
    } else {
      hi[axis] = t;
    }
    fill->anchorMin = lo;
    fill->anchorMax = hi;
  }
  if (RectTransform* handle = handleRect.Get(); handle && ContainerOf(handle)) {
    Vector2 lo{0, 0}, hi{1, 1};
    lo[axis] = hi[axis] = Reversed() ? 1 - t : t;
    handle->anchorMin = lo;
    handle->anchorMax = hi;
  }
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  value = Clamped(value);
  UpdateVisuals();
}

void Slider::LateUpdate() {
  Selectable::LateUpdate();
  value = Clamped(value);
  UpdateVisuals();
}

void Slider::FollowPointer(Vector2 screen) {
  RectTransform* area = ContainerOf(handleRect.Get());
  if (!area) area = ContainerOf(fillRect.Get());
  if (!area) return;
  const int axis = AxisIndex();
  const UiRect rect = area->Rect();
  const float size = rect.Size()[axis];
  Vector2 local;
  // A track without length or seen edge-on leaves the value alone.
  if (size <= 0 || !area->ScreenPointToLocal(screen, local)) return;
  // Track from -100 with width 200, pointer at 50, no grab offset: 150 / 200 = 0.75, or 0.25 once
  // reversed.
  const float along = (local - rect.Min() - grabOffset_)[axis] / size;
  const float t = Math::Clamp01(along);
  SetNormalizedValue(Reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
  if (!MayDrag()) return;
  Selectable::OnPointerDown(e);
  // Cleared on each press, so an earlier grab cannot shift this one.
  grabOffset_ = {0, 0};
  RectTransform* handle = handleRect.Get();
  Vector2 local;
  if (handle && ContainerOf(handle) && handle->ContainsScreenPoint(e.position) &&
      handle->ScreenPointToLocal(e.position, local)) {
    // Grabbing the handle off-centre keeps it under the finger rather than jumping.
    grabOffset_ = local - handle->Rect().Center();
  } else {
    FollowPointer(e.position);
  }
}

void Slider::OnDrag(const PointerEventData& e) {
  if (MayDrag()) FollowPointer(e.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
  e.useDragThreshold = false;
}

}  // namespace engine::ui
